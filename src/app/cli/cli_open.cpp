/*
 * Takes a command from its arguments to its exit status: count check, hold on the list, open, row
 * selection, command, printed table. Arguments reach the command through the host's queues, so
 * they must be queued before it runs. When the list does not open or the row is missing, the
 * command is not run and no table is printed.
 */
#include "app/cli/cli_open.h"

#include "core/command/list_hold.h"
#include "core/command/program_identity.h"
#include "core/list/data_file.h"
#include "core/table/catalogue_table.h"
#include "platform/folder_listing.h"
#include "viewing/open_list.h"

#include <QFileInfo>
#include <QTextStream>

bool OpenListArgument(CliContext& context, const QString& listPath, OpenedTable opened, ListUse use)
{
    const QString path = QFileInfo(listPath).absoluteFilePath();
    const CompanionNames names = CompanionNamesFor(path);
    // Names the list together with its data and settings files, and comes before the open; a
    // refused hold returns with no path queued.
    context.listHold =
        HoldList(context.state, context.host, QStringLiteral("Open A List"),
                 OwnFilesOf(context.state, {path, names.dataFileName, names.settingsFileName}), use);
    if (!context.listHold)
        return false;
    // The open asks the host for a file name, and this queued path is the reply.
    context.host.fileNames.push_back(path);
    QString failure;
    if (TryOpenList(context.state, context.host, &failure, opened))
        return true;
    // If stopped is already set, a message has been printed and a second line would only repeat
    // the failure.
    if (!context.host.stopped) {
        // The GUI ends such a failure silently; a script must still learn that nothing opened.
        QTextStream(stderr) << kProgramName << ": " << failure << '\n';
        context.host.stopped = true;
    }
    return false;
}

bool SelectRowArgument(CliContext& context, const QString& directory, const QString& name)
{
    CatalogueTable& table = context.state.table;
    // A directory always ends in its separator; a script may leave it off.
    const QString folder = WithTrailingSeparator(directory);
    // Both cells must equal the texts exactly, case included.
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.cell(row, CatalogueTable::NameColumn) == name &&
            table.cell(row, CatalogueTable::DirectoryColumn) == folder) {
            table.setSelectedRow(row);
            return true;
        }
    }
    QTextStream(stderr) << kProgramName << ": the list has no row " << directory << name << '\n';
    context.host.stopped = true;
    return false;
}

bool TakeFlag(QStringList& args, const char* flag)
{
    return args.removeAll(QLatin1String(flag)) > 0;
}

int RunOpenAndAnswer(CliContext& context, const char* name, const char* usage, int answers,
                     void (*command)(AppState&, Host&), OpenedTable whenAnswered, ListUse use)
{
    if (context.args.size() != 1 + answers)
        return CliUsage(name, usage);
    // An empty answer cancels the question and the opened table is what gets printed, so it must
    // be sorted. With answers 1, LIST and "abc" give whenAnswered, while LIST and "" give
    // SortedRecords.
    const OpenedTable opened =
        answers == 1 && !context.args.at(1).isEmpty() ? whenAnswered : OpenedTable::SortedRecords;
    if (!OpenListArgument(context, context.args.at(0), opened, use))
        return CliExitStatus(context.host);
    for (int i = 1; i <= answers; ++i)
        context.host.inputs.push_back(context.args.at(i));
    return RunAndPrint(context, command);
}

int RunOnSelectedRow(CliContext& context, const char* name, const char* usage, int answers,
                     std::initializer_list<Answer> buttons, void (*command)(AppState&, Host&))
{
    if (context.args.size() != 3 + answers)
        return CliUsage(name, usage);
    // The row is looked up only after the open succeeded, since it is searched in the table that
    // the open fills.
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::SortedRecords, ListUse::Write) ||
        !SelectRowArgument(context, context.args.at(1), context.args.at(2)))
        return CliExitStatus(context.host);
    context.host.answers = buttons;
    for (int i = 3; i < 3 + answers; ++i)
        context.host.inputs.push_back(context.args.at(i));
    return RunAndPrint(context, command);
}

int RunAndPrint(CliContext& context, void (*command)(AppState&, Host&))
{
    // The table is printed even when the command stopped at a message; only the exit status tells
    // the two apart.
    command(context.state, context.host);
    PrintTable(context.state, context.host);
    return CliExitStatus(context.host);
}
