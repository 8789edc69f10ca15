#include "core/folded_order.h"

#include "core/case_order.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <thread>

namespace {

struct Entry {
    quint64 high; // the key's first sixteen bytes, big-endian, zero-padded
    quint64 low;
    quint32 index;
};

// Names of one album share long beginnings, and a tie costs a look into the texts: twelve bytes
// sort a million such names five times slower than sixteen.
constexpr size_t kPrefixBytes = 16;

constexpr size_t kParallelThreshold = 100000;

// The entries' indices in sorted order. Large sets are sorted on several threads in equal runs,
// which are then merged straight into the result, so no second copy of the entries is made. The
// merge is split as well: splitters sampled from the runs cut every run into as many parts as
// there are threads, and each thread merges one part of every run into its own stretch of the
// result. The order is total (ties broken by index), so the result is that of one sort.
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
    const auto inParallel = [&](auto work) {
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back(work, t);
        for (std::thread& worker : workers)
            worker.join();
    };
    std::vector<size_t> bounds;
    for (unsigned t = 0; t <= threads; ++t)
        bounds.push_back(count * t / threads);
    inParallel(
        [&](unsigned t) { std::sort(entries.begin() + bounds[t], entries.begin() + bounds[t + 1], less); });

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
                size_t(std::lower_bound(entries.begin() + bounds[run], entries.begin() + bounds[run + 1],
                                        splitter, less) -
                       entries.begin());
        }
    }
    inParallel([&](unsigned part) {
        std::vector<size_t> heads(threads);
        std::vector<size_t> ends(threads);
        size_t out = 0;
        for (unsigned run = 0; run < threads; ++run) {
            heads[run] = cuts[size_t(part) * threads + run];
            ends[run] = cuts[size_t(part + 1) * threads + run];
            out += heads[run] - bounds[run];
        }
        for (;;) {
            unsigned best = threads;
            for (unsigned run = 0; run < threads; ++run) {
                if (heads[run] < ends[run] &&
                    (best == threads || less(entries[heads[run]], entries[heads[best]])))
                    best = run;
            }
            if (best == threads)
                break;
            result[out++] = int(entries[heads[best]++].index);
        }
    });
    return result;
}

// memcmp of the bytes after a tied prefix, inline: they are mostly a few words, and a call per
// tie costs more than comparing them.
inline int compareBytes(const char* a, const char* b, size_t length)
{
    for (; length >= 8; a += 8, b += 8, length -= 8) {
        quint64 x;
        quint64 y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return qFromBigEndian(x) < qFromBigEndian(y) ? -1 : 1;
    }
    for (; length > 0; ++a, ++b, --length) {
        if (*a != *b)
            return quint8(*a) < quint8(*b) ? -1 : 1;
    }
    return 0;
}

// Two keys whose first sixteen bytes after the shared ones tie: the rest, then the lengths. Kept
// out of line, so that the comparison of the prefixes stays small enough to be inlined.
[[gnu::noinline]] int compareTails(const std::vector<char>& bytes, const std::vector<size_t>& starts,
                                   size_t from, quint32 a, quint32 b)
{
    const auto length = [&](size_t i) {
        return (i + 1 < starts.size() ? starts[i + 1] : bytes.size()) - starts[i];
    };
    const size_t la = length(a);
    const size_t lb = length(b);
    const size_t common = std::min(la, lb);
    if (common > from) {
        const int c =
            compareBytes(bytes.data() + starts[a] + from, bytes.data() + starts[b] + from, common - from);
        if (c != 0)
            return c;
    }
    return la < lb ? -1 : la > lb ? 1 : 0;
}

} // namespace

void FoldedKeys::reserve(size_t count, size_t bytes)
{
    starts_.reserve(count + 1);
    bytes_.reserve(bytes);
}

namespace {

// Folds into any byte container with push_back, resize and insert.
template <typename Bytes> void appendFoldedTo(Bytes& out, QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype length = text.size();
    qsizetype i = 0;
    for (; i < length && units[i] < 0x80; ++i) {
        const char16_t c = units[i];
        out.push_back(char(c >= u'A' && c <= u'Z' ? c + 32 : c));
    }
    if (i == length)
        return;
    // Beyond ASCII the full case folding decides; it may change the length. The ASCII before it
    // ends no surrogate pair, so the rest folds on its own. Its code points are written as UTF-8,
    // a lone surrogate (a stray byte of a file name) as the three bytes of its code point, so that
    // the bytes keep the code points' order.
    const QString folded = CaseFolded(text.mid(i));
    if (std::none_of(folded.cbegin(), folded.cend(), [](QChar c) { return c.isSurrogate(); })) {
        const QByteArray bytes = folded.toUtf8();
        out.insert(out.end(), bytes.cbegin(), bytes.cend());
        return;
    }
    const qsizetype foldedLength = folded.size();
    for (qsizetype k = 0; k < foldedLength; ++k) {
        char32_t c = folded[k].unicode();
        if (QChar::isHighSurrogate(c) && k + 1 < foldedLength && folded[k + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), folded[++k].unicode());
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
}

} // namespace

void AppendFolded(std::string& out, QStringView text)
{
    appendFoldedTo(out, text);
}

size_t FoldedBytesBound(QStringView text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return size_t(text.size()) * (ascii ? 1 : 3);
}

void FoldedKeys::add(QStringView text)
{
    startKey();
    appendFolded(text);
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
    const auto start = [&](size_t i) { return starts_[i]; };
    const auto length = [&](size_t i) {
        return (i + 1 < count ? starts_[i + 1] : bytes_.size()) - starts_[i];
    };

    // Bytes every key begins with decide nothing; skipping them makes the sixteen-byte prefix
    // tell apart lines that all begin with the same long folder path.
    size_t shared = count > 0 ? length(0) : 0;
    for (size_t i = 1; i < count && shared > 0; ++i) {
        const char* a = bytes_.data() + start(0);
        const char* b = bytes_.data() + start(i);
        const size_t n = std::min(shared, length(i));
        size_t k = 0;
        while (k < n && a[k] == b[k])
            ++k;
        shared = k;
    }

    std::vector<Entry> entries(count);
    for (size_t i = 0; i < count; ++i) {
        quint64 high = 0;
        quint64 low = 0;
        const size_t n = std::min(kPrefixBytes, length(i) - shared);
        const char* key = bytes_.data() + start(i) + shared;
        for (size_t b = 0; b < kPrefixBytes; ++b) {
            const quint64 byte = b < n ? quint8(key[b]) : 0;
            if (b < 8)
                high = (high << 8) | byte;
            else
                low = (low << 8) | byte;
        }
        entries[i] = {high, low, quint32(i)};
    }
    // <0, 0, >0 for the keys alone.
    const auto compare = [&](const Entry& a, const Entry& b) {
        if (a.high != b.high)
            return a.high < b.high ? -1 : 1;
        if (a.low != b.low)
            return a.low < b.low ? -1 : 1;
        return compareTails(bytes_, starts_, shared + kPrefixBytes, a.index, b.index);
    };
    if (descending)
        return sortedIndices(entries, [&](const Entry& a, const Entry& b) {
            const int c = compare(a, b);
            return c != 0 ? c > 0 : a.index < b.index;
        });
    return sortedIndices(entries, [&](const Entry& a, const Entry& b) {
        const int c = compare(a, b);
        return c != 0 ? c < 0 : a.index < b.index;
    });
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
