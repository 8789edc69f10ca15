#include "core/folded_order.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Entry = FoldedKeys::Entry;

// Names of one album share long beginnings, and a tie costs a look into the texts: twelve bytes
// sort a million names five times slower than sixteen.
constexpr size_t kPrefixBytes = 16;

constexpr size_t kParallelThreshold = 100000;

// The entries' indices in sorted order. Large sets are sorted on several threads in equal runs,
// which are then merged straight into the result, so no second copy of the entries is made. The
// order is total (ties broken by index), so the result is that of one sort.
template <typename Less> std::vector<int> sortedIndices(std::vector<Entry>& entries, Less less)
{
    const size_t count = entries.size();
    std::vector<int> result(count);
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    if (count < kParallelThreshold || threads == 1) {
        std::sort(entries.begin(), entries.end(), less);
        for (size_t i = 0; i < count; ++i)
            result[i] = int(entries[i].index);
        return result;
    }
    std::vector<size_t> bounds;
    for (unsigned t = 0; t <= threads; ++t)
        bounds.push_back(count * t / threads);
    {
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back(
                [&, t] { std::sort(entries.begin() + bounds[t], entries.begin() + bounds[t + 1], less); });
        for (std::thread& worker : workers)
            worker.join();
    }
    std::vector<size_t> heads(bounds.begin(), bounds.end() - 1);
    for (size_t out = 0; out < count; ++out) {
        unsigned best = threads;
        for (unsigned t = 0; t < threads; ++t) {
            if (heads[t] < bounds[t + 1] &&
                (best == threads || less(entries[heads[t]], entries[heads[best]])))
                best = t;
        }
        result[out] = int(entries[heads[best]++].index);
    }
    return result;
}

} // namespace

void FoldedKeys::reserve(size_t count, size_t bytes)
{
    entries_.reserve(count);
    tailStarts_.reserve(count + 1);
    tails_.reserve(bytes > count * kPrefixBytes ? bytes - count * kPrefixBytes : 0);
}

void FoldedKeys::addFolded(const char* bytes, size_t length)
{
    Entry entry{0, 0, quint32(entries_.size()), quint8(std::min(kPrefixBytes, length))};
    for (size_t b = 0; b < kPrefixBytes; ++b) {
        const quint64 byte = b < length ? quint8(bytes[b]) : 0;
        if (b < 8)
            entry.high = (entry.high << 8) | byte;
        else
            entry.low = (entry.low << 8) | byte;
    }
    entries_.push_back(entry);
    if (length > kPrefixBytes)
        tails_.insert(tails_.end(), bytes + kPrefixBytes, bytes + length);
    tailStarts_.push_back(tails_.size());
}

void FoldedKeys::add(QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype length = text.size();
    scratch_.resize(size_t(length));
    qsizetype i = 0;
    for (; i < length && units[i] < 0x80; ++i) {
        const char16_t c = units[i];
        scratch_[size_t(i)] = char(c >= u'A' && c <= u'Z' ? c + 32 : c);
    }
    if (i == length) {
        addFolded(scratch_.data(), scratch_.size());
        return;
    }
    // Beyond ASCII the full case folding decides; it may change the length.
    const QByteArray utf8 = text.toString().toCaseFolded().toUtf8();
    addFolded(utf8.constData(), size_t(utf8.size()));
}

void FoldedKeys::addAscii(const char* text, size_t length)
{
    addFolded(text, length);
}

namespace {

// <0, 0, >0 for the keys alone.
int compareKeys(const Entry& a, const Entry& b, const std::vector<char>& tails,
                const std::vector<size_t>& starts)
{
    if (a.high != b.high)
        return a.high < b.high ? -1 : 1;
    if (a.low != b.low)
        return a.low < b.low ? -1 : 1;
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1; // the shorter is the start of the longer
    const size_t la = starts[a.index + 1] - starts[a.index];
    const size_t lb = starts[b.index + 1] - starts[b.index];
    const size_t common = std::min(la, lb);
    if (common > 0) {
        const int c = std::memcmp(tails.data() + starts[a.index], tails.data() + starts[b.index], common);
        if (c != 0)
            return c;
    }
    return la < lb ? -1 : la > lb ? 1 : 0;
}

} // namespace

void FoldedKeys::restoreAddedOrder()
{
    const auto added = [](const Entry& a, const Entry& b) { return a.index < b.index; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), added))
        std::sort(entries_.begin(), entries_.end(), added);
}

std::vector<int> FoldedKeys::order(bool descending)
{
    const auto compare = [&](const Entry& a, const Entry& b) {
        return compareKeys(a, b, tails_, tailStarts_);
    };
    restoreAddedOrder();
    if (descending)
        return sortedIndices(entries_, [&](const Entry& a, const Entry& b) {
            const int c = compare(a, b);
            return c != 0 ? c > 0 : a.index < b.index;
        });
    return sortedIndices(entries_, [&](const Entry& a, const Entry& b) {
        const int c = compare(a, b);
        return c != 0 ? c < 0 : a.index < b.index;
    });
}

std::vector<quint32> FoldedKeys::ranks()
{
    const std::vector<int> ascending = order(false);
    restoreAddedOrder();
    std::vector<quint32> result(ascending.size());
    quint32 rank = 0;
    for (size_t i = 0; i < ascending.size(); ++i) {
        const Entry& key = entries_[size_t(ascending[i])];
        if (i > 0 && compareKeys(key, entries_[size_t(ascending[i - 1])], tails_, tailStarts_) != 0)
            ++rank;
        result[ascending[i]] = rank;
    }
    return result;
}

std::vector<int> OrderByRank(const std::vector<quint32>& itemRanks, quint32 rankCount, bool descending)
{
    // A counting sort: stable, and linear in the items.
    std::vector<size_t> firsts(size_t(rankCount) + 1, 0);
    for (quint32 rank : itemRanks)
        ++firsts[(descending ? rankCount - 1 - rank : rank) + 1];
    std::partial_sum(firsts.begin(), firsts.end(), firsts.begin());
    std::vector<int> result(itemRanks.size());
    for (size_t i = 0; i < itemRanks.size(); ++i) {
        const quint32 rank = descending ? rankCount - 1 - itemRanks[i] : itemRanks[i];
        result[firsts[rank]++] = int(i);
    }
    return result;
}
