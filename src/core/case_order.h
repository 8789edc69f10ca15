#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The program's ordering "with letter case ignored": the case-folded texts compared by code point.

// Compares two already case-folded texts by code point (not by UTF-16 unit): <0, 0 or >0.
int CompareByCodePoint(QStringView a, QStringView b);

// The positions of `texts` in ascending order, case ignored; equal texts keep their order.
std::vector<qsizetype> CaseIgnoredOrder(const QStringList& texts);
