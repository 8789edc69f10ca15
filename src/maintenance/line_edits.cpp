/*
 * Makes edits to the list's lines that can be taken back, and writes the edited list to new files.
 * A LineEdit keeps the place and old text of one change; its undo counts on the lines being as
 * that edit left them, so several are undone last first. NewListFiles writes records and lines
 * when constructed, and commit hands both files over together with the journal's change.
 */
#include "maintenance/line_edits.h"

#include "building/list_rebuild.h"
#include "core/files/buffered_save_file.h"
#include "core/files/commit_record.h"
#include "core/files/commit_together.h"
#include "core/list/list_lines.h"
#include "core/list/list_text.h"

qsizetype FindRecordByPath(const RecordTable& records, const QString& path)
{
    for (size_t i = 0; i < records.size(); ++i) {
        const CatalogueRecord& record = records[i];
        // The sizes must add up, so that the two parts cover the path without gap or overlap; no
        // joined text is built for each record.
        if (record.Directory.size() + record.FileName.size() == path.size() &&
            path.endsWith(record.FileName) && path.startsWith(record.Directory))
            return qsizetype(i);
    }
    return -1;
}

QString UpdatedSummaryLine(const AppState& state)
{
    // Counts the records as they stand, so they must be edited before this line is made.
    return EditedSummaryLine(qint64(state.records.size()), TotalSize(state.records), state.clock());
}

LineEdit LineEdit::replace(ListLineBuffer& lines, qsizetype index, const QString& text)
{
    LineEdit edit;
    edit.kind_ = Kind::Replaced;
    edit.index_ = index;
    edit.old_ = lines.line(index);
    lines.replace(index, text);
    return edit;
}

LineEdit LineEdit::append(ListLineBuffer& lines, const QString& text)
{
    LineEdit edit;
    edit.kind_ = Kind::Appended;
    // The count before the append is the index of the first line added.
    edit.index_ = lines.count();
    lines.append(text);
    return edit;
}

LineEdit LineEdit::remove(ListLineBuffer& lines, qsizetype index)
{
    LineEdit edit;
    edit.kind_ = Kind::Removed;
    edit.index_ = index;
    edit.old_ = lines.line(index);
    lines.remove(index);
    return edit;
}

void LineEdit::undo(ListLineBuffer& lines) const
{
    switch (kind_) {
    case Kind::None:
        break;
    case Kind::Replaced:
        lines.replace(index_, old_);
        break;
    case Kind::Appended:
        // Takes off everything from the old count on, however many lines were added.
        while (lines.count() > index_)
            lines.remove(lines.count() - 1);
        break;
    case Kind::Removed:
        lines.insert(index_, old_);
        break;
    }
}

qsizetype FindFileLine(const ListLineBuffer& lines, const CatalogueRecord& record, const Settings& layout)
{
    // The whole line is tried first; the name text alone still finds a line whose other columns
    // differ.
    const qsizetype exact = lines.findExact(ComposeFileLine(record, layout));
    return exact >= 0 ? exact : lines.findContaining(FileLineNameText(record, layout));
}

qsizetype FindSummaryLine(const ListLineBuffer& lines)
{
    const QString start = QStringLiteral("Total: ");
    // The line behind the separator comes first, since a file's name could hold the same text.
    const qsizetype written = lines.findLastAfter(SeparatorLine(), start);
    return written >= 0 ? written : lines.findContaining(start);
}

LineEdit ReplaceSummaryLine(AppState& state)
{
    const qsizetype line = FindSummaryLine(state.listLines);
    if (line < 0)
        return {};
    return LineEdit::replace(state.listLines, line, UpdatedSummaryLine(state));
}

NewListFiles::NewListFiles(const AppState& state)
    : state_(state), data_(state.openDataFilePath()), list_(state.openList.path)
{
    for (const CatalogueRecord& record : state.records)
        data_.append(record);
    state.listLines.writeTo(list_);
    // Both files are finished here rather than in commit, so that FileDelete can delete the file
    // from the disk between the two.
    data_.file().finish();
    list_.file().finish();
}

void NewListFiles::commit(Host& host, const ListChange& change)
{
    // The paths are read from the state again: the open list must be the same one as at
    // construction.
    const ListPair pair{state_.openDataFilePath(), state_.openList.path};
    const std::unique_ptr<ListDatabase> db = OpenJournalOrTell(host, pair);
    CommitJournalled(db.get(), pair, {&data_.file(), &list_.file()}, CommitRecordPath(data_.file().path()),
                     change, state_.clock());
}
