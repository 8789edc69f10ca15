/*
 * Orders texts with case ignored by sorting their positions, so the texts themselves stay put.
 */
#include "core/case_order.h"

#include <algorithm>
#include <numeric>

namespace {

// Moves the surrogates above every other UTF-16 unit, so units compare in code point order.
inline char16_t CodePointRank(char16_t unit)
{
    // U+FFFD becomes 0xF7FD, while the lead surrogate 0xD83D becomes 0xF83D and so sorts after it,
    // as its code point does.
    if (unit >= 0xE000)
        return char16_t(unit - 0x800);
    if (unit >= 0xD800)
        return char16_t(unit + 0x2000);
    return unit;
}

} // namespace

int CompareByCodePoint(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] != y[i])
            return CodePointRank(x[i]) < CodePointRank(y[i]) ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::vector<qsizetype> CaseIgnoredOrder(const QStringList& texts)
{
    QStringList keys;
    keys.reserve(texts.size());
    // Folded once here, not again at each comparison of the sort.
    for (const QString& text : texts)
        keys.append(text.toCaseFolded());
    std::vector<qsizetype> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return CompareByCodePoint(keys[a], keys[b]) < 0; });
    return order;
}
