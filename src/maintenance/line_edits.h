#pragma once

#include "core/command/app_state.h"
#include "core/files/text_file_writer.h"
#include "core/list/data_file_writer.h"
#include "library/list_journal.h"

#include <QString>

class Host;

// What the delete and the rename of one file share: they change the open list in place, its record
// table and its line buffer, and write both files back whole. The text that names a file in the
// lines is FileLineNameText, as the list text file writes it.

// The first record whose directory followed by its file name is `path`, letter case counting;
// -1 when there is none.
qsizetype FindRecordByPath(const RecordTable& records, const QString& path);

// "Total: N files, X MB. List updated on " and the date, N and X those of the record table.
QString UpdatedSummaryLine(const AppState& state);

// One line of the buffer replaced, inserted or taken out, and how to put the buffer back as it was.
class LineEdit {
public:
    static LineEdit replace(ListLineBuffer& lines, qsizetype index, const QString& text);
    static LineEdit append(ListLineBuffer& lines, const QString& text);
    static LineEdit remove(ListLineBuffer& lines, qsizetype index);
    LineEdit() = default; // no edit
    void undo(ListLineBuffer& lines) const;
    bool done() const { return kind_ != Kind::None; }

private:
    enum class Kind { None, Replaced, Appended, Removed };
    Kind kind_ = Kind::None;
    qsizetype index_ = -1;
    QString old_;
};

// The line of `record` as the list writer writes it with `layout` (letter case counted), so that
// a file never takes the line of another whose path contains its own or differs only in case.
// Only a list without that line (edited by hand) gives the first line that contains the record's
// FileLineNameText, letter case ignored. -1 when neither is there.
qsizetype FindFileLine(const ListLineBuffer& lines, const CatalogueRecord& record, const Settings& layout);

// The summary line as the list writer writes it: the last line beginning with "Total: " straight
// after a separator line, so that a file named "Total: ..." is never taken for it. A list without
// one (edited by hand) gives the first line that contains "Total: ", letter case ignored. -1 when
// neither is there.
qsizetype FindSummaryLine(const ListLineBuffer& lines);

// The summary line (FindSummaryLine) replaced by UpdatedSummaryLine; no edit when there is none.
LineEdit ReplaceSummaryLine(AppState& state);

// The open list's data file and list text file as the record table and the line buffer now have
// them, written whole beside the old pair, so that a command changes the file on the disk only once
// its list can follow. commit() puts both in place together; dropped without it, the old pair stays
// as it was. Throws CommandFailure.
// The commit journals `change` in the list's database in the same step (library/list_journal.h).
class NewListFiles {
public:
    explicit NewListFiles(const AppState& state);
    void commit(Host& host, const ListChange& change);

private:
    const AppState& state_;
    DataFileWriter data_;
    TextFileWriter list_;
};
