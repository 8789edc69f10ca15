#pragma once

#include "core/command/app_state.h"
#include "core/list/audio_fields.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CatalogueTable;
class Host;
class TagCache;

// One CSV field as RFC 4180 has it: quoted when it holds a comma, a quote, CR or LF, quotes doubled.
QByteArray CsvField(const QString& text);
// The same at the end of `out`.
void AppendCsvField(QStringView text, QByteArray& out);

// The table as shown (these columns, its display order, separator rows left out) as CSV in UTF-8
// without a byte order mark: a header row of the columns' names, each row ended by CR LF. Written
// whole or not at all; returns the rows written. Throws CommandFailure.
qint64 WriteCsv(const QString& path, const CatalogueTable& table, const std::vector<ListColumn>& columns,
                const TagCache& tags);

// File > Export CSV...: asks where, then writes the table with these columns.
void ExportCsv(AppState& state, Host& host, const std::vector<ListColumn>& columns);
