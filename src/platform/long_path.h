#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
// open(2) of a path in the system's bytes, also where the path is longer than the system takes in
// one call (PATH_MAX): the folders on its way are then opened a stretch at a time, each relative to
// the one before, so that any depth the file system allows can be reached. `flags` apply to the
// last step only. A descriptor, or -1 with errno set.
int OpenNativePath(const char* native, int flags);
#endif
