#include "app/cli/printed_table.h"

#include "core/memory/work_crew.h"
#include "core/table/catalogue_table.h"
#include "library/tag_cache.h"
#include "platform/system_codec.h"
#include "viewing/list_tags.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

bool IsEscaped(char16_t unit)
{
    return unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\\';
}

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

// The distinct texts of a column of few texts (bit rates, disk labels) as printed, each between
// `before` and `after`, encoded once; a list of many disks has thousands, encoded in parts, one
// buffer per part.
class PrintedPool {
public:
    PrintedPool(const std::vector<QString>& texts, const char* before, const char* after, WorkCrew& crew,
                size_t parts)
        : texts_(texts.size())
    {
        parts = std::clamp<size_t>(texts.size() / 1024, 1, parts);
        bytes_.resize(parts);
        crew.run(parts, [&](size_t part) {
            const size_t first = texts.size() * part / parts;
            const size_t last = texts.size() * (part + 1) / parts;
            // Built apart from its neighbours, which other threads are growing at the same time.
            QByteArray bytes;
            qsizetype most = 0; // pages reserved and never written cost nothing
            for (size_t i = first; i < last; ++i)
                most += 3 * texts[i].size() + 2 * 3;
            bytes.reserve(most);
            std::vector<qsizetype> starts;
            starts.reserve(last - first + 1);
            for (size_t i = first; i < last; ++i) {
                if (i + 8 < last) { // the texts lie scattered in memory
                    __builtin_prefetch(texts[i + 8].constData());
                    __builtin_prefetch(texts[i + 8].constData() + texts[i + 8].size());
                }
                starts.push_back(bytes.size());
                bytes.append(before);
                AppendPrintedCell(texts[i], bytes);
                bytes.append(after);
            }
            starts.push_back(bytes.size());
            bytes_[part] = std::move(bytes);
            for (size_t i = first; i < last; ++i)
                texts_[i] = QByteArrayView(bytes_[part].constData() + starts[i - first],
                                           starts[i + 1 - first] - starts[i - first]);
        });
    }
    QByteArrayView at(quint32 index) const { return texts_[index]; }

private:
    std::vector<QByteArray> bytes_;
    std::vector<QByteArrayView> texts_;
};

struct PrintedPools {
    PrintedPools(const CatalogueTable& table, WorkCrew& crew, size_t parts)
        : directories(table.pooledTexts(CatalogueTable::DirectoryColumn)),
          bitRates(table.pooledTexts(CatalogueTable::BitRateColumn), "\t", "\t", crew, parts),
          diskLabels(table.pooledTexts(CatalogueTable::DiskLabelColumn), "", "\n", crew, parts)
    {
    }
    // Encoded row by row: a pool of a hundred thousand encoded folders would raise the peak of a
    // command whose list is still in memory while it prints, and most of a folder is copied as is.
    const std::vector<QString>& directories;
    PrintedPool bitRates;   // with the TABs around it
    PrintedPool diskLabels; // with the line's end
};

char* Copy(char* to, QByteArrayView bytes)
{
    std::memcpy(to, bytes.data(), size_t(bytes.size()));
    return to + bytes.size();
}

// Writes into a byte array through a pointer, the array kept longer than what is written so far:
// a million rows would otherwise resize it several times each.
class PieceWriter {
public:
    explicit PieceWriter(QByteArray& out) : out_(out)
    {
        out_.resize(0);
        p_ = end_ = out_.data();
    }
    ~PieceWriter() { out_.resize(p_ - out_.constData()); }

    // Room for `size` bytes; the caller passes on where it stopped writing.
    char* room(qsizetype size)
    {
        if (end_ - p_ < size)
            grow(size);
        return p_;
    }
    void wrote(char* end) { p_ = end; }
    // Hands the byte array, holding what was written, to `append`.
    template <typename Append> void appendToArray(Append append)
    {
        out_.resize(p_ - out_.constData());
        append(out_);
        p_ = out_.data() + out_.size();
        end_ = p_;
    }

private:
    void grow(qsizetype size)
    {
        const qsizetype used = p_ - out_.constData();
        out_.resize(std::max(used + size, std::max<qsizetype>(out_.capacity(), 2 * used + 4096)));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    QByteArray& out_;
    char* p_;
    char* end_;
};

bool HasLane(quint64 word, quint64 unit)
{
    constexpr quint64 kOnes = 0x0001000100010001ULL;
    const quint64 x = word ^ (unit * kOnes);
    return ((x - kOnes) & ~x & 0x8000800080008000ULL) != 0;
}

// Copies the ASCII units at the start of `text` that need no escape, four at a time where it can:
// how many it copied.
qsizetype CopyPlainAscii(QStringView text, char* to)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 word;
        std::memcpy(&word, units + i, 8);
        if ((word & 0xFF80FF80FF80FF80ULL) != 0 || HasLane(word, u'\t') || HasLane(word, u'\n') ||
            HasLane(word, u'\r') || HasLane(word, u'\\'))
            break;
        to[i] = char(word);
        to[i + 1] = char(word >> 16);
        to[i + 2] = char(word >> 32);
        to[i + 3] = char(word >> 48);
    }
    for (; i < size && units[i] < 0x80 && !IsEscaped(units[i]); ++i)
        to[i] = char(units[i]);
    return i;
}

// Writes `text` as a cell at `p`, which has room for three bytes a unit and `after` bytes more;
// returns where the writing stopped, with room for `after` bytes.
char* AppendCellAt(QStringView text, char* p, qsizetype after, PieceWriter& out)
{
    const qsizetype plain = CopyPlainAscii(text, p);
    p += plain;
    if (plain == text.size())
        return p;
    // What precedes is ASCII, so the rest starts at a whole character and encodes alike.
    const QStringView rest = text.sliced(plain);
    if (std::none_of(rest.begin(), rest.end(), [](QChar c) { return IsEscaped(c.unicode()); }))
        if (char* end = EncodeWellFormed(rest, p))
            return end;
    out.wrote(p);
    out.appendToArray([&](QByteArray& bytes) { AppendPrintedCell(rest, bytes); });
    return out.room(after);
}

void AppendRow(const CatalogueTable::RowView& view, const PrintedPools& pools, PieceWriter& out)
{
    if (view.separator) {
        char* p = out.room(1);
        *p = '\n';
        out.wrote(p + 1);
        return;
    }
    constexpr qsizetype kSizeRoom = 24; // a TAB and the digits of any qint64
    const QStringView directory = pools.directories[view.directory];
    const QByteArrayView bitRate = pools.bitRates.at(view.bitRate);
    const QByteArrayView diskLabel = pools.diskLabels.at(view.diskLabel);
    const QStringView name = *view.name;
    const qsizetype rest = kSizeRoom + bitRate.size() + diskLabel.size();
    char* p = out.room(3 * (directory.size() + name.size()) + 1 + rest);
    p = AppendCellAt(directory, p, 3 * name.size() + 1 + rest, out);
    *p++ = '\t';
    p = AppendCellAt(name, p, rest, out);
    *p++ = '\t';
    p = std::to_chars(p, p + kSizeRoom, view.size).ptr;
    out.wrote(Copy(Copy(p, bitRate), diskLabel));
}

// A cell of text at the end of what is written, escaped and encoded.
void AppendText(QStringView text, PieceWriter& out)
{
    char* p = out.room(3 * text.size());
    out.wrote(AppendCellAt(text, p, 0, out));
}

void AppendNumber(qint64 number, PieceWriter& out)
{
    constexpr qsizetype kRoom = 20; // the digits of any qint64 and its sign
    char* p = out.room(kRoom);
    out.wrote(std::to_chars(p, p + kRoom, number).ptr);
}

void AppendBytes(QByteArrayView bytes, PieceWriter& out)
{
    out.wrote(Copy(out.room(bytes.size()), bytes));
}

void AppendChar(char c, PieceWriter& out)
{
    char* p = out.room(1);
    *p = c;
    out.wrote(p + 1);
}

// A tag column's cell as AudioCell gives it, without a text of its own.
void AppendAudioCell(const AudioFields* fields, ListColumn column, PieceWriter& out)
{
    if (!fields || !fields->readable)
        return;
    const auto part = [&](int number, int total) {
        if (number <= 0 && total <= 0)
            return;
        AppendNumber(number, out);
        if (total > 0) {
            AppendChar('/', out);
            AppendNumber(total, out);
        }
    };
    if (const QString* text = AudioText(*fields, column))
        return AppendText(*text, out);
    switch (column) {
    case ListColumn::Track:
        return part(fields->track, fields->trackTotal);
    case ListColumn::Disc:
        return part(fields->disc, fields->discTotal);
    default:
        if (const std::optional<qint64> number = AudioNumber(*fields, column))
            AppendNumber(*number, out);
    }
}

} // namespace

void AppendPrintedCell(QStringView text, QByteArray& out)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return IsEscaped(c.unicode()); }))
        AppendEncodedText(EscapedCell(text), out);
    else
        AppendEncodedText(text, out);
}

void PrintRows(const CatalogueTable& table, const std::function<void(QByteArrayView)>& write,
               PrintPieces pieces)
{
    const size_t rows = size_t(table.rowCount());
    if (rows == 0)
        return;
    const size_t pieceRows = std::max<size_t>(pieces.rows, 1);
    const size_t count = (rows + pieceRows - 1) / pieceRows;
    const int machine = int(MachineThreads());
    const size_t threads = std::min(count, size_t(pieces.threads > 0 ? pieces.threads : machine));
    // The calling thread writes the pieces out while the helpers format the ones after them.
    WorkCrew crew(threads > 1 ? int(threads) : 0);
    const PrintedPools pools(table, crew, threads);
    // Reused from piece to piece; each on a cache line of its own, since each thread resizes its own.
    struct alignas(64) Buffer {
        QByteArray bytes;
    };
    std::vector<Buffer> buffers(2 * threads);
    crew.runInOrder(
        count, buffers.size(),
        [&](size_t piece) {
            PieceWriter out(buffers[piece % buffers.size()].bytes);
            table.forEachRowView(piece * pieceRows, (piece + 1) * pieceRows,
                                 [&](const CatalogueTable::RowView& view) { AppendRow(view, pools, out); });
        },
        [&](size_t piece) { write(buffers[piece % buffers.size()].bytes); });
}

void PrintRows(const CatalogueTable& table, const std::vector<ListColumn>& columns, const TagCache& tags,
               const std::function<void(QByteArrayView)>& write, PrintPieces pieces)
{
    const size_t rows = size_t(table.rowCount());
    if (rows == 0)
        return;
    const size_t pieceRows = std::max<size_t>(pieces.rows, 1);
    const size_t count = (rows + pieceRows - 1) / pieceRows;
    // Rows with tag columns wait on memory for their files' fields: then every core prints.
    const unsigned machine = HasTagColumn(columns) ? MachineThreads(kEveryThread) : MachineThreads();
    const size_t threads = std::min(count, size_t(pieces.threads > 0 ? pieces.threads : int(machine)));
    WorkCrew crew(threads > 1 ? int(threads) : 0);
    const std::vector<QString>& directories = table.pooledTexts(CatalogueTable::DirectoryColumn);
    const PrintedPool bitRates(table.pooledTexts(CatalogueTable::BitRateColumn), "", "", crew, threads);
    const PrintedPool diskLabels(table.pooledTexts(CatalogueTable::DiskLabelColumn), "", "", crew, threads);
    const bool tagColumns = HasTagColumn(columns);
    const TableRowFields rowFields(table, tags);
    struct alignas(64) Buffer {
        QByteArray bytes;
    };
    std::vector<Buffer> buffers(2 * threads);
    const auto appendRow = [&](const CatalogueTable::RowView& view, TagCache::Lookup& lookup,
                               PieceWriter& out) {
        if (view.separator)
            return AppendChar('\n', out);
        const AudioFields* fields = tagColumns ? rowFields.of(view, lookup) : nullptr;
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                AppendChar('\t', out);
            switch (columns[c]) {
            case ListColumn::Directory:
                AppendText(directories[view.directory], out);
                break;
            case ListColumn::Name:
                AppendText(*view.name, out);
                break;
            case ListColumn::Size:
                AppendNumber(view.size, out);
                break;
            case ListColumn::BitRate:
                AppendBytes(bitRates.at(view.bitRate), out);
                break;
            case ListColumn::Label:
                AppendBytes(diskLabels.at(view.diskLabel), out);
                break;
            default:
                AppendAudioCell(fields, columns[c], out);
            }
        }
        AppendChar('\n', out);
    };
    crew.runInOrder(
        count, buffers.size(),
        [&](size_t piece) {
            PieceWriter out(buffers[piece % buffers.size()].bytes);
            TagCache::Lookup lookup(tags, EntryTextsFor(columns)); // one a piece: each on its own thread
            table.forEachRowView(piece * pieceRows, (piece + 1) * pieceRows,
                                 [&](const CatalogueTable::RowView& view) { appendRow(view, lookup, out); });
        },
        [&](size_t piece) { write(buffers[piece % buffers.size()].bytes); });
}
