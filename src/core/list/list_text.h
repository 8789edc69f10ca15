#pragma once

#include "core/list/catalogue_record.h"

#include <QString>
#include <QStringList>

// A byte total in megabytes with the pattern "##,##0.00" and the locale's separators.
QString MegabyteText(qint64 bytes);
// "Total: N files.  X MB.", the status line after every fill of the whole table.
QString TotalStatusText(qint64 count, qint64 bytes);
// The lines of a text file in the system code page, CR LF or LF; at most maxLines when given.
// Throws CommandFailure when the file cannot be read, or when one of those lines is longer than
// maxLineBytes (when given), which is then read no further.
QStringList LoadTextLines(const QString& path, qsizetype maxLines = -1, qsizetype maxLineBytes = -1);
// Writes lines ended by CR LF atomically. Throws CommandFailure.
void WriteTextLines(const QString& path, const QStringList& lines);
// Sum of the records' sizes.
qint64 TotalSize(const RecordTable& records);
