#pragma once

#include "core/files/buffered_save_file.h"

#include <QString>
#include <QStringList>

// A text file in the system code page, every line ended by CR LF, replaced whole at commit().
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& path) : file_(path) {}

    void writeLine(const QString& line);
    void writeLines(const QStringList& lines);
    // A line already in the system code page.
    void writeEncodedLine(QByteArrayView line);
    void commit() { file_.commit(); }
    BufferedSaveFile& file() { return file_; }

private:
    BufferedSaveFile file_;
};
