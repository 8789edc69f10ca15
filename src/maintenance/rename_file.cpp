#include "maintenance/rename_file.h"

#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/list/list_lines.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_table.h"
#include "library/list_database.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "maintenance/line_edits.h"
#include "platform/failure.h"
#include "platform/file_attributes.h"
#include "platform/file_names.h"
#include "platform/file_rename.h"

#include <exception>

namespace {

// The renamed file keeps its tags in the cache; where they cannot be moved, the next tag pass reads
// the file again.
void CarryTags(const AppState& state, const QString& directory, const QString& from, const QString& to)
{
    try {
        const auto db = OpenListDatabase(ListDatabase::PathForDataFile(state.openDataFilePath()),
                                         ListDatabase::Open::Existing);
        if (db)
            RenameTagEntry(*db, directory, from, to);
    } catch (const CommandFailure&) {
    }
}

const QString kTitle = QStringLiteral("Rename File");

// The characters a new name may not hold, beside those that would take it out of its folder.
bool HasRefusedCharacter(const QString& name)
{
    for (const QChar c : QStringLiteral("/:*?\"<>|"))
        if (name.contains(c))
            return true;
    return false;
}

// Something other than the file in hand at `newPath`: a file, a folder or a dangling link.
bool OtherEntryAt(const QString& oldPath, const QString& newPath)
{
    const PathInfo target = StatPath(newPath);
    return (target.exists || target.isLink) && !IsSameFile(oldPath, newPath);
}

} // namespace

void RenameFile(AppState& state, Host& host)
{
    try {
        CatalogueTable& table = state.table;
        const std::optional<int> row = table.selectedRow();
        if (!row)
            throw CommandFailure(QStringLiteral("No row is selected."));
        const QString key =
            table.cell(*row, CatalogueTable::DirectoryColumn) + table.cell(*row, CatalogueTable::NameColumn);
        const qsizetype index = FindRecordByPath(state.records, key);
        if (index < 0)
            throw CommandFailure(QStringLiteral("The row has no record."));
        CatalogueRecord& record = state.records[size_t(index)];
        const QString oldPath = record.Directory + record.FileName;
        if (!IsVisibleFile(oldPath)) {
            host.message(kTitle, QStringLiteral("File does not exist on path specified."), Icon::Stop);
            return;
        }
        if (host.message(kTitle, QStringLiteral("Are you sure to rename \"%1\" ?").arg(oldPath),
                         Icon::Question, Buttons::YesNo) != Answer::Yes)
            return;
        const QString newName =
            host.input(kTitle, QStringLiteral("Enter new name. Legal characters only!"), record.FileName);
        if (newName.isEmpty())
            return;
        // Nor may a name lead out of its folder: no separator, and neither "." nor "..".
        if (HasRefusedCharacter(newName) || !IsUsableNewName(newName)) {
            host.message(kTitle, QStringLiteral("File name can not contain illegal characters."), Icon::Stop);
            return;
        }
        const QString newPath = record.Directory + newName;
        // The list in memory is written back whole: only over the very files it was read from.
        const std::optional<ListHold> hold = HoldOpenListForEdit(state, host, kTitle);
        if (!hold)
            return;
        if (OtherEntryAt(oldPath, newPath)) {
            if (host.message(kTitle,
                             QStringLiteral("The file with the same name exist. Do you want to replace it?"),
                             Icon::Question, Buttons::YesNo) != Answer::Yes)
                return;
            if (!RemoveFile(newPath))
                throw CommandFailure(QStringLiteral("The other file cannot be deleted."));
        }

        BusyPointer busy(host);
        // The line is rebuilt as the list was written: a list of another file type than "mp3" has
        // no bit-rate column, whatever its settings file says.
        Settings layout = state.settings;
        ApplyFileTypeOverride(layout);
        ListLineBuffer& lines = state.listLines;
        const qsizetype line = FindFileLine(lines, record, layout);
        const QString oldName = record.FileName;
        record.FileName = newName;
        const LineEdit rebuilt =
            line >= 0 ? LineEdit::replace(lines, line, ComposeFileLine(record, layout)) : LineEdit();
        const LineEdit summary = ReplaceSummaryLine(state);
        // The list is written beside the old pair before the file is renamed, and the rename is
        // undone when the pair cannot take its place, so that the list always names the file.
        try {
            NewListFiles files(state);
            if (!RenameWithoutReplacing(oldPath, newPath))
                throw CommandFailure(QStringLiteral("The file cannot be renamed."));
            try {
                std::vector<FileChange> changes{{ChangeKind::Removed, record.DiskLabel, record.Directory,
                                                 oldName, record.Size, std::nullopt},
                                                {ChangeKind::Added, record.DiskLabel, record.Directory,
                                                 newName, std::nullopt, record.Size}};
                SortChanges(changes);
                files.commit(host, {QStringLiteral("rename-file"), {}, std::move(changes)});
                NoteOpenListFiles(state);
                CarryTags(state, record.Directory, oldName, newName);
            } catch (...) {
                RenameWithoutReplacing(newPath, oldPath);
                throw;
            }
        } catch (...) {
            summary.undo(lines);
            rebuilt.undo(lines);
            record.FileName = oldName;
            throw;
        }
        table.setCell(*row, CatalogueTable::NameColumn, newName);
        if (!summary.done())
            host.setStatus(QStringLiteral("Summary Info not found in list."));
        host.setStatus(QStringLiteral("File on disk has been renamed, list updated."));
    } catch (const std::exception&) {
        host.message(
            kTitle,
            QStringLiteral("An error has occured. It has the following possibilities: you are trying to "
                           "write to a read only drive, you are trying to access an unavailable device."),
            Icon::Stop);
    }
}
