#include "app/cli/cli_command.h"
#include "core/scan/bit_rate.h"
#include "platform/failure.h"

#include <QTextStream>

namespace {

constexpr const char* kUsage = "FILE...";

// The bit-rate text, a TAB and the path, one line per file; a file that cannot be read gets a
// line on standard error and the others are still probed.
int RunProbe(CliContext& context)
{
    if (context.args.isEmpty())
        return CliUsage("probe", kUsage);
    QTextStream out(stdout);
    for (const QString& path : context.args) {
        try {
            const QString text = GetBitRate(path);
            out << text << '\t' << path << '\n';
        } catch (const CommandFailure& failure) {
            out.flush();
            context.host.message(QStringLiteral("Probe"), failure.message(), Icon::Stop);
        }
    }
    return CliExitStatus(context.host);
}

const CliRegistration registration({"probe", kUsage, RunProbe});

} // namespace
