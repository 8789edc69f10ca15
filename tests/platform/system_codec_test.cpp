#include "platform/system_codec.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QString Decode(const QByteArray& bytes)
{
    return DecodeText(bytes.constData(), bytes.size());
}

TEST(SystemCodec, StrayBytesDecodeToTheirOwnCharacterAndEncodeBack)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const QChar e9(0xDCE9);
    const Case cases[] = {
        {"plain", "plain"},
        {"\xc3\xa9t\xc3\xa9", QString::fromUtf8("été")},
        {"\xf0\x9d\x84\x9e", QString::fromUtf8("𝄞")},
        {"caf\xe9", QStringLiteral("caf") + e9},
        {"\xe9\xe9", QString(e9) + e9},
        {"\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)},                     // an overlong "/"
        {"\xed\xb2\x80", QString(QChar(0xDCED)) + QChar(0xDCB2) + QChar(0xDC80)}, // an encoded surrogate
        {"\xe2\x82", QString(QChar(0xDCE2)) + QChar(0xDC82)},                     // cut short
        {"\xf4\x90\x80\x80", QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)},
        {"a\xe9\xc3\xa9", QStringLiteral("a") + e9 + QString::fromUtf8("é")},
        // A byte order mark is a character of the name, at the start and after a stray byte too.
        {"\xef\xbb\xbfsong", QChar(0xFEFF) + QStringLiteral("song")},
        {"\xef\xbb\xbf\xef\xbb\xbf\xc3\xa9", QString(QChar(0xFEFF)) + QChar(0xFEFF) + QString::fromUtf8("é")},
        {"\xe9\xef\xbb\xbfx", QString(e9) + QChar(0xFEFF) + QStringLiteral("x")},
        // Stray bytes after, inside and at the end of runs of ASCII read eight bytes at a time.
        {"seven a\xe9", QStringLiteral("seven a") + e9},
        {"eight by\xe9tes", QStringLiteral("eight by") + e9 + QStringLiteral("tes")},
        {"sixteen bytes ok\xe9", QStringLiteral("sixteen bytes ok") + e9},
        {"ends cut \xf0\x9d\x84",
         QStringLiteral("ends cut ") + QChar(0xDCF0) + QChar(0xDC9D) + QChar(0xDC84)},
        {"\xe0\x9f\xbf", QString(QChar(0xDCE0)) + QChar(0xDC9F) + QChar(0xDCBF)}, // an overlong U+07FF
        {"\xf0\x8f\xbf\xbf", QString(QChar(0xDCF0)) + QChar(0xDC8F) + QChar(0xDCBF) + QChar(0xDCBF)},
        {"\xc1\xbf", QString(QChar(0xDCC1)) + QChar(0xDCBF)},
        {"\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf",
         QString::fromUcs4(U"\u0080\u07FF\u0800\uFFFF\U0010FFFF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(Decode(c.bytes), c.text);
        EXPECT_EQ(EncodeText(c.text), c.bytes);
        EXPECT_EQ(ThroughSystem8Bit(c.text), c.text);
        // Only DecodeText decodes a stray byte; everything else DecodeWellFormed writes alike.
        std::vector<char16_t> units(size_t(c.bytes.size()));
        const qsizetype written = DecodeWellFormed(c.bytes.constData(), c.bytes.size(), units.data());
        if (ShownText(c.text) != c.text)
            EXPECT_EQ(written, -1);
        else
            EXPECT_EQ(QString(reinterpret_cast<const QChar*>(units.data()), written), c.text);
    }
}

// Every well-formed text decodes to its characters, however its ASCII runs and longer sequences
// fall, and DecodeWellFormed writes what DecodeText returns without a string of its own.
TEST(SystemCodec, WellFormedTextDecodesToItsCharacters)
{
    const char32_t edges[] = {0x7F, 0x80, 0x7FF, 0x800, 0xFFFD, 0xFEFF, 0xFFFF, 0x10000, 0x10FFFF};
    std::mt19937 random(14);
    const auto character = [&]() -> char32_t {
        switch (random() % 6) {
        case 0:
        case 1:
        case 2:
            return char32_t(0x20 + random() % 0x5F);
        case 3:
            return edges[random() % std::size(edges)];
        case 4:
            return char32_t(0x80 + random() % (0xD800 - 0x80));
        default:
            return char32_t(0xE000 + random() % (0x110000 - 0xE000));
        }
    };
    for (int round = 0; round < 20000; ++round) {
        std::u32string points(random() % 40, U'a');
        for (char32_t& point : points)
            point = random() % 3 == 0 ? character() : U'a' + char32_t(random() % 26);
        const QString text = QString::fromUcs4(points.data(), qsizetype(points.size()));
        const QByteArray bytes = text.toUtf8();
        ASSERT_EQ(Decode(bytes), text) << bytes.toHex().toStdString();
        std::vector<char16_t> units(size_t(bytes.size()));
        const qsizetype written = DecodeWellFormed(bytes.constData(), bytes.size(), units.data());
        ASSERT_EQ(QString(reinterpret_cast<const QChar*>(units.data()), written), text)
            << bytes.toHex().toStdString();
    }
}

TEST(SystemCodec, EveryByteStringSurvivesTheTrip)
{
    std::mt19937 random(10);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes(int(random() % 12), '\0');
        for (char& b : bytes)
            b = char(random() % 4 == 0 ? 'a' : 0x80 + random() % 0x80);
        ASSERT_EQ(EncodeText(Decode(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

TEST(SystemCodec, TextAppendedToABufferGetsTheBytesOfItsOwnEncoding)
{
    // Every kind of unit: ASCII, two and three bytes, both halves of a pair, stray bytes, and the
    // lone surrogates that are no stray byte.
    const char16_t units[] = {u'a',   u'\t',  0x7F,   0x80,   0xE9,   0x7FF,  0x800,
                              0x20AC, 0xFEFF, 0xFFFF, 0xD834, 0xDBFF, 0xDD1E, 0xDC00,
                              0xDC7F, 0xDC80, 0xDCE9, 0xDCFF, 0xDD00, 0xDFFF, 0xD800};
    std::mt19937 random(14);
    QByteArray buffer = "before";
    QByteArray expected = buffer;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // Long enough, and ASCII often enough, for runs of ASCII between the others.
        for (int i = int(random() % 24); i > 0; --i)
            text.append(
                QChar(random() % 2 ? u'a' + char16_t(random() % 26) : units[random() % std::size(units)]));
        AppendEncodedText(text, buffer);
        expected.append(EncodeText(text));
        ASSERT_EQ(buffer, expected) << text.toStdU16String().size() << " units: "
                                    << QByteArray::fromRawData(reinterpret_cast<const char*>(text.utf16()),
                                                               text.size() * 2)
                                           .toHex()
                                           .toStdString();
    }
}

TEST(SystemCodec, AWindowShowsStrayBytesAsTheReplacementCharacter)
{
    EXPECT_EQ(ShownText(Decode("caf\xe9 \xf0\x9d\x84\x9e")), QString::fromUtf8("caf\uFFFD 𝄞"));
    EXPECT_EQ(ShownText("plain"), "plain");
}

} // namespace
