/*
 * Hands lines to the save file as bytes, converting QString lines first; a line given already
 * encoded goes through unchanged.
 */
#include "core/files/text_file_writer.h"

#include "platform/system_codec.h"

void TextFileWriter::writeLine(const QString& line)
{
    file_.write(EncodeText(line));
    file_.write("\r\n");
}

void TextFileWriter::writeEncodedLine(QByteArrayView line)
{
    file_.write(line);
    file_.write("\r\n");
}

void TextFileWriter::writeLines(const QStringList& lines)
{
    for (const QString& line : lines)
        writeLine(line);
}
