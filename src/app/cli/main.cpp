#include "app/cli/cli_command.h"
#include "app/cli/cli_volumes.h"
#include "core/failure.h"
#include "core/start_up.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

namespace {

std::vector<CliCommand>& registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

int usage()
{
    QTextStream err(stderr);
    err << "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] COMMAND [ARG...]\n";
    for (const CliCommand& command : CliCommands())
        err << "  " << command.name << ' ' << command.usage << '\n';
    return kUsageError;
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

Answer CliHost::message(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    QTextStream(stderr) << title << ": " << text << '\n';
    if (icon == Icon::Stop || icon == Icon::Exclamation)
        stopped = true;
    return ScriptedHost::message(title, text, icon, buttons);
}

namespace {

// Collects the table's text as UTF-8 and hands it to stdout in large pieces: a million rows
// written cell by cell through a text stream cost more than building the whole table.
class Utf8Out {
public:
    Utf8Out() { buffer_.reserve(kFlushAt + 4096); }
    ~Utf8Out() { flush(); }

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
            const QByteArray rest = text.mid(i).toUtf8();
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
            encoded.push_back(text.toStdString());
        return encoded;
    };
    const std::vector<std::string> directories = encodedPool(CatalogueTable::DirectoryColumn);
    const std::vector<std::string> bitRates = encodedPool(CatalogueTable::BitRateColumn);
    const std::vector<std::string> diskLabels = encodedPool(CatalogueTable::DiskLabelColumn);
    Utf8Out out;
    for (int row = 0; row < table.rowCount(); ++row) {
        const CatalogueTable::RowView view = table.rowView(row);
        if (!view.separator) {
            out.add(directories[view.directory]);
            out.add('\t');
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
    }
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
    QCoreApplication app(argc, argv);
    // The same per-user folder as the window's, when the program's own folder is not writable.
    QCoreApplication::setApplicationName(QStringLiteral("Marrowquill"));
    QStringList args = app.arguments().mid(1);

    QString programFolder;
    std::optional<VolumeTable> volumes;
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        if (args.first() == QLatin1String("--program-folder")) {
            programFolder = QFileInfo(args.at(1)).absoluteFilePath();
        } else if (args.first() == QLatin1String("--volumes")) {
            QString error;
            volumes.emplace();
            if (!ReadVolumeFile(args.at(1), *volumes, error)) {
                QTextStream(stderr) << "marrowquill-cli: --volumes " << args.at(1) << ": " << error << '\n';
                return kUsageError;
            }
        } else {
            break;
        }
        args = args.mid(2);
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
