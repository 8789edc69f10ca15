#include "app/cli/cli_command.h"
#include "core/create_list.h"
#include "core/path_batch.h"

#include <QDir>
#include <QTextStream>

namespace {

// The path batch from the arguments, in order, each as Add would enter it: absolute, with its
// trailing separator.
int runCreate(CliContext& context)
{
    if (context.args.isEmpty()) {
        QTextStream(stderr) << "usage: marrowquill-cli [--program-folder DIR] create PATH...\n";
        return kUsageError;
    }
    PathBatch& batch = context.host.pathBatch();
    for (const QString& argument : context.args) {
        if (argument.isEmpty()) {
            batch.add(argument); // stands for an empty entry, which the command refuses
            continue;
        }
        batch.add(PathBatchEntry(QDir::cleanPath(QDir::current().absoluteFilePath(argument))));
    }
    CreateList(context.state, context.host);
    PrintTable(context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"create", "PATH...", runCreate});

} // namespace
