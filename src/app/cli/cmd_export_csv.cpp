#include "app/cli/cli_columns.h"
#include "app/cli/cli_open.h"
#include "platform/failure.h"
#include "viewing/csv_export.h"
#include "viewing/list_tags.h"

#include <QDir>

namespace {

constexpr const char* kUsage = "LIST FILE [--columns C,C,...]";

// The table as Open shows it, written as CSV to FILE.
int RunExportCsv(CliContext& context)
{
    std::vector<ListColumn> columns;
    if (!TakeColumnsOption(context.args, columns) || context.args.size() != 2)
        return CliUsage("export-csv", kUsage);
    // The five columns need no tags: a million files' tags take as long to read as the list.
    const bool tags = HasTagColumn(columns);
    context.state.wantsTags = tags;
    if (!OpenListArgument(context, context.args.at(0)))
        return CliExitStatus(context.host);
    try {
        WriteCsv(QDir::current().absoluteFilePath(context.args.at(1)), context.state.table, columns,
                 tags ? LoadOpenListTags(context.state) : TagCache());
    } catch (const CommandFailure& failure) {
        context.host.message(QStringLiteral("Export CSV"),
                             QStringLiteral("The CSV file could not be written: ") + failure.message(),
                             Icon::Stop);
    }
    return CliExitStatus(context.host);
}

const CliRegistration registration({"export-csv", kUsage, RunExportCsv});

} // namespace
