#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Sort keys for the ordering "with letter case ignored": each text case-folded once and kept as
// UTF-8, whose byte order is the code points' order, in one buffer. Sorting compares the first
// sixteen bytes as two numbers and the rest only on a tie.
class FoldedKeys {
public:
    void reserve(size_t count, size_t bytes);
    void add(QStringView text);
    // Adds the keys of textAt(0) .. textAt(count - 1), in that order; many texts are folded on
    // several threads, so textAt must be safe to call from them.
    void addAll(size_t count, const std::function<QStringView(size_t)>& textAt);
    // A key made of pieces: startKey(), then the pieces in order. Folding works code point by
    // code point, so the joined foldings are the folding of the joined text as long as no piece
    // ends inside a surrogate pair.
    void startKey();
    void appendFolded(QStringView text);
    // Bytes already folded, such as a piece folded once by AppendFolded and reused.
    void appendBytes(const char* bytes, size_t length);
    // A text known to need no folding, such as the digits of a size.
    void addAscii(const char* text, size_t length);
    size_t size() const { return starts_.size(); }
    // Key i's folded bytes: comparing two as byte strings compares their texts by code point.
    std::string_view key(size_t i) const
    {
        const size_t end = i + 1 < starts_.size() ? starts_[i + 1] : bytes_.size();
        return std::string_view(bytes_.data() + starts_[i], end - starts_[i]);
    }

    // The positions 0 .. size()-1 ordered by their keys; equal keys keep their order, also when
    // descending. Large sets are sorted on several threads, with the same result.
    std::vector<int> order(bool descending) const;
    // For every key, its place among the distinct keys in ascending order (equal keys, equal rank).
    std::vector<quint32> ranks() const;

private:
    std::vector<char> bytes_;
    std::vector<size_t> starts_;
};

// Appends the folded UTF-8 of `text` to `out`, as FoldedKeys stores it.
void AppendFolded(std::string& out, QStringView text);
// Room for the folded bytes of `text`, for FoldedKeys::reserve: its length where it is ASCII, else
// three bytes a unit, which every folding fits (a code point folds to one code point).
size_t FoldedBytesBound(QStringView text);

// A stable order of items by a small number of ranks: item i has rank itemRanks[i].
std::vector<int> OrderByRank(const std::vector<quint32>& itemRanks, quint32 rankCount, bool descending);
