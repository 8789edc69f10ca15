#include "maintenance/save_copy.h"

#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/command/user_texts.h"
#include "core/list/data_file.h"
#include "library/list_journal.h"
#include "platform/failure.h"
#include "platform/file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("Save A Copy As");

} // namespace

void SaveCopyAs(AppState& state, Host& host)
{
    if (state.openList.path.isEmpty()) {
        host.message(kTitle, QStringLiteral("You need to open or creat a list first."), Icon::Exclamation,
                     Buttons::OkCancel);
        return;
    }
    // The dialog starts in the folder of the list shown.
    QString chosen = host.saveFileName(kTitle, QStringLiteral("*.txt"), QStringLiteral("*.txt"),
                                       QFileInfo(state.openList.path).absolutePath());
    if (chosen.isEmpty())
        return;
    if (!chosen.endsWith(QLatin1String(".txt")))
        chosen += QLatin1String(".txt");
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const CompanionNames names = CompanionNamesFor(path);
    const OpenList copy{path, names.dataFileName, names.settingsFileName};
    const QString dataFile = state.dataFile(copy.dataFileName);
    const QString settingsFile = state.dataFile(copy.settingsFileName);
    // Companions that exist already belong to another list (or to this one, saved elsewhere): a
    // copy over them would take that list's records.
    const auto taken = [](const QString& file) {
        return QFileInfo::exists(file) || QFileInfo(file).isSymLink();
    };
    if (taken(path) || taken(dataFile) || taken(settingsFile)) {
        host.message(kTitle, QStringLiteral("File name already exist, please choose another name."),
                     Icon::Stop);
        return;
    }

    // The copy is taken of a whole list, not of one another program is halfway through saving.
    const std::optional<ListHold> hold = HoldOpenList(state, host, kTitle, ListUse::Read);
    if (!hold)
        return;
    BusyPointer busy(host);
    const std::pair<QString, QString> copies[] = {{state.openList.path, path},
                                                  {state.openDataFilePath(), dataFile},
                                                  {state.openSettingsFilePath(), settingsFile}};
    QStringList made;
    try {
        for (const auto& [source, target] : copies) {
            CopyFileWithoutReplacing(source, target);
            made.append(target);
        }
        // The list's database goes whole with its list: disks, notes and journal. A database left
        // by a list of that name that is gone holds nothing of a list and is replaced.
        std::unique_ptr<ListDatabase> db;
        try {
            db = OpenExistingListJournal({state.openDataFilePath(), state.openList.path});
        } catch (const CommandFailure&) {
            // A refused database (damaged, foreign, newer) stays where it is, untouched.
        }
        if (db) {
            const QString target = ListDatabase::PathForDataFile(dataFile);
            QFile::remove(target);
            made.append(target);
            db->copyTo(target);
        }
    } catch (const CommandFailure& failure) {
        for (const QString& file : made)
            QFile::remove(file);
        host.message(kTitle,
                     QStringLiteral("The copy could not be written: %1. The list %2 stays open.")
                         .arg(failure.message(), QDir::toNativeSeparators(state.openList.path)),
                     Icon::Stop);
        return;
    }
    state.openList = copy;
    NoteOpenListFiles(state);
    host.setCaption(kCaptionPrefix + QDir::toNativeSeparators(path));
}
