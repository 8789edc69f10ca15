// The resident size and the time of the whole program with its real main window while a large
// list is opened, closed, opened again, and opened once more over itself, or while the steps named
// on the command line run:
//
//     window_memory PROGRAM_FOLDER [STEP...]     steps: open, close, duplicates (Exact Match)
//
// PROGRAM_FOLDER holds a list made by make_list.py. The process is set up as the program's main()
// sets it up; the window, its host, the table view and the commands are the program's own, only the
// file dialog is answered with the folder's list.txt and a message box is answered OK unseen.
// Prints one line per step (the rows shown, its time until the window has laid out and painted the
// table, VmRSS then) and last the peak, VmHWM.

#include "core/command/app_state.h"
#include "core/command/start_up.h"
#include "platform/freed_memory.h"
#include "ui/gui_host.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

class ListAnsweringHost : public GuiHost {
public:
    QString list;
    QString openFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return list;
    }
    // The duplicate finder says how many pairs it left out; a modal box would stop the steps.
    Answer message(const QString&, const QString&, Icon, Buttons) override { return Answer::Ok; }
};

// A line of /proc/self/status, in MB.
long statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    ReturnLargeBlocksWhenFreed();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_memory PROGRAM_FOLDER\n");
        return 2;
    }
    AppState state;
    state.programFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    StartUp(state);
    ListAnsweringHost host;
    host.list = state.programFile(QStringLiteral("list.txt"));
    MainWindow window(state, host);
    window.show();
    QCoreApplication::processEvents();

    QTextStream out(stdout);
    const auto step = [&](const char* name, const char* action) {
        QElapsedTimer clock;
        clock.start();
        if (action)
            window.action(QString::fromLatin1(action))->trigger();
        QCoreApplication::processEvents(); // the view lays out and paints the new rows
        out << QString::fromLatin1(name).leftJustified(25) << "rows "
            << QString::number(state.table.rowCount()).rightJustified(8) << "  "
            << QString::number(clock.elapsed()).rightJustified(5) << " ms  VmRSS "
            << QString::number(statusMegabytes("VmRSS:")).rightJustified(4) << " MB\n";
        out.flush();
    };
    step("start", nullptr);
    if (argc == 2) {
        step("open", "mnuLoad");
        step("close", "mnuNew");
        step("open again", "mnuLoad");
        step("open over the open list", "mnuLoad");
        step("close", "mnuNew");
    }
    const struct {
        const char* step;
        const char* action;
    } kSteps[] = {{"open", "mnuLoad"}, {"close", "mnuNew"}, {"duplicates", "mnuDuplicate1"}};
    for (int i = 2; i < argc; ++i) {
        const auto known = std::find_if(std::begin(kSteps), std::end(kSteps),
                                        [&](const auto& s) { return qstrcmp(s.step, argv[i]) == 0; });
        if (known == std::end(kSteps)) {
            std::fprintf(stderr, "unknown step: %s\n", argv[i]);
            return 2;
        }
        step(known->step, known->action);
    }
    out << "peak VmHWM " << statusMegabytes("VmHWM:") << " MB\n";
    return 0;
}
