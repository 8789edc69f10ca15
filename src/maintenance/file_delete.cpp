#include "maintenance/file_delete.h"

#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/list/list_lines.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_table.h"
#include "maintenance/line_edits.h"
#include "platform/failure.h"
#include "platform/file_attributes.h"
#include "platform/file_names.h"

#include <exception>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("Delete File");

} // namespace

void FileDelete(AppState& state, Host& host)
{
    CatalogueTable& table = state.table;
    const std::optional<int> row = table.selectedRow();
    if (!row)
        return;
    const QString key =
        table.cell(*row, CatalogueTable::DirectoryColumn) + table.cell(*row, CatalogueTable::NameColumn);
    if (key.isEmpty()) {
        host.message(kTitle, QStringLiteral("Nothing to delete!"), Icon::Exclamation);
        return;
    }

    const QString failed = QStringLiteral("An error has ocurred. File Can not be deleted.");
    const qsizetype index = FindRecordByPath(state.records, key);
    if (index < 0) {
        // A row without its record: the list in memory is not the one shown, so nothing is touched.
        host.message(kTitle, failed, Icon::Stop);
        return;
    }
    const CatalogueRecord record = state.records[size_t(index)];
    const QString path = record.Directory + record.FileName;
    if (!IsVisibleFile(path)) {
        host.message(
            kTitle,
            QStringLiteral(
                "Not a valid file. If file is on a removeable disk, please make sure it's in the drive."),
            Icon::Stop);
        return;
    }
    if (host.message(kTitle, QStringLiteral("Are you sure to delete \"%1\" from disk and list?").arg(path),
                     Icon::Question, Buttons::OkCancel) != Answer::Ok)
        return;

    try {
        const bool readOnly = IsReadOnly(path);
        if (readOnly && host.message(kTitle, QStringLiteral("This file is Read Only. Delete it anyway?"),
                                     Icon::Question, Buttons::OkCancel) != Answer::Ok)
            return;
        // The list in memory is written back whole: only over the very files it was read from.
        const std::optional<ListHold> hold = HoldOpenListForEdit(state, host, kTitle);
        if (!hold)
            return;
        if (readOnly && ClearAttributes(path) != FileAccess::Ok)
            throw CommandFailure(QStringLiteral("The attributes cannot be cleared."));

        BusyPointer busy(host);
        // The list is edited and written beside the old pair first, so that the file goes from the
        // disk only once its list can follow; a failure before puts the list back as it was.
        state.records.erase(state.records.begin() + index);
        ListLineBuffer& lines = state.listLines;
        // The line is looked for as the list was written: a list of another file type than "mp3"
        // has no bit-rate column, whatever its settings file says.
        Settings layout = state.settings;
        ApplyFileTypeOverride(layout);
        const qsizetype line = FindFileLine(lines, record, layout);
        const LineEdit removed = line >= 0 ? LineEdit::remove(lines, line) : LineEdit();
        LineEdit summary = ReplaceSummaryLine(state);
        const bool summaryFound = summary.done();
        if (!summaryFound)
            summary = LineEdit::append(lines, UpdatedSummaryLine(state));
        const auto undo = [&] {
            summary.undo(lines);
            removed.undo(lines);
            state.records.insert(state.records.begin() + index, record);
        };
        std::optional<NewListFiles> files;
        try {
            files.emplace(state);
            if (!RemoveFile(path))
                throw CommandFailure(QStringLiteral("The file cannot be deleted."));
        } catch (...) {
            undo();
            throw;
        }
        // The file is gone: the list in memory goes without it even if its files cannot follow.
        table.removeRow(*row);
        files->commit(host, {QStringLiteral("delete-file"),
                             {},
                             {{ChangeKind::Removed, record.DiskLabel, record.Directory, record.FileName,
                               record.Size, std::nullopt}}});
        NoteOpenListFiles(state);
        if (!summaryFound)
            host.setStatus(QStringLiteral("No summary info found on list."));
        host.setStatus(QStringLiteral("File has been deleted. List updated. Hit Refresh to reload."));
    } catch (const std::exception&) {
        host.message(kTitle, failed, Icon::Stop);
    }
}
