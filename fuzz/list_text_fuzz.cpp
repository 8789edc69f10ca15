// The list text file (and the header and footer texts) on any bytes: both readers agree on its
// lines, no line holds a line feed, and the lines write back as the same file's lines.

#include "core/list/list_line_buffer.h"
#include "core/list/list_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const QString path = WriteInput(QStringLiteral("list.txt"), bytes);
    const ListLineBuffer buffer = ListLineBuffer::load(path);
    const QStringList lines = LoadTextLines(path);
    FUZZ_CHECK(
        buffer.lines() == lines,
        QStringLiteral("%1 lines in the buffer, %2 read as text").arg(buffer.count()).arg(lines.size()));
    const qsizetype feeds = bytes.count('\n');
    FUZZ_CHECK(buffer.count() == feeds + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1),
               QStringLiteral("%1 lines from %2 line feeds").arg(buffer.count()).arg(feeds));
    for (qsizetype i = 0; i < buffer.count(); ++i)
        FUZZ_CHECK(!buffer.line(i).contains(QLatin1Char('\n')), buffer.line(i));

    const QString again = InputPath(QStringLiteral("again.txt"));
    WriteTextLines(again, lines);
    FUZZ_CHECK(LoadTextLines(again) == lines, QStringLiteral("the written lines read back otherwise"));
    // Stray bytes decode to characters of their own and encode back, so the buffer is byte for byte
    // the one the lines make.
    FUZZ_CHECK(ListLineBuffer(lines) == buffer, QStringLiteral("the lines make another buffer"));
    return 0;
}
