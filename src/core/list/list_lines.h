#pragma once

#include "core/list/catalogue_record.h"
#include "core/list/list_line_buffer.h"
#include "core/list/settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The lines of a list text file, composed from the records and the current settings.

// A directory or file name as the line formats (list text file, HTML page, playlist) write it:
// each control character (below U+0020) as "?", so that every file takes one line and no name can
// pose as another line. The data file keeps the true name.
QString WrittenName(const QString& name);
// Directory (include-path 1), name, five blanks and the size (include-size 1), five blanks and the
// bit-rate text (include-bit-rate not 0), the directory and name written as WrittenName writes them.
// The in-place line edits search for the line this makes.
QString ComposeFileLine(const CatalogueRecord& record, const Settings& settings);
// The start of the file line that names the file: the directory (include-path 1) and the name,
// written as ComposeFileLine writes them. The edits of a list in place look for it in the lines.
QString FileLineNameText(const CatalogueRecord& record, const Settings& settings);
// 73 equals signs.
QString SeparatorLine();
// "Total: N files, X MB.  List created on " and the date text; a rebuilt list says "updated".
QString SummaryLine(qint64 count, qint64 bytes, const QString& verb, const QDateTime& when);
// The summary line an edit of single lines writes: "Total: N files, X MB. List updated on " (one
// blank) and the date text.
QString EditedSummaryLine(qint64 count, qint64 bytes, const QDateTime& when);
// The locale's short date, a blank and its long time without the time zone, as a "general date".
QString GeneralDateText(const QDateTime& when);

// Ascending with letter case ignored (the case-folded texts by code point); equal lines keep the
// order they came in.
void SortCaseIgnored(QStringList& lines);

// What frames the file lines; the header and footer are used when the header-and-footer flag is 1.
struct ListFrame {
    QStringList header;
    QStringList footer;
    QDateTime createdOn;                      // the date of the summary line
    QString verb = QStringLiteral("created"); // "updated" when a command rebuilds the open list
};

// One sorted list: every header line, the file lines sorted together, the summary block, the footer.
ListLineBuffer SingleListText(const RecordTable& records, const Settings& settings, const ListFrame& frame);
// One block per run of records with the same directory: the non-empty header lines, each block
// (blank line before all but the first, heading, separator, sorted file lines), summary, footer.
ListLineBuffer ByFolderListText(const RecordTable& records, const Settings& settings, const ListFrame& frame);
