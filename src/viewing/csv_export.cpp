/*
 * Writes the table as CSV, its lines made on several threads and put into the file in order.
 * ExportCsv asks for the path and loads the tags only when a tag column is wanted; WriteCsv writes
 * the header, cuts the rows into pieces and has CsvRows turn each piece into bytes. The pieces go
 * through a fixed ring of buffers, so the whole text is never held at once. An error while writing
 * is kept until the crew has finished, then thrown before the commit.
 */
#include "viewing/csv_export.h"

#include "core/command/host.h"
#include "core/files/buffered_save_file.h"
#include "core/memory/work_crew.h"
#include "core/table/catalogue_table.h"
#include "library/tag_cache.h"
#include "platform/failure.h"
#include "viewing/list_tags.h"

#include <algorithm>
#include <exception>

void AppendCsvField(QStringView text, QByteArray& out)
{
    const bool quoted = std::any_of(
        text.begin(), text.end(), [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; });
    if (!quoted) {
        out += text.toUtf8();
        return;
    }
    out += '"';
    // Doubling after the conversion is sound, since no byte of a longer UTF-8 sequence equals a
    // quote. The text a,"b" comes out as "a,""b""".
    out += text.toUtf8().replace("\"", "\"\"");
    out += '"';
}

QByteArray CsvField(const QString& text)
{
    QByteArray field;
    AppendCsvField(text, field);
    return field;
}

namespace {

// A row's line of the CSV, its cells as the table shows them.
class CsvRows {
public:
    // Holds references only, so the table, columns and tags must outlive it and stay unchanged
    // while lines are made. The pooled texts are fetched once; a row view carries indexes into
    // them.
    CsvRows(const CatalogueTable& table, const std::vector<ListColumn>& columns, const TagCache& tags)
        : table_(table), columns_(columns), directories_(table.pooledTexts(CatalogueTable::DirectoryColumn)),
          bitRates_(table.pooledTexts(CatalogueTable::BitRateColumn)),
          diskLabels_(table.pooledTexts(CatalogueTable::DiskLabelColumn)), tagColumns_(HasTagColumn(columns)),
          tags_(tags), rowFields_(table, tags)
    {
    }

    // The lines of rows first to last - 1; how many, separators left out.
    qint64 append(size_t first, size_t last, QByteArray& out) const
    {
        qint64 lines = 0;
        TagCache::Lookup lookup(tags_, EntryTextsFor(columns_)); // one a call: each on its own thread
        table_.forEachRowView(first, last, [&](const CatalogueTable::RowView& view) {
            // Leaves the callback for this row only; the walk goes on with the next.
            if (view.separator)
                return;
            const AudioFields* fields = tagColumns_ ? rowFields_.of(view, lookup) : nullptr;
            for (size_t c = 0; c < columns_.size(); ++c) {
                if (c > 0)
                    out += ',';
                switch (columns_[c]) {
                case ListColumn::Directory:
                    AppendCsvField(directories_[view.directory], out);
                    break;
                case ListColumn::Name:
                    AppendCsvField(*view.name, out);
                    break;
                case ListColumn::Size:
                    // Digits never need quoting, so the size skips the field check.
                    out += QByteArray::number(view.size);
                    break;
                case ListColumn::BitRate:
                    AppendCsvField(bitRates_[view.bitRate], out);
                    break;
                case ListColumn::Label:
                    AppendCsvField(diskLabels_[view.diskLabel], out);
                    break;
                default:
                    // Without tags the field stays empty, but its comma is already written, so the
                    // later columns keep their places.
                    if (fields)
                        AppendCsvField(AudioCell(*fields, columns_[c]), out);
                }
            }
            out += "\r\n";
            ++lines;
        });
        return lines;
    }

private:
    const CatalogueTable& table_;
    const std::vector<ListColumn>& columns_;
    const std::vector<QString>& directories_;
    const std::vector<QString>& bitRates_;
    const std::vector<QString>& diskLabels_;
    const bool tagColumns_;
    const TagCache& tags_;
    const TableRowFields rowFields_;
};

} // namespace

qint64 WriteCsv(const QString& path, const CatalogueTable& table, const std::vector<ListColumn>& columns,
                const TagCache& tags)
{
    BufferedSaveFile file(path);
    QByteArray line;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            line += ',';
        line += CsvField(ListColumnName(columns[c]));
    }
    line += "\r\n";
    file.write(line);

    // Pieces of rows made on several threads and written in order.
    constexpr size_t kPieceRows = 2048;
    const size_t rows = size_t(table.rowCount());
    // Rounded up: 5000 rows make 3 pieces, the last of 904 rows.
    const size_t pieces = (rows + kPieceRows - 1) / kPieceRows;
    const size_t threads = std::min<size_t>(pieces, MachineThreads());
    WorkCrew crew(threads > 1 ? int(threads) : 0);
    const CsvRows csv(table, columns, tags);
    // The alignment keeps neighbouring pieces, filled by different threads, off a shared 64-byte
    // cache line.
    struct alignas(64) Piece {
        QByteArray bytes;
        qint64 lines = 0;
    };
    // Two slots a thread let others work ahead while one piece waits its turn. With 3 threads
    // there are 6 slots, so piece 7 reuses the slot of piece 1 and must not start before that one
    // is written; runInOrder is given the ring's size for this.
    std::vector<Piece> made(2 * std::max<size_t>(threads, 1));
    qint64 written = 0;
    std::exception_ptr failed;
    crew.runInOrder(
        pieces, made.size(),
        [&](size_t piece) {
            Piece& p = made[piece % made.size()];
            // Empties the slot but keeps its memory for the next piece.
            p.bytes.resize(0);
            p.lines = csv.append(piece * kPieceRows, std::min(rows, (piece + 1) * kPieceRows), p.bytes);
        },
        [&](size_t piece) {
            // After a failed write the remaining pieces are passed over, so nothing is added
            // behind the gap.
            if (failed)
                return;
            const Piece& p = made[piece % made.size()];
            try {
                file.write(p.bytes);
                written += p.lines;
            } catch (...) {
                // Held here instead of thrown through the crew, and thrown again once runInOrder
                // has returned.
                failed = std::current_exception();
            }
        });
    if (failed)
        std::rethrow_exception(failed);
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
    // No path means no choice was made: the export ends without a message.
    if (path.isEmpty())
        return;
    BusyPointer busy(host);
    qint64 written = 0;
    try {
        // The tags are loaded as an argument, before WriteCsv opens the file, so a failure to read
        // them leaves the target untouched. It is told by the same message.
        written = WriteCsv(path, state.table, columns,
                           HasTagColumn(columns) ? LoadOpenListTags(state) : TagCache());
    } catch (const CommandFailure& failure) {
        host.message(title, QStringLiteral("The CSV file could not be written: ") + failure.message(),
                     Icon::Stop);
        return;
    }
    host.setStatus(QStringLiteral("Exported %1 rows to %2").arg(written).arg(path));
}
