#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The program's ordering "with letter case ignored": the case-folded texts compared by code point.

// The text case-folded as the ordering folds it: Qt's folding, with a lone surrogate (a stray byte
// of a file name, which Qt's folding would make U+FFFD) kept as it is.
QString CaseFolded(QStringView text);

// Compares two already case-folded texts by code point (not by UTF-16 unit): <0, 0 or >0.
int CompareByCodePoint(QStringView a, QStringView b);

// Compares two texts with letter case ignored, as CompareByCodePoint(CaseFolded(a), CaseFolded(b))
// does, without folding more than it must: <0, 0 or >0.
int CompareCaseIgnored(QStringView a, QStringView b);

// The positions of `texts` in ascending order, case ignored; equal texts keep their order. The one
// entry to the ordering for a whole list of texts: its sort keys (core/text/folded_order.h) are
// what every large sort of the program uses.
std::vector<qsizetype> CaseIgnoredOrder(const QStringList& texts);
