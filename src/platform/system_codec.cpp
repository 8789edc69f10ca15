#include "platform/system_codec.h"

#include <QStringAlgorithms>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef _WIN32

#include <windows.h>

// The ANSI code page gives every byte a character, so its own converter keeps every name.
QByteArray EncodeText(const QString& text)
{
    if (QtPrivate::isAscii(QStringView(text)))
        return text.toLatin1();
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

char* EncodeWellFormed(QStringView text, char* out)
{
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (units[i] >= 0x80)
            return nullptr;
        out[i] = char(units[i]);
    }
    return out + text.size();
}

qsizetype DecodeWellFormed(const char* bytes, qsizetype size, char16_t* out)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (uchar(bytes[i]) >= 0x80)
            return -1;
        out[i] = uchar(bytes[i]);
    }
    return size;
}

QString DecodeText(const char* bytes, qsizetype size)
{
    if (QtPrivate::isAscii(QLatin1StringView(bytes, size)))
        return QString::fromLatin1(bytes, size);
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(QByteArrayView(bytes, size));
}

QString SystemCharsetName()
{
    // The names a web page gives these code pages; UTF-8 is 65001.
    const UINT codePage = GetACP();
    switch (codePage) {
    case 65001:
        return QStringLiteral("utf-8");
    case 932:
        return QStringLiteral("shift_jis");
    case 936:
        return QStringLiteral("gbk");
    case 949:
        return QStringLiteral("euc-kr");
    case 950:
        return QStringLiteral("big5");
    default:
        return QStringLiteral("windows-%1").arg(codePage);
    }
}

#else

namespace {

constexpr char16_t kStrayByteBase = 0xDC00; // a stray byte b (0x80 or more) is U+DC00 + b

inline bool IsStrayByte(char16_t unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

// The length of the well-formed UTF-8 sequence at `p` (at most `left` bytes), 0 when there is none:
// no overlong forms, no encoded surrogates, nothing above U+10FFFF.
int SequenceLength(const unsigned char* p, qsizetype left)
{
    const unsigned char c = p[0];
    const auto continuation = [&](int i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// QString::fromUtf8 skips a byte order mark at the start of its input; in a name or a line of text
// it is a character like any other (U+FEFF), so it is kept.
QString FromUtf8(const char* bytes, qsizetype size)
{
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    QString marks;
    while (size >= 3 && std::memcmp(bytes, kByteOrderMark, 3) == 0) {
        marks.append(QChar(0xFEFF));
        bytes += 3;
        size -= 3;
    }
    return marks.isEmpty() ? QString::fromUtf8(bytes, size) : marks + QString::fromUtf8(bytes, size);
}

} // namespace

// UTF-8, with every byte that is no part of a well-formed sequence decoded to U+DC00 + byte and
// encoded back to that byte, so that any file name survives the trip (as other toolkits keep them).
QByteArray EncodeText(const QString& text)
{
    const QStringView view(text);
    if (QtPrivate::isAscii(view))
        return text.toLatin1();
    if (std::none_of(view.begin(), view.end(), [](QChar c) { return IsStrayByte(c.unicode()); }))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size() * 3);
    qsizetype run = 0; // the start of the text not yet encoded
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t unit = view[i].unicode();
        // A stray byte is a lone low surrogate: one that follows a high surrogate is half of a pair.
        if (!IsStrayByte(unit) || (i > 0 && view[i - 1].isHighSurrogate()))
            continue;
        bytes.append(view.sliced(run, i - run).toUtf8());
        bytes.append(char(unit - kStrayByteBase));
        run = i + 1;
    }
    bytes.append(view.sliced(run).toUtf8());
    return bytes;
}

// Well-formed UTF-16 and stray bytes are written here at once; any other lone surrogate, which no
// decoded name holds, is left to EncodeText, so that the bytes are always the same as its.
char* EncodeWellFormed(QStringView text, char* out)
{
    auto* p = reinterpret_cast<unsigned char*>(out);
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *p++ = static_cast<unsigned char>(unit);
            // The ASCII that follows, four units at a time.
            for (quint64 word; i + 4 < size; i += 4, p += 4) {
                std::memcpy(&word, units + i + 1, sizeof word);
                if (word & 0xFF80FF80FF80FF80u)
                    break;
                for (int k = 0; k < 4; ++k)
                    p[k] = static_cast<unsigned char>(units[i + 1 + k]);
            }
        } else if (unit < 0x800) {
            *p++ = static_cast<unsigned char>(0xC0 | (unit >> 6));
            *p++ = static_cast<unsigned char>(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t point = QChar::surrogateToUcs4(unit, units[++i]);
            *p++ = static_cast<unsigned char>(0xF0 | (point >> 18));
            *p++ = static_cast<unsigned char>(0x80 | ((point >> 12) & 0x3F));
            *p++ = static_cast<unsigned char>(0x80 | ((point >> 6) & 0x3F));
            *p++ = static_cast<unsigned char>(0x80 | (point & 0x3F));
        } else if (IsStrayByte(unit)) {
            // It follows no high surrogate: that would have taken it as the second half of a pair.
            *p++ = static_cast<unsigned char>(unit - kStrayByteBase);
        } else if (QChar::isSurrogate(unit)) {
            return nullptr;
        } else {
            *p++ = static_cast<unsigned char>(0xE0 | (unit >> 12));
            *p++ = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F));
            *p++ = static_cast<unsigned char>(0x80 | (unit & 0x3F));
        }
    }
    return reinterpret_cast<char*>(p);
}

qsizetype DecodeWellFormed(const char* bytes, qsizetype size, char16_t* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    char16_t* const start = out;
    qsizetype i = 0;
    while (i < size) {
        // Most of a name is ASCII: sixteen or eight bytes are widened at once, and the run up to the
        // first other byte is kept (the units written past it are written over next).
#if defined(__SSE2__)
        if (size - i >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
            const unsigned others = unsigned(_mm_movemask_epi8(chunk));
            const int run = others == 0 ? 16 : std::countr_zero(others);
            out += run;
            i += run;
            if (run == 16)
                continue;
        }
#endif
        if (size - i >= 8) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            for (int k = 0; k < 8; ++k)
                out[k] = p[i + k];
            const quint64 others = word & 0x8080808080808080u;
            const int first = std::endian::native == std::endian::little ? std::countr_zero(others)
                                                                         : std::countl_zero(others);
            const int run = others == 0 ? 8 : first / 8;
            out += run;
            i += run;
            if (run == 8)
                continue;
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            *out++ = c;
            ++i;
            continue;
        }
        // The accented letters of most names take two bytes.
        if (c >= 0xC2 && c <= 0xDF && size - i >= 2 && (p[i + 1] & 0xC0) == 0x80) {
            *out++ = char16_t(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
            continue;
        }
        const int length = SequenceLength(p + i, size - i);
        if (length == 0)
            return -1;
        char32_t point = length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (p[i + k] & 0x3F);
        if (point >= 0x10000) {
            *out++ = QChar::highSurrogate(point);
            *out++ = QChar::lowSurrogate(point);
        } else {
            *out++ = char16_t(point);
        }
        i += length;
    }
    return out - start;
}

QString DecodeText(const char* bytes, qsizetype size)
{
    if (size == 0)
        return QString::fromLatin1(bytes, size); // empty, and null only for no bytes at all
    // A well-formed text decodes in one pass into a string of one unit a byte, the room
    // QString::fromUtf8 takes for it too.
    QString decoded(size, Qt::Uninitialized);
    const qsizetype units = DecodeWellFormed(bytes, size, reinterpret_cast<char16_t*>(decoded.data()));
    if (units >= 0) {
        decoded.truncate(units);
        return decoded;
    }
    QString text;
    text.reserve(size);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype run = 0; // the start of the well-formed bytes not yet decoded
    qsizetype i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = SequenceLength(p + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        text.append(FromUtf8(bytes + run, i - run));
        text.append(QChar(char16_t(kStrayByteBase + p[i])));
        run = ++i;
    }
    text.append(FromUtf8(bytes + run, size - run));
    return text;
}

QString SystemCharsetName()
{
    return QStringLiteral("utf-8");
}

#endif

void AppendEncodedText(QStringView text, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + 3 * text.size()); // no unit takes more than 3 bytes, a pair no more than 4
    if (const char* end = EncodeWellFormed(text, out.data() + start)) {
        out.resize(end - out.constData());
        return;
    }
    out.resize(start);
    out.append(EncodeText(text.toString()));
}

QString ShownText(const QString& text)
{
    // Every stray byte is a lone low surrogate; a text without surrogates is shown as it is.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); }))
        return text;
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate())
            ++i;
        else if (shown[i].isSurrogate())
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

QString ThroughSystem8Bit(const QString& text)
{
    if (QtPrivate::isAscii(QStringView(text)))
        return text;
    const QByteArray encoded = EncodeText(text);
    return DecodeText(encoded.constData(), encoded.size());
}
