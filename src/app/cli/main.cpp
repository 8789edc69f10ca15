#include "app/cli/cli_command.h"
#include "core/failure.h"
#include "core/start_up.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

std::vector<CliCommand>& registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

int usage()
{
    QTextStream err(stderr);
    err << "usage: marrowquill-cli [--program-folder DIR] COMMAND [ARG...]\n";
    for (const CliCommand& command : CliCommands())
        err << "  " << command.name << ' ' << command.usage << '\n';
    return kUsageError;
}

} // namespace

CliRegistration::CliRegistration(CliCommand command)
{
    registry().push_back(command);
}

const std::vector<CliCommand>& CliCommands()
{
    return registry();
}

Answer CliHost::message(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    QTextStream(stderr) << title << ": " << text << '\n';
    if (icon == Icon::Stop || icon == Icon::Exclamation)
        stopped = true;
    return ScriptedHost::message(title, text, icon, buttons);
}

void PrintTable(const CliHost& host)
{
    QTextStream out(stdout);
    auto& table = const_cast<CliHost&>(host).table();
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.isSeparator(row)) {
            for (int column = 0; column < CatalogueTable::ColumnCount; ++column) {
                if (column > 0)
                    out << '\t';
                out << table.cell(row, column);
            }
        }
        out << '\n';
    }
    out << "Status: " << host.status << '\n';
}

int CliExitStatus(const CliHost& host)
{
    return host.stopped ? 1 : 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The same per-user folder as the window's, when the program's own folder is not writable.
    QCoreApplication::setApplicationName(QStringLiteral("Marrowquill"));
    QStringList args = app.arguments().mid(1);

    QString programFolder;
    if (args.size() >= 2 && args.first() == QLatin1String("--program-folder")) {
        programFolder = QFileInfo(args.at(1)).absoluteFilePath();
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();

    const QString name = args.takeFirst();
    for (const CliCommand& command : CliCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        AppState state;
        state.programFolder = programFolder.isEmpty() ? DefaultProgramFolder() : programFolder;
        QDir().mkpath(state.programFolder);
        try {
            StartUp(state);
        } catch (const CommandFailure& failure) {
            QTextStream(stderr) << "Marrowquill: " << failure.message() << '\n';
            return 1;
        }
        CliHost host;
        CliContext context{state, host, args};
        return command.run(context);
    }
    return usage();
}
