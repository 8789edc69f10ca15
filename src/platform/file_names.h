#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Paths handed to the system. On POSIX a path goes to the system calls as the system codec's bytes,
// so a name's stray bytes (a name that is not UTF-8) reach the file they name; Windows takes its
// wide calls through Qt.

// The bytes of `path` as the POSIX system calls take them.
QByteArray NativePath(const QString& path);

// What the file system tells of a path; a link is looked through to its target.
struct PathInfo {
    bool exists = false;
    bool isFile = false;
    bool isFolder = false;
    bool isLink = false; // the path itself is a link (also a broken one)
    bool readable = false;
    bool executable = false;
    qint64 size = 0;
};
PathInfo StatPath(const QString& path);

// What tells one version of a file from another: a file replaced whole gets another identity, one
// written in place another time or length.
struct FileStamp {
    bool exists = false;
    bool isFile = false; // a plain file, a link looked through
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    quint64 device = 0;
    quint64 node = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp StampOf(const QString& path);

bool RemoveFile(const QString& path);
// The file a path leads to in the end: each link in turn followed to what it names (a chain of at
// most 40), as an absolute path without "." or ".." steps. A path that is no link is that path;
// a broken link ends at the missing file it names.
QString FinalLinkTarget(const QString& path);
// The file: address of a local path, its stray bytes percent-encoded as they are.
QUrl LocalFileUrl(const QString& path);
