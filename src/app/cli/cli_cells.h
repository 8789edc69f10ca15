#pragma once

#include <QString>
#include <QStringList>

// One line of TAB-separated cells as the command line prints it, in the system code page: in a
// cell TAB, CR, LF and backslash are written as \t, \r, \n and \\, as in the printed table.
void PrintCells(const QStringList& cells);
