/*
 * Prints the table and then the host's status line to standard output, and gives exit status 1
 * when the host was stopped, 0 otherwise.
 */
#include "app/cli/cli_command.h"
#include "app/cli/printed_table.h"
#include "platform/system_codec.h"

#include <cstdio>

namespace {

void WriteOut(QByteArrayView bytes)
{
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout);
    // Flushing each piece keeps it in order with whatever else writes to standard output by
    // another buffer.
    std::fflush(stdout);
}

} // namespace

void PrintTable(const AppState& state, const CliHost& host)
{
    PrintRows(state.table, WriteOut);
    QByteArray status = "Status: ";
    AppendEncodedText(host.status, status);
    status.append('\n');
    WriteOut(status);
}

int CliExitStatus(const CliHost& host)
{
    return host.stopped ? 1 : 0;
}
