#pragma once

#include "app/cli/cli_command.h"
#include "viewing/open_list.h"

#include <initializer_list>

// Opens LIST the way the GUI's Open A List does, the dialog answered with its path: the first
// step of every command that works on a list. False when it did not open; the caller then ends
// with CliExitStatus, which is 1, without printing the table. A command that replaces the table
// straight after asks for it empty: it prints the same, without sorting a table it throws away.
// The list is held for `use` (exclusively for a command that writes it) until the run ends.
bool OpenListArgument(CliContext& context, const QString& listPath,
                      OpenedTable opened = OpenedTable::SortedRecords, ListUse use = ListUse::Read);

// Selects the first row, in display order, whose Directory and Name cells are these two texts (the
// directory with or without its trailing separator), as a click on it would. False, with a line on standard
// error, when the table has no such row.
bool SelectRowArgument(CliContext& context, const QString& directory, const QString& name);

// Takes every `flag` out of the arguments, wherever it stands; true when there was one.
bool TakeFlag(QStringList& args, const char* flag);

// Open LIST (the first argument), then run `command` with the `answers` arguments after it as the
// answers of its input boxes, in order, and print the table. A command that replaces the table
// whenever its one question is answered (a search; an empty answer cancels it) names what Open may
// leave for it then.
int RunOpenAndAnswer(CliContext& context, const char* name, const char* usage, int answers,
                     void (*command)(AppState&, Host&), OpenedTable whenAnswered = OpenedTable::SortedRecords,
                     ListUse use = ListUse::Read);

// Open LIST and select the row of DIRECTORY and NAME (the first three arguments), then run
// `command` with `buttons` as the answers of its questions and the `answers` arguments after the
// three as those of its input boxes, and print the table.
// The list is held for writing.
int RunOnSelectedRow(CliContext& context, const char* name, const char* usage, int answers,
                     std::initializer_list<Answer> buttons, void (*command)(AppState&, Host&));

// The end of every command on the open list: `command` run, the table printed, the exit status.
int RunAndPrint(CliContext& context, void (*command)(AppState&, Host&));
