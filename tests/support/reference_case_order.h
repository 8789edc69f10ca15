#pragma once

#include <QStringList>

#include <vector>

// The ordering "with letter case ignored" as its rule reads, a text's folding compared with the
// other's by code point: what the sort keys must give, on any input.
std::vector<qsizetype> ReferenceCaseIgnoredOrder(const QStringList& texts);
