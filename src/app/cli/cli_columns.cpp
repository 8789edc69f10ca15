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
    args.remove(at, 2);
    return true;
}

QString PrintedCell(const QString& text)
{
    QString printed;
    printed.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            printed += QLatin1String("\\t");
            break;
        case u'\r':
            printed += QLatin1String("\\r");
            break;
        case u'\n':
            printed += QLatin1String("\\n");
            break;
        case u'\\':
            printed += QLatin1String("\\\\");
            break;
        default:
            printed += c;
        }
    }
    return printed;
}

bool PrintTableColumns(CliContext& context, const std::vector<ListColumn>& columns)
{
    const bool tagColumns = HasTagColumn(columns);
    TagCache tags;
    try {
        if (tagColumns)
            tags = LoadOpenListTags(context.state);
    } catch (const CommandFailure& failure) {
        context.host.message(kProgramName,
                             QStringLiteral("The tags of the list cannot be read: ") + failure.message(),
                             Icon::Stop);
        return false;
    }
    const auto write = [](QByteArrayView bytes) {
        std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout);
    };
    PrintRows(context.state.table, columns, tags, write);
    QByteArray status = "Status: ";
    AppendEncodedText(context.host.status, status);
    status += '\n';
    write(status);
    std::fflush(stdout);
    return true;
}
