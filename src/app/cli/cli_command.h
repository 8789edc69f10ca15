#pragma once

#include "core/app_state.h"
#include "core/scripted_host.h"

#include <QStringList>

// The host of the command-line front: message boxes become lines on standard error, prompts are
// answered from the command's arguments (queued before the command runs).
class CliHost : public ScriptedHost {
public:
    Answer message(const QString& title, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override;
    void setStatus(const QString& text) override { status = text; }
    void yield() override {}

    // True once a message with a stop or exclamation icon was shown.
    bool stopped = false;
};

struct CliContext {
    AppState& state;
    CliHost& host;
    QStringList args; // the command's own arguments
};

// Prints the catalogue table in display order and then the status line, as the contract says.
void PrintTable(const CliHost& host);
// Exit status of a command that ran: 1 when it stopped at a stop or exclamation message.
int CliExitStatus(const CliHost& host);

constexpr int kUsageError = 2;

struct CliCommand {
    const char* name;
    const char* usage; // the arguments after the command name
    int (*run)(CliContext&);
};

// Each command file registers itself with a static CliRegistration.
struct CliRegistration {
    explicit CliRegistration(CliCommand command);
};
const std::vector<CliCommand>& CliCommands();
