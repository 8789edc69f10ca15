// The resident size of the whole program with its real main window while a large list is opened,
// closed, opened again, and opened once more over itself:
//
//     window_memory PROGRAM_FOLDER
//
// PROGRAM_FOLDER holds a list made by make_list.py. The process is set up as the program's main()
// sets it up; the window, its host, the table view and the commands are the program's own, only the
// file dialog is answered with the folder's list.txt. Prints one line per step (the rows shown, its
// time, VmRSS once the window has laid out and painted the table) and last the peak, VmHWM.

#include "core/app_state.h"
#include "core/start_up.h"
#include "platform/freed_memory.h"
#include "ui/gui_host.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

class ListAnsweringHost : public GuiHost {
public:
    QString list;
    QString openFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return list;
    }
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
            << QString::number(host.table().rowCount()).rightJustified(8) << "  "
            << QString::number(clock.elapsed()).rightJustified(5) << " ms  VmRSS "
            << QString::number(statusMegabytes("VmRSS:")).rightJustified(4) << " MB\n";
        out.flush();
    };
    step("start", nullptr);
    step("open", "mnuLoad");
    step("close", "mnuNew");
    step("open again", "mnuLoad");
    step("open over the open list", "mnuLoad");
    step("close", "mnuNew");
    out << "peak VmHWM " << statusMegabytes("VmHWM:") << " MB\n";
    return 0;
}
