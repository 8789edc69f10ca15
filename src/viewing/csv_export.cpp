#include "viewing/csv_export.h"

#include "core/command/host.h"
#include "core/files/buffered_save_file.h"
#include "core/table/catalogue_table.h"
#include "library/tag_cache.h"
#include "platform/failure.h"
#include "viewing/list_tags.h"

QByteArray CsvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

qint64 WriteCsv(const QString& path, const CatalogueTable& table, const std::vector<ListColumn>& columns,
                const TagCache& tags)
{
    qint64 written = 0;
    BufferedSaveFile file(path);
    QByteArray line;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            line += ',';
        line += CsvField(ListColumnName(columns[c]));
    }
    line += "\r\n";
    file.write(line);
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.isSeparator(row))
            continue;
        line.clear();
        const AudioFields* fields = RowFields(table, row, tags);
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                line += ',';
            line += CsvField(ShownCell(table, row, columns[c], fields));
        }
        line += "\r\n";
        file.write(line);
        ++written;
    }
    file.commit();
    return written;
}

void ExportCsv(AppState& state, Host& host, const std::vector<ListColumn>& columns)
{
    const QString title = QStringLiteral("Export CSV");
    if (state.table.rowCount() == 0) {
        host.message(title, QStringLiteral("The table is empty: there is nothing to export."),
                     Icon::Exclamation);
        return;
    }
    const QString path =
        host.saveFileName(title, QStringLiteral("CSV files (*.csv)"), QStringLiteral("list.csv"));
    if (path.isEmpty())
        return;
    BusyPointer busy(host);
    qint64 written = 0;
    try {
        written = WriteCsv(path, state.table, columns, LoadOpenListTags(state));
    } catch (const CommandFailure& failure) {
        host.message(title, QStringLiteral("The CSV file could not be written: ") + failure.message(),
                     Icon::Stop);
        return;
    }
    host.setStatus(QStringLiteral("Exported %1 rows to %2").arg(written).arg(path));
}
