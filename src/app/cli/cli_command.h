#pragma once

#include "app/cli/cli_host.h"
#include "core/command/app_state.h"
#include "core/files/list_lock.h"

#include <QStringList>

#include <optional>

struct CliContext {
    AppState& state;
    CliHost& host;
    QStringList args; // the command's own arguments
    // The list the command works on, held from its Open to the end of the run, so that no other
    // program changes it between the two.
    std::optional<ListHold> listHold;
};

// Prints the catalogue table in display order and then the status line, as the contract says.
void PrintTable(const AppState& state, const CliHost& host);
// Exit status of a command that ran: 1 when it stopped at a stop or exclamation message.
int CliExitStatus(const CliHost& host);

constexpr int kUsageError = 2;

struct CliCommand {
    const char* name;
    const char* usage; // the arguments after the command name
    int (*run)(CliContext&);
    // What the command answers the window's questions and boxes with, in the order it queues them.
    const char* answers = nullptr;
};

// The one usage printer: "usage: marrowquill-cli [OPTIONS] NAME USAGE" on standard error, and the
// usage error status.
int CliUsage(const char* name, const char* usage);

// Each command file registers itself with a static CliRegistration.
struct CliRegistration {
    explicit CliRegistration(CliCommand command);
};
const std::vector<CliCommand>& CliCommands();
