/*
 * Takes the lock on a list's files before a command touches them, and tells the user when that
 * fails. HoldOpenListForEdit is the route for writing the table in memory back: it goes through
 * HoldOpenList and HoldList, then compares the files with the stamps that NoteOpenListFiles left
 * in the state. Those stamps are the shared state here, so they must be noted after a read or
 * write for a later edit to pass.
 */
#include "core/command/list_hold.h"

#include "core/command/host.h"

#include <QDir>

struct OpenList DefaultList(const AppState& state)
{
    return {state.programFile(QStringLiteral("list.txt")), QStringLiteral("listl.dat"),
            QStringLiteral("lists.dat")};
}

ListOwnFiles OwnFilesOf(const AppState& state, const struct OpenList& list)
{
    ListOwnFiles files{state.dataFile(list.dataFileName), list.path, {}};
    // Cleaning both paths lets spellings such as data/./list.txt and data/list.txt compare equal.
    if (QDir::cleanPath(list.path) == QDir::cleanPath(DefaultList(state).path))
        files.extra = {state.programFile(QStringLiteral("list.html")),
                       state.programFile(QStringLiteral("Playlist.m3u"))};
    return files;
}

ListOwnFiles OpenListOwnFiles(const AppState& state)
{
    return OwnFilesOf(state, state.openList);
}

std::optional<ListHold> HoldList(AppState& state, Host& host, const QString& title, const ListOwnFiles& files,
                                 ListUse use)
{
    // Empty until the lock makes us wait, so however often the callback runs, the pointer is set
    // busy once and a single reset undoes it.
    std::optional<BusyPointer> busy;
    const auto waiting = [&] {
        if (!busy) {
            busy.emplace(host);
            host.setStatus(QStringLiteral("Waiting for the list…"));
        }
        host.yield();
    };
    ListHoldResult result = state.listLocks->hold(files, use, waiting);
    // Ends the busy pointer before a message box can open below.
    busy.reset();
    const QString list = QDir::toNativeSeparators(files.listFile.isEmpty() ? files.dataFile : files.listFile);
    switch (result.outcome) {
    case ListHoldResult::Outcome::Held:
        return std::move(result.hold);
    case ListHoldResult::Outcome::Busy:
        host.message(
            title,
            QStringLiteral("The list %1 is in use by another program. Nothing was changed; please try "
                           "again when the other program is done with it.")
                .arg(list),
            Icon::Stop);
        break;
    case ListHoldResult::Outcome::Failed:
        host.message(title, QStringLiteral("The list %1 cannot be used: %2").arg(list, result.reason),
                     Icon::Stop);
        break;
    }
    return std::nullopt;
}

std::optional<ListHold> HoldOpenList(AppState& state, Host& host, const QString& title, ListUse use)
{
    return HoldList(state, host, title, OpenListOwnFiles(state), use);
}

void NoteOpenListFiles(AppState& state)
{
    // Call this while the hold is still kept, or another program's change could be noted as
    // already read.
    state.openDataStamp = StampOf(state.openDataFilePath());
    state.openListStamp = StampOf(state.openList.path);
}

bool OpenListFilesUnchanged(const AppState& state)
{
    return StampOf(state.openDataFilePath()) == state.openDataStamp &&
           StampOf(state.openList.path) == state.openListStamp;
}

void ShowListChangedElsewhere(const AppState& state, Host& host, const QString& title)
{
    host.message(
        title,
        QStringLiteral("The list %1 has been changed by another program since it was opened. Nothing "
                       "was changed; please open it again.")
            .arg(QDir::toNativeSeparators(state.openList.path)),
        Icon::Stop);
}

std::optional<ListHold> HoldOpenListForEdit(AppState& state, Host& host, const QString& title)
{
    std::optional<ListHold> hold = HoldOpenList(state, host, title, ListUse::Write);
    // Checked only once the lock is held, since a check made earlier could be outdated by the time
    // the lock is obtained.
    if (hold && !OpenListFilesUnchanged(state)) {
        ShowListChangedElsewhere(state, host, title);
        return std::nullopt;
    }
    return hold;
}
