#include "app/cli/cli_command.h"
#include "building/create_list.h"
#include "core/command/path_batch.h"
#include "platform/drive_paths.h"

#include <QDir>

namespace {

// The path batch from the arguments, in order, each as Add would enter it: absolute, with its
// trailing separator. No argument is an empty batch, which the command refuses with its message.
int runCreate(CliContext& context)
{
    PathBatch& batch = context.state.pathBatch;
    for (const QString& argument : context.args) {
        if (argument.isEmpty()) {
            batch.add(argument); // stands for an empty entry, which the command refuses
            continue;
        }
        batch.add(PathBatchEntry(AbsoluteFromCurrentFolder(argument)));
    }
    CreateList(context.state, context.host);
    PrintTable(context.state, context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"create", "[PATH...]", runCreate,
                                    "the path batch: each PATH, in order, as Add enters it"});

} // namespace
