#pragma once

#include "core/app_state.h"

#include <functional>

class Host;

enum class DuplicateStrength { ExactMatch = 1, NotSoExact = 2, AnyPossibleMatch = 3 };

// Show Duplicate Files at one strength: the data file check, then the pairs, three rows each.
void ShowDuplicates(AppState& state, Host& host, DuplicateStrength strength);

// The procedures of the three strengths, keyed by the whole name, its last 22 and its last 12
// characters; they fill the table without any check.
void FindDuplicate_1(AppState& state, Host& host);
void FindDuplicate_2(AppState& state, Host& host);
void FindDuplicate_3(AppState& state, Host& host);

// The key length of a strength; -1 stands for the whole name.
qsizetype DuplicateKeyLength(DuplicateStrength strength);

// Calls found(i, j) for every pair of records whose keys (the last keyLength characters of the
// file name, case counting) are equal, in the order of a loop over all pairs: i ascending, then
// j > i ascending. Costs time linear in the records plus the pairs found.
void ForEachDuplicatePair(const RecordTable& records, qsizetype keyLength,
                          const std::function<void(qsizetype i, qsizetype j)>& found);
