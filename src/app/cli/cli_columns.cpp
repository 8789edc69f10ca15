/*
 * Turns a column choice among the arguments into a list of columns, and prints the open list's
 * table with it. Rows and status line go through the same byte writer, and one flush ends the
 * output.
 */
#include "app/cli/cli_columns.h"

#include "app/cli/printed_table.h"
#include "core/command/program_identity.h"
#include "platform/failure.h"
#include "platform/system_codec.h"
#include "viewing/list_tags.h"

#include <QTextStream>

#include <cstdio>

bool TakeColumnsOption(QStringList& args, std::vector<ListColumn>& columns)
{
    columns = RecordColumns();
    const qsizetype at = args.indexOf(QStringLiteral("--columns"));
    if (at < 0)
        return true;
    if (at + 1 >= args.size()) {
        QTextStream(stderr) << "marrowquill-cli: --columns needs a list of columns\n";
        return false;
    }
    QString unknown;
    const auto parsed = ParseColumnList(args.at(at + 1), unknown);
    if (!parsed) {
        QTextStream(stderr) << "marrowquill-cli: --columns: no column is named \"" << unknown << "\"\n";
        return false;
    }
    columns = *parsed;
    // Option and value go together, so the command counts only its own arguments; a second
    // --columns would stay in args.
    args.remove(at, 2);
    return true;
}

bool PrintTableColumns(CliContext& context, const std::vector<ListColumn>& columns)
{
    // Starts with an empty cache, so a table without tag columns prints without loading tags; only
    // a failed load leaves no value here.
    std::optional<TagCache> tags(std::in_place);
    if (HasTagColumn(columns))
        tags = LoadOpenListTagsOrTell(context.state, context.host, kProgramName);
    if (!tags)
        return false;
    const auto write = [](QByteArrayView bytes) {
        std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout);
    };
    PrintRows(context.state.table, columns, *tags, write);
    QByteArray status = "Status: ";
    AppendEncodedText(context.host.status, status);
    status += '\n';
    write(status);
    std::fflush(stdout);
    return true;
}
