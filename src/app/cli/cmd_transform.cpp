// transform OP [PARAM...] -- NAME...: one name transformation of the rename utility on each NAME.
#include "app/cli/cli_command.h"
#include "rename/name_transformations.h"

#include <QTextStream>

#include <functional>

namespace {

constexpr const char* kUsage = "OP [PARAM...] -- NAME...";

using Apply = std::function<QString(const QString& name, const QStringList& parameters)>;

// One transformation under the name typed for it. `apply` may index its parameters only below
// parameterCount, because RunTransform passes exactly that many.
struct Operation {
    const char* name;
    int parameterCount;
    Apply apply;
};

// The table is built once, on the first call, and lives until the program ends, so a pointer to
// one of its entries stays valid. A new operation also needs its name in the help text of Usage.
const std::vector<Operation>& Operations()
{
    static const std::vector<Operation> operations = {
        {"lower", 0, [](const QString& n, const QStringList&) { return LowerName(n); }},
        {"capitalise", 0, [](const QString& n, const QStringList&) { return CapitaliseWords(n); }},
        {"remove-string", 1, [](const QString& n, const QStringList& p) { return RemoveString(n, p[0]); }},
        {"strip-string", 1, [](const QString& n, const QStringList& p) { return StripString(n, p[0]); }},
        {"trim", 0, [](const QString& n, const QStringList&) { return TrimName(n); }},
        {"strip-digits", 0, [](const QString& n, const QStringList&) { return StripDigits(n); }},
        {"swap", 0, [](const QString& n, const QStringList&) { return SwapArtistTitle(n); }},
        {"replace-all", 2, [](const QString& n, const QStringList& p) { return ReplaceAll(n, p[0], p[1]); }},
        {"replace-once", 2,
         [](const QString& n, const QStringList& p) { return ReplaceOnce(n, p[0], p[1]); }},
        {"insert", 2,
         [](const QString& n, const QStringList& p) { return InsertText(n, p[0], p[1].toInt()); }},
        {"try-this-first", 0, [](const QString& n, const QStringList&) { return TryThisFirst(n); }},
    };
    return operations;
}

// Tells the problem, the usage line and the list of operations, and returns the usage status for
// the caller to pass on.
int Usage(const QString& problem)
{
    QTextStream err(stderr);
    err << "transform: " << problem << '\n';
    // The stream holds its text back, so the problem has to be flushed to come out before what
    // CliUsage writes.
    err.flush();
    CliUsage("transform", kUsage);
    err << "  OP: lower, capitalise, remove-string WORD, strip-string TEXT, trim, strip-digits, swap,\n"
           "      replace-all SEARCH REPLACEMENT, replace-once SEARCH REPLACEMENT, insert TEXT POSITION,\n"
           "      try-this-first\n";
    return kUsageError;
}

int RunTransform(CliContext& context)
{
    const QStringList& args = context.args;
    if (args.isEmpty())
        return Usage(QStringLiteral("no operation given"));
    // Stays null when no name matches; the comparison is exact, so "Trim" is unknown.
    const Operation* operation = nullptr;
    for (const Operation& candidate : Operations()) {
        if (args.first() == QLatin1String(candidate.name))
            operation = &candidate;
    }
    if (!operation)
        return Usage(QStringLiteral("unknown operation %1").arg(args.first()));

    // The separator stands right after the operation's own parameters, so "--" may be a parameter.
    const qsizetype separator = 1 + operation->parameterCount;
    // For "replace-all a b -- x" the separator is expected at 1 + 2 = 3 and the names start at 4.
    // For "remove-string -- -- x" it is expected at 2, so the first "--" is the word to remove.
    // The size is tested first, which keeps the access within the list.
    if (args.size() <= separator || args.at(separator) != QLatin1String("--"))
        return Usage(QStringLiteral("%1 takes %2 parameter(s) followed by --")
                         .arg(args.first())
                         .arg(operation->parameterCount));
    const QStringList parameters = args.mid(1, operation->parameterCount);
    // Checked here because the table's entry converts the position without looking at failure, and
    // toInt gives 0 for text that is no number. So "abc" is refused instead of inserting at 0.
    if (args.first() == QLatin1String("insert")) {
        bool number = false;
        const int position = parameters.at(1).toInt(&number);
        if (!number || position < 0)
            return Usage(QStringLiteral("POSITION must be a count of characters from 0"));
    }

    QTextStream out(stdout);
    // Each name gives one line, in the order of the arguments. Nothing after the separator prints
    // nothing and still ends with 0.
    for (const QString& name : args.mid(separator + 1))
        out << operation->apply(name, parameters) << '\n';
    return 0;
}

const CliRegistration registration({"transform", kUsage, RunTransform});

} // namespace
