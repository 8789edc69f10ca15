#include "app/cli/cli_command.h"
#include "app/cli/cli_volumes.h"
#include "core/failure.h"
#include "core/program_version.h"
#include "core/start_up.h"
#include "platform/freed_memory.h"
#include "platform/program_folder.h"
#include "platform/system_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

std::vector<CliCommand>& registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

void printUsage(FILE* stream)
{
    QTextStream out(stream);
    out << "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] COMMAND [ARG...]\n";
    for (const CliCommand& command : CliCommands())
        out << "  " << command.name << ' ' << command.usage << '\n';
}

int usage()
{
    printUsage(stderr);
    return kUsageError;
}

// --help and --version stand alone; -1 when the arguments are something else.
int answerHelpOrVersion(const QStringList& args)
{
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
        printUsage(stdout);
        QTextStream(stdout) << "Manual: man marrowquill-cli\n";
        return 0;
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        QTextStream(stdout) << "marrowquill-cli " << ProgramVersion() << '\n';
        return 0;
    }
    return -1;
}

} // namespace

CliRegistration::CliRegistration(CliCommand command)
{
    registry().push_back(command);
}

const std::vector<CliCommand>& CliCommands()
{
    return registry();
}

namespace {

// A cell as the table prints it: TAB, CR, LF and backslash written as \t, \r, \n and \\, so that
// every row is one line of five cells.
QString EscapedCell(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            escaped += QLatin1String("\\t");
            break;
        case u'\r':
            escaped += QLatin1String("\\r");
            break;
        case u'\n':
            escaped += QLatin1String("\\n");
            break;
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool NeedsEscape(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n' || c == u'\\'; });
}

// The bytes of a cell in the system code page, escaped.
std::string CellBytes(QStringView text)
{
    const QByteArray bytes = EncodeText(NeedsEscape(text) ? EscapedCell(text) : text.toString());
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// Collects the table's text in the system code page and hands it to stdout in large pieces: a
// million rows written cell by cell through a text stream cost more than building the whole table.
class TableOut {
public:
    TableOut() { buffer_.reserve(kFlushAt + 4096); }
    ~TableOut() { flush(); }

    void add(char c)
    {
        buffer_.push_back(c);
        if (buffer_.size() >= kFlushAt)
            flush();
    }
    void add(const char* bytes, size_t length) { buffer_.append(bytes, length); }
    void add(const std::string& bytes) { buffer_.append(bytes); }
    void add(QStringView text)
    {
        const char16_t* units = text.utf16();
        qsizetype i = 0;
        while (i < text.size() && units[i] < 0x80)
            ++i;
        const size_t ascii = buffer_.size();
        buffer_.resize(ascii + size_t(i));
        for (qsizetype k = 0; k < i; ++k)
            buffer_[ascii + size_t(k)] = char(units[k]);
        if (i < text.size()) {
            // What precedes is ASCII, so the rest starts no later than a whole character.
            const QByteArray rest = EncodeText(text.mid(i).toString());
            buffer_.append(rest.constData(), size_t(rest.size()));
        }
    }
    void flush()
    {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        std::fflush(stdout);
        buffer_.clear();
    }

private:
    static constexpr size_t kFlushAt = 1 << 20;
    std::string buffer_;
};

} // namespace

void PrintTable(const CliHost& host)
{
    auto& table = const_cast<CliHost&>(host).table();
    // The repeating texts are encoded once each; rows in Name order visit the folders at random.
    const auto encodedPool = [&](int column) {
        std::vector<std::string> encoded;
        for (const QString& text : table.pooledTexts(column))
            encoded.push_back(CellBytes(text));
        return encoded;
    };
    const std::vector<std::string> directories = encodedPool(CatalogueTable::DirectoryColumn);
    const std::vector<std::string> bitRates = encodedPool(CatalogueTable::BitRateColumn);
    const std::vector<std::string> diskLabels = encodedPool(CatalogueTable::DiskLabelColumn);
    TableOut out;
    table.forEachRowView([&](const CatalogueTable::RowView& view) {
        if (!view.separator) {
            out.add(directories[view.directory]);
            out.add('\t');
            if (NeedsEscape(*view.name))
                out.add(CellBytes(*view.name));
            else
                out.add(*view.name);
            out.add('\t');
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, view.size).ptr;
            out.add(digits, size_t(end - digits));
            out.add('\t');
            out.add(bitRates[view.bitRate]);
            out.add('\t');
            out.add(diskLabels[view.diskLabel]);
        }
        out.add('\n');
    });
    out.add(u"Status: ");
    out.add(host.status);
    out.add('\n');
}

int CliExitStatus(const CliHost& host)
{
    return host.stopped ? 1 : 0;
}

int main(int argc, char** argv)
{
    ReturnLargeBlocksWhenFreed();
    QCoreApplication app(argc, argv);
    // The same per-user folder as the window's, for an installed program or an unwritable folder.
    QCoreApplication::setApplicationName(QStringLiteral("Marrowquill"));
    // Arguments in the system codec, as file names are: a path's stray bytes name its file.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(DecodeText(argv[i], qsizetype(std::strlen(argv[i]))));
    if (const int status = answerHelpOrVersion(args); status >= 0)
        return status;

    // The options before the command, in any order, each with its value.
    QString programFolder;
    std::optional<VolumeTable> volumes;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return usage();
        const QString value = args.takeFirst();
        if (option == QLatin1String("--program-folder")) {
            programFolder = QFileInfo(value).absoluteFilePath();
        } else if (option == QLatin1String("--volumes")) {
            QString error;
            volumes.emplace();
            if (!ReadVolumeFile(value, *volumes, error)) {
                QTextStream(stderr) << "marrowquill-cli: --volumes " << value << ": " << error << '\n';
                return kUsageError;
            }
        } else {
            return usage();
        }
    }
    if (args.isEmpty())
        return usage();

    const QString name = args.takeFirst();
    for (const CliCommand& command : CliCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        AppState state;
        state.programFolder = programFolder.isEmpty() ? DefaultProgramFolder() : programFolder;
        if (volumes)
            state.volumes = [table = *volumes] { return table; };
        QDir().mkpath(state.programFolder);
        try {
            StartUp(state);
        } catch (const CommandFailure& failure) {
            QTextStream(stderr) << "Marrowquill: " << failure.message() << '\n';
            return 1;
        }
        CliHost host;
        CliContext context{state, host, args};
        return command.run(context);
    }
    return usage();
}
