#pragma once

#include "core/list/audio_fields.h"

#include <QByteArrayView>

#include <cstddef>
#include <functional>
#include <vector>

class CatalogueTable;
class TagCache;

// How the printing shares the rows out: pieces of `rows` rows, formatted on `threads` threads (0:
// as many as the machine has, at most 8), at most two pieces per thread held at once.
struct PrintPieces {
    std::size_t rows = 2048;
    int threads = 0;
};

// A cell's text as the command line prints it, in the system code page, TAB, CR, LF and backslash
// written as \t, \r, \n and \\, at the end of `out`.
void AppendPrintedCell(QStringView text, QByteArray& out);

// The table as the command line prints it, in the system code page: one line per row in display
// order, the five cells joined by one TAB each, a separator row as an empty line, and in a cell TAB,
// CR, LF and backslash written as \t, \r, \n and \\. The text goes to `write` in pieces, in order.
void PrintRows(const CatalogueTable& table, const std::function<void(QByteArrayView)>& write,
               PrintPieces pieces = {});

// The same with these columns in this order; a tag column's cell comes from the file's entry in
// `tags` while its length is the row's, and is empty without one.
void PrintRows(const CatalogueTable& table, const std::vector<ListColumn>& columns, const TagCache& tags,
               const std::function<void(QByteArrayView)>& write, PrintPieces pieces = {});
