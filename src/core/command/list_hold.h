#pragma once

#include "core/command/app_state.h"
#include "core/files/list_lock.h"

#include <optional>

class Host;

// How a command holds a list (core/files/list_lock.h): the one step every command that reads or
// writes a list's files takes before it touches them, and keeps until it is done with them.

// The data file and list text file of `list`, and the page and playlist when it is the program's
// own list.txt, which Create List writes them with.
ListOwnFiles OwnFilesOf(const AppState& state, const struct OpenList& list);
ListOwnFiles OpenListOwnFiles(const AppState& state);
// The program's own list.txt, which Create List writes.
struct OpenList DefaultList(const AppState& state);

// Holds the list of `files` for `use`. While another program holds it, the busy pointer shows and
// the status line reads "Waiting for the list…", with events let through; when the other program
// keeps it beyond the wait, or the lock cannot be taken, or a save cut short cannot be finished,
// a stop box under `title` tells why and there is no hold: the command stops, nothing changed.
std::optional<ListHold> HoldList(AppState& state, Host& host, const QString& title, const ListOwnFiles& files,
                                 ListUse use);
std::optional<ListHold> HoldOpenList(AppState& state, Host& host, const QString& title, ListUse use);

// The open list's files are noted as the record table and line buffer now have them (after a read
// or a write), and checked before an edit of the table is written back.
void NoteOpenListFiles(AppState& state);
bool OpenListFilesUnchanged(const AppState& state);
// The stop box of an edit refused because another program changed the list since it was read.
void ShowListChangedElsewhere(const AppState& state, Host& host, const QString& title);
// The open list held for writing back the list in memory whole: no hold, with the box told, when
// another program keeps it or has changed it since it was read.
std::optional<ListHold> HoldOpenListForEdit(AppState& state, Host& host, const QString& title);
