#include "core/text/folded_order.h"

#include "core/memory/fresh_room.h"
#include "core/memory/work_crew.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>

namespace {

// One key's sixteen bytes from where a round of the sort looks, and how many bytes it has from
// there on. Names of one album share long beginnings, so the keys are told apart sixteen bytes
// at a time: the first round sorts them all by their first sixteen; each later round sorts only
// the runs still tied, by their next sixteen, each entry's bytes loaded once per round instead of
// at every comparison.
struct Entry {
    quint64 high; // big-endian, zero-padded
    quint64 low;
    quint32 index;
    quint32 rest; // the bytes from here on, at most kGoesOn
};

constexpr size_t kPrefixBytes = 16;
// More than sixteen bytes from here on: the key goes on beyond this round's bytes. Ordering by
// `rest` after the bytes puts a key before every longer key it begins, zero bytes included.
constexpr quint32 kGoesOn = kPrefixBytes + 1;

constexpr size_t kParallelThreshold = 100000;
constexpr size_t kParallelFoldThreshold = 20000;
// How far ahead the bytes of keys met in an order of their own are asked for.
constexpr ptrdiff_t kAhead = 8;

unsigned sortThreads()
{
    return MachineThreads();
}

class KeyBytes {
public:
    KeyBytes(const std::vector<char>& bytes, const std::vector<size_t>& starts)
        : bytes_(bytes), starts_(starts)
    {
    }
    const char* start(size_t i) const { return bytes_.data() + starts_[i]; }
    size_t length(size_t i) const
    {
        return (i + 1 < starts_.size() ? starts_[i + 1] : bytes_.size()) - starts_[i];
    }
    // Key `index` seen from byte `offset` on; the key is at least that long.
    Entry entry(quint32 index, size_t offset) const
    {
        const size_t rest = length(index) - offset;
        char chunk[kPrefixBytes] = {};
        if (rest > 0) // no bytes at all may lie nowhere
            std::memcpy(chunk, start(index) + offset, std::min(rest, kPrefixBytes));
        return {qFromBigEndian<quint64>(chunk), qFromBigEndian<quint64>(chunk + 8), index,
                quint32(std::min<size_t>(rest, kGoesOn))};
    }

    void prefetch(quint32 index, size_t offset) const { __builtin_prefetch(start(index) + offset); }

private:
    const std::vector<char>& bytes_;
    const std::vector<size_t>& starts_;
};

// The order of one round: by the bytes, then by what is left, ascending or descending; equal keys
// by their index.
template <bool Descending> struct EntryLess {
    static bool before(quint64 a, quint64 b) { return Descending ? a > b : a < b; }
    bool operator()(const Entry& a, const Entry& b) const
    {
        if (a.high != b.high)
            return before(a.high, b.high);
        if (a.low != b.low)
            return before(a.low, b.low);
        if (a.rest != b.rest)
            return before(a.rest, b.rest);
        return a.index < b.index;
    }
};

// Two entries that this round cannot tell apart although their keys go on.
bool stillTied(const Entry& a, const Entry& b)
{
    return a.high == b.high && a.low == b.low && a.rest == kGoesOn && b.rest == kGoesOn;
}

// Entries sorted by their bytes from `offset`: sorts every still-tied run by the next sixteen
// bytes, round after round, until only equal keys tie. Depth-first with its own stack, since a
// long key may take many rounds.
template <typename Less>
void refineTies(Entry* begin, Entry* end, size_t offset, const KeyBytes& keys, Less less)
{
    struct Pending {
        Entry* next;
        Entry* end;
        size_t offset;
    };
    std::vector<Pending> pending{{begin, end, offset}};
    while (!pending.empty()) {
        Pending& top = pending.back();
        if (top.next == top.end) {
            pending.pop_back();
            continue;
        }
        Entry* const run = top.next;
        Entry* runEnd = run + 1;
        while (runEnd != top.end && stillTied(*run, *runEnd))
            ++runEnd;
        top.next = runEnd;
        if (runEnd - run > 1) {
            const size_t next = top.offset + kPrefixBytes;
            for (Entry* entry = run; entry != runEnd; ++entry) {
                if (runEnd - entry > kAhead)
                    keys.prefetch(entry[kAhead].index, next);
                *entry = keys.entry(entry->index, next);
            }
            std::sort(run, runEnd, less);
            pending.push_back({run, runEnd, next});
        }
    }
}

// The entries' indices in sorted order, the entries holding their keys from `offset`. Large sets
// are sorted on several threads in equal runs, which are then merged straight into the result, so
// no second copy of the entries is made. The merge is split as well: splitters sampled from the
// runs cut every run into as many parts as there are threads, and each thread merges one part of
// every run into its own stretch of the result. The result's still-tied runs are then told apart
// on the threads, each run on one. The order is total (ties broken by index), so the result is
// that of one sort.
template <typename Less>
std::vector<int> sortedIndices(size_t count, size_t offset, const KeyBytes& keys, Less less)
{
    std::vector<int> result(count);
    // Not zeroed: every entry is written by the thread that sorts it.
    const std::unique_ptr<Entry[]> entries(new Entry[count]);
    const auto load = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            entries[i] = keys.entry(quint32(i), offset);
    };
    const unsigned threads = sortThreads();
    if (count < kParallelThreshold || threads == 1) {
        load(0, count);
        std::sort(entries.get(), entries.get() + count, less);
        refineTies(entries.get(), entries.get() + count, offset, keys, less);
        for (size_t i = 0; i < count; ++i)
            result[i] = int(entries[i].index);
        return result;
    }
    WorkCrew crew(int(threads) - 1);
    const auto inParallel = [&](const std::function<void(size_t)>& work) { crew.run(threads, work); };
    std::vector<size_t> bounds;
    for (unsigned t = 0; t <= threads; ++t)
        bounds.push_back(count * t / threads);
    inParallel([&](size_t t) {
        load(bounds[t], bounds[t + 1]);
        std::sort(entries.get() + bounds[t], entries.get() + bounds[t + 1], less);
    });

    constexpr size_t kSamplesPerRun = 64;
    std::vector<Entry> samples;
    for (unsigned run = 0; run < threads; ++run) {
        const size_t size = bounds[run + 1] - bounds[run];
        for (size_t k = 0; k < kSamplesPerRun; ++k)
            samples.push_back(entries[bounds[run] + size * k / kSamplesPerRun]);
    }
    std::sort(samples.begin(), samples.end(), less);
    // cuts[part * threads + run]: where the part begins in the run; part `threads` is the run's end.
    std::vector<size_t> cuts(size_t(threads + 1) * threads);
    for (unsigned run = 0; run < threads; ++run) {
        cuts[run] = bounds[run];
        cuts[size_t(threads) * threads + run] = bounds[run + 1];
        for (unsigned part = 1; part < threads; ++part) {
            const Entry& splitter = samples[samples.size() * part / threads];
            cuts[size_t(part) * threads + run] =
                size_t(std::lower_bound(entries.get() + bounds[run], entries.get() + bounds[run + 1],
                                        splitter, less) -
                       entries.get());
        }
    }
    // tied[i]: result[i] is still tied with result[i - 1]. Each part knows it within itself; at
    // the part's first position it is settled once all parts are merged.
    std::vector<quint8> tied(count, 0);
    std::vector<size_t> partStarts(threads);
    std::vector<Entry> partFirsts(threads);
    std::vector<Entry> partLasts(threads);
    inParallel([&](size_t part) {
        std::vector<size_t> heads(threads);
        std::vector<size_t> ends(threads);
        size_t out = 0;
        for (unsigned run = 0; run < threads; ++run) {
            heads[run] = cuts[size_t(part) * threads + run];
            ends[run] = cuts[size_t(part + 1) * threads + run];
            out += heads[run] - bounds[run];
        }
        partStarts[part] = out;
        for (;;) {
            unsigned best = threads;
            for (unsigned run = 0; run < threads; ++run) {
                if (heads[run] < ends[run] &&
                    (best == threads || less(entries[heads[run]], entries[heads[best]])))
                    best = run;
            }
            if (best == threads)
                break;
            const Entry& entry = entries[heads[best]++];
            if (out == partStarts[part])
                partFirsts[part] = entry;
            else
                tied[out] = stillTied(partLasts[part], entry);
            partLasts[part] = entry;
            result[out++] = int(entry.index);
        }
    });
    for (unsigned part = 1; part < threads; ++part) {
        const size_t start = partStarts[part];
        if (start > 0 && start < count && (part + 1 == threads || partStarts[part + 1] > start)) {
            unsigned before = part - 1;
            while (partStarts[before] == start) // empty parts hold no last entry
                --before;
            tied[start] = stillTied(partLasts[before], partFirsts[part]);
        }
    }

    inParallel([&](size_t t) {
        // Each thread takes the runs that begin in its stretch of the result.
        const auto runStart = [&](size_t i) {
            while (i < count && tied[i])
                ++i;
            return i;
        };
        const size_t from = runStart(count * t / threads);
        const size_t to = runStart(count * (t + 1) / threads);
        std::vector<Entry> run;
        for (size_t begin = from; begin < to;) {
            size_t end = begin + 1;
            while (end < count && tied[end])
                ++end;
            if (end - begin > 1) {
                run.clear();
                const size_t next = offset + kPrefixBytes;
                for (size_t i = begin; i < end; ++i) {
                    if (end - i > size_t(kAhead))
                        keys.prefetch(quint32(result[i + kAhead]), next);
                    run.push_back(keys.entry(quint32(result[i]), next));
                }
                std::sort(run.begin(), run.end(), less);
                refineTies(run.data(), run.data() + run.size(), next, keys, less);
                for (size_t i = begin; i < end; ++i)
                    result[i] = int(run[i - begin].index);
            }
            begin = end;
        }
    });
    return result;
}

} // namespace

void FoldedKeys::reserve(size_t count, size_t bytes)
{
    starts_.reserve(count + 1);
    bytes_.reserve(bytes);
}

namespace {

// Calls put(c) with every code point of the folded text: Qt folds each code point on its own,
// to one code point, so no text is made. A lone surrogate (a stray byte of a file name) is kept.
template <typename Put> inline void forEachFolded(const char16_t* units, size_t length, Put put)
{
    for (size_t i = 0; i < length; ++i) {
        char32_t c = units[i];
        if (c < 0x80) {
            put(c >= u'A' && c <= u'Z' ? c + 32 : c);
            continue;
        }
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < length && QChar::isLowSurrogate(units[i + 1]))
                c = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(c), units[++i]));
        } else {
            c = QChar::toCaseFolded(c);
        }
        put(c);
    }
}

inline size_t utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The folded bytes of a text: its code points as UTF-8, whose byte order is their order; a lone
// surrogate as the three bytes of its value, so that the bytes keep the code points' order.
size_t foldedLength(QStringView text)
{
    size_t bytes = 0;
    forEachFolded(text.utf16(), size_t(text.size()), [&](char32_t c) { bytes += utf8Length(c); });
    return bytes;
}

// Writes the folded bytes of `text` at `out`, foldedLength(text) of them.
void foldInto(char* out, QStringView text)
{
    forEachFolded(text.utf16(), size_t(text.size()), [&](char32_t c) {
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    });
}

template <typename Bytes> void appendFoldedTo(Bytes& out, QStringView text)
{
    const size_t old = out.size();
    out.resize(old + foldedLength(text));
    foldInto(out.data() + old, text);
}

} // namespace

void AppendFolded(std::string& out, QStringView text)
{
    appendFoldedTo(out, text);
}

size_t FoldedBytesBound(QStringView text)
{
    const char16_t* units = text.utf16();
    char16_t all = 0; // without an early exit, so that the loop is vectorised
    for (qsizetype i = 0; i < text.size(); ++i)
        all |= units[i];
    return size_t(text.size()) * (all < 0x80 ? 1 : 3);
}

void FoldedKeys::add(QStringView text)
{
    startKey();
    appendFolded(text);
}

void FoldedKeys::addAll(size_t count, const std::function<QStringView(size_t)>& textAt)
{
    const unsigned threads = count < kParallelFoldThreshold ? 1 : sortThreads();
    const size_t firstKey = starts_.size();
    starts_.reserve(firstKey + count);
    {
        const FreshRoomMapper mapping(starts_.data() + firstKey, count * sizeof(size_t));
        starts_.resize(firstKey + count);
    }
    // Each thread folds one stretch of the texts; their lengths first, so that every key is
    // written straight into its place.
    const auto stretch = [&](size_t t) { return std::pair(count * t / threads, count * (t + 1) / threads); };
    std::vector<size_t> stretchBytes(threads + 1, 0);
    WorkCrew crew(int(threads) - 1);
    crew.run(threads, [&](size_t t) {
        const auto [from, to] = stretch(t);
        size_t bytes = 0;
        for (size_t i = from; i < to; ++i) {
            const size_t length = foldedLength(textAt(i));
            starts_[firstKey + i] = length;
            bytes += length;
        }
        stretchBytes[t + 1] = bytes;
    });
    stretchBytes[0] = bytes_.size();
    std::partial_sum(stretchBytes.begin(), stretchBytes.end(), stretchBytes.begin());
    const size_t firstByte = bytes_.size();
    bytes_.reserve(stretchBytes[threads]);
    {
        const FreshRoomMapper mapping(bytes_.data() + firstByte, stretchBytes[threads] - firstByte);
        bytes_.resize(stretchBytes[threads]);
    }
    crew.run(threads, [&](size_t t) {
        const auto [from, to] = stretch(t);
        size_t at = stretchBytes[t];
        for (size_t i = from; i < to; ++i) {
            const size_t length = starts_[firstKey + i];
            starts_[firstKey + i] = at;
            foldInto(bytes_.data() + at, textAt(i));
            at += length;
        }
    });
}

void FoldedKeys::startKey()
{
    starts_.push_back(bytes_.size());
}

void FoldedKeys::appendFolded(QStringView text)
{
    appendFoldedTo(bytes_, text);
}

void FoldedKeys::appendBytes(const char* bytes, size_t length)
{
    bytes_.insert(bytes_.end(), bytes, bytes + length);
}

void FoldedKeys::addAscii(const char* text, size_t length)
{
    starts_.push_back(bytes_.size());
    bytes_.insert(bytes_.end(), text, text + length);
}

std::vector<int> FoldedKeys::order(bool descending) const
{
    const size_t count = starts_.size();
    const KeyBytes keys(bytes_, starts_);

    // Bytes every key begins with decide nothing; skipping them makes the sixteen-byte prefix
    // tell apart lines that all begin with the same long folder path.
    size_t shared = count > 0 ? keys.length(0) : 0;
    for (size_t i = 1; i < count && shared > 0; ++i) {
        const char* a = keys.start(0);
        const char* b = keys.start(i);
        const size_t n = std::min(shared, keys.length(i));
        size_t k = 0;
        while (k < n && a[k] == b[k])
            ++k;
        shared = k;
    }

    if (descending)
        return sortedIndices(count, shared, keys, EntryLess<true>());
    return sortedIndices(count, shared, keys, EntryLess<false>());
}

std::vector<quint32> FoldedKeys::ranks() const
{
    const std::vector<int> ascending = order(false);
    std::vector<quint32> result(ascending.size());
    quint32 rank = 0;
    for (size_t i = 0; i < ascending.size(); ++i) {
        if (i > 0) {
            const auto key = [&](int k) {
                const size_t begin = starts_[k];
                const size_t end = size_t(k) + 1 < starts_.size() ? starts_[k + 1] : bytes_.size();
                return std::string_view(bytes_.data() + begin, end - begin);
            };
            if (key(ascending[i]) != key(ascending[i - 1]))
                ++rank;
        }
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
