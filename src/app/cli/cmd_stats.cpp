/*
 * Counts the files and bytes of a list by disk, format and year and prints them as three headed
 * blocks. The list is opened with tags wanted, the tags are loaded, and the records and tags
 * together give the statistics. The output is gathered in one byte array and written at the end.
 */
#include "app/cli/cli_columns.h"
#include "app/cli/cli_open.h"
#include "app/cli/printed_table.h"
#include "platform/failure.h"
#include "platform/system_codec.h"
#include "viewing/list_statistics.h"
#include "viewing/list_tags.h"

#include <cstdio>

namespace {

constexpr const char* kUsage = "LIST";

// A block is its name in brackets, then one line a row, such as "Rock", 12 and 3400 with TABs
// between. A block without rows still prints its heading.
void PrintBlock(QByteArray& out, const char* name, const std::vector<StatisticsRow>& rows)
{
    out += '[';
    out += name;
    out += "]\n";
    for (const StatisticsRow& row : rows) {
        AppendPrintedCell(row.key, out);
        out += '\t' + QByteArray::number(row.files) + '\t' + QByteArray::number(row.bytes) + '\n';
    }
}

// Files and bytes per disk, per format and per year, in three blocks.
int RunStats(CliContext& context)
{
    if (context.args.size() != 1)
        return CliUsage("stats", kUsage);
    context.state.wantsTags = true;
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::Empty))
        return CliExitStatus(context.host);
    const std::optional<TagCache> tags =
        LoadOpenListTagsOrTell(context.state, context.host, QStringLiteral("Statistics"));
    // No tags means no statistics: the command ends with 1 whatever the host's state.
    if (!tags)
        return 1;
    const ListStatistics statistics = ComputeStatistics(context.state.records, *tags);
    QByteArray out;
    PrintBlock(out, "disks", statistics.disks);
    PrintBlock(out, "formats", statistics.formats);
    PrintBlock(out, "years", statistics.years);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"stats", kUsage, RunStats});

} // namespace
