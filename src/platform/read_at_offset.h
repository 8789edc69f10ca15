#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
// Reads up to `size` bytes of descriptor `fd` at `offset` with pread, again after an interruption or
// a short read: the bytes read, fewer only at the end of the file, or -1 with errno in `error`.
qint64 ReadAtOffset(int fd, qint64 offset, char* into, qint64 size, int& error);
#endif
