/*
 * Reads text files into decoded lines, writes lines back, and computes the figures that list texts
 * show. Reading works on raw bytes block by block and decodes a line only once all its bytes are
 * together. A file that cannot be opened or read ends in a CommandFailure, never in a partial
 * result. The functions share no state; a byte sum from the records becomes text through the
 * megabyte formatter.
 */
#include "core/list/list_text.h"

#include "core/files/text_file_writer.h"
#include "platform/failure.h"
#include "platform/system_codec.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstring>

// A megabyte is 1048576 bytes here, so 1572864 bytes give 1.5, shown with two decimals.
QString MegabyteText(qint64 bytes)
{
    // "##,##0.00": always grouped, also in the C locale, which omits grouping by default.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(double(bytes) / 1048576.0, 'f', 2);
}

QString TotalStatusText(qint64 count, qint64 bytes)
{
    return QStringLiteral("Total: %1 files.  %2 MB.").arg(count).arg(MegabyteText(bytes));
}

// A negative limit means no limit; with maxLines 0 the file is still opened, but nothing is read.
QStringList LoadTextLines(const QString& path, qsizetype maxLines, qsizetype maxLineBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandFailure(
            QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));

    QStringList lines;
    QByteArray pending; // the start of a line that continues in the next block
    QByteArray block(1 << 20, Qt::Uninitialized);
    // Runs before bytes are added to `pending`, so a file without line feeds cannot make it
    // outgrow maxLineBytes.
    const auto checkLength = [&](qsizetype size) {
        if (maxLineBytes >= 0 && size > maxLineBytes)
            throw CommandFailure(QStringLiteral("Cannot read %1: line %2 is longer than %3 bytes.")
                                     .arg(QDir::toNativeSeparators(path))
                                     .arg(lines.size() + 1)
                                     .arg(maxLineBytes));
    };
    const auto addLine = [&](const char* begin, qsizetype size) {
        if (size > 0 && begin[size - 1] == '\r')
            --size;
        lines.append(DecodeText(begin, size));
    };
    while (maxLines < 0 || lines.size() < maxLines) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            throw CommandFailure(
                QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        if (got == 0)
            break;
        const char* at = block.constData();
        const char* const end = at + got;
        while (at < end && (maxLines < 0 || lines.size() < maxLines)) {
            const char* newline = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            if (!newline) {
                checkLength(pending.size() + (end - at));
                pending.append(at, end - at);
                break;
            }
            checkLength(pending.size() + (newline - at) - (newline > at && newline[-1] == '\r'));
            if (pending.isEmpty()) {
                addLine(at, newline - at);
            } else {
                // Joining first keeps a multibyte character split between blocks whole, and lets
                // addLine drop a carriage return that ended the previous block.
                pending.append(at, newline - at);
                addLine(pending.constData(), pending.size());
                pending.clear();
            }
            at = newline + 1;
        }
    }
    // A last line without its line end still counts.
    if (!pending.isEmpty() && (maxLines < 0 || lines.size() < maxLines))
        addLine(pending.constData(), pending.size());
    // "a\nb" and "a\nb\n" both give two lines, because a final line feed leaves `pending` empty.
    return lines;
}

void WriteTextLines(const QString& path, const QStringList& lines)
{
    TextFileWriter writer(path);
    writer.writeLines(lines);
    writer.commit();
}

qint64 TotalSize(const RecordTable& records)
{
    // Summed in 64 bits, as lists can pass the 2 GB a 32-bit total holds; an empty table gives 0.
    qint64 total = 0;
    for (const CatalogueRecord& record : records)
        total += record.Size;
    return total;
}
