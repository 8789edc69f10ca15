#include "app/cli/cli_open.h"

#include "viewing/open_list.h"

#include <QFileInfo>
#include <QTextStream>

bool OpenListArgument(CliContext& context, const QString& listPath, OpenedTable opened)
{
    context.host.fileNames.push_back(QFileInfo(listPath).absoluteFilePath());
    QString failure;
    if (TryOpenList(context.state, context.host, &failure, opened))
        return true;
    if (!context.host.stopped) {
        // The GUI ends such a failure silently; a script must still learn that nothing opened.
        QTextStream(stderr) << "Marrowquill: " << failure << '\n';
        context.host.stopped = true;
    }
    return false;
}

int CliUsage(const char* name, const char* usage)
{
    QTextStream(stderr) << "usage: marrowquill-cli [--program-folder DIR] " << name << ' ' << usage << '\n';
    return kUsageError;
}
