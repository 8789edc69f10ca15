/*
 * Folds each text once, then sorts row numbers instead of the texts.
 */
#include "support/reference_case_order.h"

#include "core/text/case_order.h"

#include <algorithm>
#include <numeric>

std::vector<qsizetype> ReferenceCaseIgnoredOrder(const QStringList& texts)
{
    QStringList keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
        keys.append(CaseFolded(text));
    std::vector<qsizetype> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // Stability keeps equal foldings in input order: if "A" and "a" fold alike, {"b", "A", "a"}
    // gives 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return CompareByCodePoint(keys[a], keys[b]) < 0; });
    return order;
}
