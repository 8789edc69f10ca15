#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all: the bytes go to a temporary file beside the target, which
// replaces the old file only at commit(). Writes are gathered into large blocks. Dropping the
// object without commit() leaves the old file as it was. Every failure throws CommandFailure.
class BufferedSaveFile {
public:
    explicit BufferedSaveFile(const QString& path);
    BufferedSaveFile(const BufferedSaveFile&) = delete;
    BufferedSaveFile& operator=(const BufferedSaveFile&) = delete;

    void write(QByteArrayView bytes);
    void commit();
    const QString& path() const { return path_; }

private:
    void flush();

    QString path_;
    QSaveFile file_;
    QByteArray buffer_;
};
