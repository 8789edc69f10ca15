#include "core/text/case_order.h"

#include "core/text/folded_order.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The code point of the character that begins at `i`: a surrogate pair as one, a lone surrogate
// (a stray byte of a file name) as its own value.
inline char32_t CodePointAt(const char16_t* text, qsizetype size, qsizetype i)
{
    const char16_t unit = text[i];
    if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1]))
        return QChar::surrogateToUcs4(unit, text[i + 1]);
    return unit;
}

} // namespace

QString CaseFolded(QStringView text)
{
    QString folded;
    qsizetype run = 0; // the start of the text not yet folded
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        folded += text.sliced(run, i - run).toString().toCaseFolded();
        folded += text[i];
        run = i + 1;
    }
    if (run == 0)
        return text.toString().toCaseFolded();
    folded += text.sliced(run).toString().toCaseFolded();
    return folded;
}

int CompareByCodePoint(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] == y[i])
            continue;
        // The characters that hold the first difference begin one unit earlier when the unit
        // before it, the same in both, opens a pair in either text.
        const qsizetype start = (i > 0 && QChar::isHighSurrogate(x[i - 1])) ? i - 1 : i;
        const char32_t p = CodePointAt(x, a.size(), start);
        const char32_t q = CodePointAt(y, b.size(), start);
        if (p != q)
            return p < q ? -1 : 1;
        return x[i] < y[i] ? -1 : 1; // two lone high surrogates: the units after them decide
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::vector<qsizetype> CaseIgnoredOrder(const QStringList& texts)
{
    FoldedKeys keys;
    keys.addAll(size_t(texts.size()), [&](size_t i) { return QStringView(texts[qsizetype(i)]); });
    const std::vector<int> order = keys.order(false);
    return {order.begin(), order.end()};
}

// Texts of a list are mostly ASCII and share long directory prefixes, so equal units are skipped
// four at a time and ASCII is folded inline; only from the first non-ASCII difference on are the
// rests folded.
int CompareCaseIgnored(QStringView a, QStringView b)
{
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (;;) {
        // The next unit that differs exactly.
        for (; i + 4 <= common; i += 4) {
            quint64 x;
            quint64 y;
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y) {
                if constexpr (std::endian::native == std::endian::little)
                    i += std::countr_zero(x ^ y) / 16;
                break;
            }
        }
        while (i < common && p[i] == q[i])
            ++i;
        if (i == common)
            return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;

        char16_t x = p[i];
        char16_t y = q[i];
        if (x >= 0x80 || y >= 0x80) {
            if (i > 0 && (QChar::isLowSurrogate(x) || QChar::isLowSurrogate(y)))
                --i; // fold the whole pair
            return CompareByCodePoint(CaseFolded(a.sliced(i)), CaseFolded(b.sliced(i)));
        }
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
        ++i; // equal once folded
    }
}
