// The bit-rate probe on any file: its answer is one of its texts, and it comes from the 64 KB
// after the ID3v2 tag (or from the start of a file without one): whatever follows them changes
// nothing.

#include "core/scan/bit_rate.h"
#include "fuzz_support.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype kBudget = 64 * 1024;

// Where the audio starts by the ID3v2 header's own rules: "ID3", a version byte and a revision
// byte other than FF, flags, and a size of four 7-bit bytes; a footer flag adds ten bytes.
qsizetype AudioStart(const QByteArray& bytes)
{
    if (bytes.size() < 10 || !bytes.startsWith("ID3") || uchar(bytes[3]) == 0xFF || uchar(bytes[4]) == 0xFF)
        return 0;
    qsizetype size = 0;
    for (int i = 6; i < 10; ++i) {
        if (uchar(bytes[i]) >= 0x80)
            return 0;
        size = (size << 7) | uchar(bytes[i]);
    }
    return 10 + size + ((uchar(bytes[5]) & 0x10) ? 10 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QRegularExpression texts(QStringLiteral("^\\[(([1-9][0-9]*)K|VBR|unknown)\\]$"));
    const QByteArray bytes = InputBytes(data, size);
    const QString rate = GetBitRate(WriteInput(QStringLiteral("song.mp3"), bytes));
    const QRegularExpressionMatch match = texts.match(rate);
    FUZZ_CHECK(match.hasMatch(), rate);
    // A rate of the tables, or an average of them: from 8 to 448.
    if (!match.captured(2).isEmpty())
        FUZZ_CHECK(match.captured(2).toInt() >= 8 && match.captured(2).toInt() <= 448, rate);

    const qsizetype end = AudioStart(bytes) + kBudget;
    if (bytes.size() >= end) {
        QByteArray longer = bytes.left(end);
        longer.append(QByteArray(64, char(0xFF)) + QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(500, 'x'));
        const QString again = GetBitRate(WriteInput(QStringLiteral("longer.mp3"), longer));
        FUZZ_CHECK(again == rate,
                   again + QStringLiteral(" after the window, ") + rate + QStringLiteral(" without"));
    }
    return 0;
}
