#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

// Sort keys for the ordering "with letter case ignored": each text case-folded once into UTF-8,
// whose byte order is the code points' order. A key's first sixteen bytes are kept as two numbers
// beside it, the rest in one buffer, looked at only on a tie.
class FoldedKeys {
public:
    // `bytes`: about how many bytes the keys take in all.
    void reserve(size_t count, size_t bytes);
    void add(QStringView text);
    // A text known to need no folding, such as the digits of a size.
    void addAscii(const char* text, size_t length);
    size_t size() const { return entries_.size(); }

    // The positions 0 .. size()-1 ordered by their keys; equal keys keep their order, also when
    // descending. Large sets are sorted on several threads, with the same result. Sorts the keys
    // in place, so that a million of them are not held twice.
    std::vector<int> order(bool descending);
    // For every key, its place among the distinct keys in ascending order (equal keys, equal rank).
    std::vector<quint32> ranks();

    struct Entry {
        quint64 high; // the key's first sixteen bytes, big-endian, zero-padded
        quint64 low;
        quint32 index; // the position the key was added at
        quint8 prefix; // how many of the sixteen bytes the key has
    };

private:
    void addFolded(const char* bytes, size_t length);
    // Sorting leaves the entries in runs; this puts them back at the positions they were added at.
    void restoreAddedOrder();

    std::vector<Entry> entries_;
    std::vector<char> tails_;           // each key's bytes after its first sixteen, in the order added
    std::vector<size_t> tailStarts_{0}; // where each key's tail begins, then the end of the last
    std::string scratch_;               // the ASCII key being folded
};

// A stable order of items by a small number of ranks: item i has rank itemRanks[i].
std::vector<int> OrderByRank(const std::vector<quint32>& itemRanks, quint32 rankCount, bool descending);
