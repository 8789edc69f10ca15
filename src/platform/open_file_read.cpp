/*
 * Gives Qt files a positioned read on Unix and reports it as unavailable elsewhere, so a caller
 * asks CanReadOpenFileAt first.
 */
#include "platform/open_file_read.h"

#include "platform/read_at_offset.h"

#include <QFile>

bool CanReadOpenFileAt()
{
#ifdef Q_OS_UNIX
    return true;
#else
    return false;
#endif
}

qint64 ReadOpenFileAt(const QFile& file, qint64 offset, char* into, qint64 size, QString& failure)
{
#ifdef Q_OS_UNIX
    int error = 0;
    const qint64 done = ReadAtOffset(file.handle(), offset, into, size, error);
    // `failure` is written only on an error and otherwise keeps its text.
    if (done < 0)
        failure = qt_error_string(error);
    return done;
#else
    (void)file;
    (void)offset;
    (void)into;
    (void)size;
    failure = QStringLiteral("Reading at an offset is not available here");
    return -1;
#endif
}
