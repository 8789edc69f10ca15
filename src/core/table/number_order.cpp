/*
 * Sorts positions by their 64-bit keys, lowest 11-bit digit first, moving keys and positions in
 * step between two pairs of buffers.
 */
#include "core/table/number_order.h"

#include <algorithm>
#include <array>
#include <numeric>

std::vector<int> OrderByNumber(const std::vector<std::uint64_t>& keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    if (keys.size() < 2)
        return order;
    constexpr int kBits = 11;
    constexpr std::uint64_t kMask = (std::uint64_t(1) << kBits) - 1;
    // Only the bits in which the keys differ need a pass: sizes seldom reach past 40 bits.
    std::uint64_t differing = 0;
    for (const std::uint64_t key : keys)
        differing |= key ^ keys.front();
    std::vector<std::uint64_t> from = keys;
    std::vector<std::uint64_t> toKeys(keys.size());
    std::vector<int> toOrder(keys.size());
    for (int shift = 0; shift < 64 && (differing >> shift) != 0; shift += kBits) {
        // All keys share this digit, so a pass would leave the order as it is.
        if (((differing >> shift) & kMask) == 0)
            continue;
        std::array<size_t, kMask + 2> starts{};
        // Counted one slot up, so that the sum below gives each digit its first place: digits 1,
        // 0, 1 give starts 0 for 0 and 1 for 1.
        for (const std::uint64_t key : from)
            ++starts[((key >> shift) & kMask) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (size_t i = 0; i < from.size(); ++i) {
            // Taking keys front to back keeps equal digits in the order of the earlier passes,
            // which the sort relies on.
            const size_t at = starts[(from[i] >> shift) & kMask]++;
            toKeys[at] = from[i];
            toOrder[at] = order[i];
        }
        from.swap(toKeys);
        order.swap(toOrder);
    }
    return order;
}
