#pragma once

#include "core/command/app_state.h"

#include <QStringView>

#include <functional>
#include <limits>

class Host;

// Same Song pairs files by their tags: artist and title, and lengths within two seconds.
enum class DuplicateStrength { ExactMatch = 1, NotSoExact = 2, AnyPossibleMatch = 3, SameSong = 4 };

// Pairs are shown up to this many (750,000 rows, more than anyone reads, within the memory of a
// million-record list), while names that share their ends in a large collection pair up by the billion.
constexpr qint64 kMaxShownDuplicatePairs = 250000;

// Show Duplicate Files at one strength: the data file check, then the pairs, three rows each. Past
// maxShownPairs the pairs are counted, not shown, and the user is told.
void ShowDuplicates(AppState& state, Host& host, DuplicateStrength strength,
                    qint64 maxShownPairs = kMaxShownDuplicatePairs);

// The procedures of the three strengths, keyed by the whole name, its last 22 and its last 12
// characters; they fill the table without any check.
void FindDuplicate_1(AppState& state, Host& host, qint64 maxShownPairs = kMaxShownDuplicatePairs);
void FindDuplicate_2(AppState& state, Host& host, qint64 maxShownPairs = kMaxShownDuplicatePairs);
void FindDuplicate_3(AppState& state, Host& host, qint64 maxShownPairs = kMaxShownDuplicatePairs);

// The key length of a strength; -1 stands for the whole name.
qsizetype DuplicateKeyLength(DuplicateStrength strength);

// The 64-bit hash the finder groups the keys by; only keys of equal hashes are compared as texts.
using DuplicateKeyHash = quint64 (*)(QStringView key);
quint64 HashDuplicateKey(QStringView key);

// Calls found(i, j) for every pair of records whose keys (the last keyLength characters of the
// file name, case counting) are equal, in the order of a loop over all pairs: i ascending, then
// j > i ascending, for the first maxPairs pairs. Returns the number of all pairs. Costs time
// linear in the records plus the pairs handed on. The pairs are those of any hash; a poor one only
// costs time. counted(all pairs), when given, is called once before the first found.
qint64 ForEachDuplicatePair(const RecordTable& records, qsizetype keyLength,
                            const std::function<void(qsizetype i, qsizetype j)>& found,
                            qint64 maxPairs = std::numeric_limits<qint64>::max(),
                            DuplicateKeyHash hash = HashDuplicateKey,
                            const std::function<void(qint64 pairs)>& counted = {});
