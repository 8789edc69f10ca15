#include "core/list/list_lines.h"

#include "core/list/list_text.h"
#include "core/memory/work_crew.h"
#include "core/text/case_order.h"
#include "core/text/folded_order.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

const QString kFiveBlanks = QStringLiteral("     ");

inline bool IsControl(QChar c)
{
    return c.unicode() < 0x20;
}

// Writes the file line into `line`, whose allocation is reused when it is large enough. The size
// is written as digits in place: a million lines would otherwise format a million texts.
void composeFileLine(QString& line, const CatalogueRecord& record, const Settings& settings)
{
    const bool path = settings.includePath == 1;
    const bool size = settings.includeSize == 1;
    const bool bitRate = settings.includeBitRate != 0;
    char digits[24];
    const qsizetype digitCount =
        size ? qsizetype(std::to_chars(digits, digits + sizeof digits, record.Size).ptr - digits) : 0;
    const qsizetype length = (path ? record.Directory.size() : 0) + record.FileName.size() +
                             (size ? kFiveBlanks.size() + digitCount : 0) +
                             (bitRate ? kFiveBlanks.size() + record.BitRate.size() : 0);
    line.reserve(length); // exactly: resizing alone may leave room to grow in every line
    line.resize(length);
    QChar* out = line.data();
    const auto put = [&out](const QString& text) {
        std::copy(text.cbegin(), text.cend(), out);
        out += text.size();
    };
    const auto putName = [&out](const QString& name) {
        for (const QChar c : name)
            *out++ = IsControl(c) ? QChar(u'?') : c;
    };
    if (path)
        putName(record.Directory);
    putName(record.FileName);
    if (size) {
        put(kFiveBlanks);
        for (qsizetype i = 0; i < digitCount; ++i)
            *out++ = QLatin1Char(digits[i]);
    }
    if (bitRate) {
        put(kFiveBlanks);
        put(record.BitRate);
    }
}

bool lessCaseIgnored(const QString& a, const QString& b)
{
    return CompareCaseIgnored(a, b) < 0;
}

// Few lines (a folder's block) sort directly; many go through the program's sort keys, which
// compare faster and sort on several threads. Both give the same order.
void sortCaseIgnored(QStringList::iterator begin, QStringList::iterator end)
{
    const size_t count = size_t(end - begin);
    if (count < 256) {
        std::stable_sort(begin, end, lessCaseIgnored);
        return;
    }
    FoldedKeys keys;
    size_t bytes = 0;
    for (auto line = begin; line != end; ++line)
        bytes += FoldedBytesBound(*line);
    keys.reserve(count, bytes);
    for (auto line = begin; line != end; ++line)
        keys.add(*line);
    QStringList sorted;
    sorted.reserve(qsizetype(count));
    for (int position : keys.order(false))
        sorted.append(std::move(begin[position]));
    std::move(sorted.begin(), sorted.end(), begin);
}

bool endsInsidePair(const QString& text)
{
    return !text.isEmpty() && text.back().isHighSurrogate();
}

// The sort key of every record's file line, built from its pieces: the records of one folder share
// their directory text, which is folded once for all of them instead of once per line.
void addLineKeys(FoldedKeys& keys, const RecordTable& records, const Settings& settings)
{
    const bool path = settings.includePath == 1;
    const bool size = settings.includeSize == 1;
    const bool bitRate = settings.includeBitRate != 0;
    QString directory;
    std::string foldedDirectory;
    QString line;
    for (const CatalogueRecord& record : records) {
        if (endsInsidePair(record.Directory) || endsInsidePair(record.FileName)) {
            composeFileLine(line, record, settings);
            keys.add(line);
            continue;
        }
        keys.startKey();
        if (path) {
            const bool shared = record.Directory.constData() == directory.constData() &&
                                record.Directory.size() == directory.size();
            if (!shared && record.Directory != directory) {
                directory = record.Directory;
                foldedDirectory.clear();
                AppendFolded(foldedDirectory, WrittenName(directory));
            }
            keys.appendBytes(foldedDirectory.data(), foldedDirectory.size());
        }
        keys.appendFolded(WrittenName(record.FileName));
        if (size) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, record.Size).ptr;
            keys.appendBytes("     ", 5);
            keys.appendBytes(digits, size_t(end - digits));
        }
        if (bitRate) {
            keys.appendBytes("     ", 5);
            keys.appendFolded(record.BitRate);
        }
    }
}

// The bytes the keys of addLineKeys take, at most (but for the rare longer foldings).
size_t lineKeyBytes(const RecordTable& records)
{
    constexpr size_t kSizeAndBitRateGaps = 5 + 20 + 5; // "     " and the digits, "     " before the rate
    size_t bytes = 0;
    const QChar* directory = nullptr;
    size_t directoryBytes = 0;
    for (const CatalogueRecord& record : records) {
        if (record.Directory.constData() != directory) { // the records of a folder share its text
            directory = record.Directory.constData();
            directoryBytes = FoldedBytesBound(record.Directory);
        }
        bytes += directoryBytes + FoldedBytesBound(record.FileName) + FoldedBytesBound(record.BitRate) +
                 kSizeAndBitRateGaps;
    }
    return bytes;
}

// The long time format less its time-zone field, which a general date does not show.
QString longTimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('t'))
                ++i;
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            continue;
        }
        result.append(c);
    }
    return result.trimmed();
}

void appendLines(ListLineBuffer& buffer, const QStringList& lines)
{
    for (const QString& line : lines)
        buffer.append(line);
}

void appendSummary(ListLineBuffer& lines, const RecordTable& records, const Settings& settings,
                   const ListFrame& frame)
{
    if (settings.summary != 1)
        return;
    lines.append(QString());
    lines.append(SeparatorLine());
    lines.append(SummaryLine(qint64(records.size()), TotalSize(records), frame.verb, frame.createdOn));
}

void appendFooter(ListLineBuffer& lines, const Settings& settings, const ListFrame& frame)
{
    if (settings.headerAndFooter == 1)
        appendLines(lines, frame.footer);
}

// The encoded bytes the file lines of the records take, near enough to size the buffer once.
qsizetype fileLineBytes(const RecordTable& records)
{
    qsizetype bytes = 0;
    for (const CatalogueRecord& record : records)
        bytes += record.Directory.size() + record.FileName.size() + record.BitRate.size() + 20;
    return bytes;
}

// The file lines of the records in `order`. A million lines take a third of a rebuild to compose,
// so large lists are composed on several threads, a few pieces at a time, each piece into a buffer
// of its own that is joined to the lines in order before the next round: the pieces never hold
// more than a few thousand lines beside the list.
void appendFileLines(ListLineBuffer& lines, const RecordTable& records, const std::vector<int>& order,
                     const Settings& settings)
{
    constexpr size_t kPiece = 8192;
    const size_t threads = MachineThreads(4);
    const auto compose = [&](ListLineBuffer& piece, size_t begin) {
        const size_t end = std::min(order.size(), begin + kPiece);
        QString line;
        for (size_t i = begin; i < end; ++i) {
            composeFileLine(line, records[size_t(order[i])], settings);
            piece.append(line);
        }
    };
    if (threads == 1 || order.size() <= kPiece) {
        compose(lines, 0);
        return;
    }
    WorkCrew crew(int(threads) - 1);
    for (size_t first = 0; first < order.size(); first += threads * kPiece) {
        const size_t count = std::min(threads, (order.size() - first + kPiece - 1) / kPiece);
        std::vector<ListLineBuffer> pieces(count);
        crew.run(count, [&](size_t k) { compose(pieces[k], first + k * kPiece); });
        for (const ListLineBuffer& piece : pieces)
            lines.append(piece);
    }
}

} // namespace

QString WrittenName(const QString& name)
{
    if (std::none_of(name.cbegin(), name.cend(), IsControl))
        return name;
    QString written = name;
    std::replace_if(written.begin(), written.end(), IsControl, QChar(u'?'));
    return written;
}

QString ComposeFileLine(const CatalogueRecord& record, const Settings& settings)
{
    QString line;
    composeFileLine(line, record, settings);
    return line;
}

QString FileLineNameText(const CatalogueRecord& record, const Settings& settings)
{
    Settings nameOnly = settings;
    nameOnly.includeSize = 0;
    nameOnly.includeBitRate = 0;
    return ComposeFileLine(record, nameOnly);
}

QString SeparatorLine()
{
    return QString(73, QLatin1Char('='));
}

QString SummaryLine(qint64 count, qint64 bytes, const QString& verb, const QDateTime& when)
{
    return QStringLiteral("Total: %1 files, %2 MB.  List %3 on %4")
        .arg(count)
        .arg(MegabyteText(bytes), verb, GeneralDateText(when));
}

QString EditedSummaryLine(qint64 count, qint64 bytes, const QDateTime& when)
{
    return QStringLiteral("Total: %1 files, %2 MB. List updated on %3")
        .arg(count)
        .arg(MegabyteText(bytes), GeneralDateText(when));
}

QString GeneralDateText(const QDateTime& when)
{
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), longTimeFormatWithoutZone(locale));
}

void SortCaseIgnored(QStringList& lines)
{
    sortCaseIgnored(lines.begin(), lines.end());
}

ListLineBuffer SingleListText(const RecordTable& records, const Settings& settings, const ListFrame& frame)
{
    // The records are ordered by the keys of their lines first and the lines made afterwards, so a
    // large list never holds its lines and their sort keys at once.
    FoldedKeys keys;
    keys.reserve(records.size(), lineKeyBytes(records));
    addLineKeys(keys, records, settings);
    const std::vector<int> order = keys.order(false);
    keys = FoldedKeys();

    ListLineBuffer lines;
    lines.reserve(qsizetype(records.size()) + frame.header.size() + frame.footer.size() + 3,
                  fileLineBytes(records));
    if (settings.headerAndFooter == 1)
        appendLines(lines, frame.header);
    appendFileLines(lines, records, order, settings);
    appendSummary(lines, records, settings, frame);
    appendFooter(lines, settings, frame);
    return lines;
}

ListLineBuffer ByFolderListText(const RecordTable& records, const Settings& settings, const ListFrame& frame)
{
    // A folder adds its name, a separator and a blank line to its records' lines.
    qsizetype folders = 0;
    for (size_t i = 0; i < records.size(); ++i)
        folders += i == 0 || records[i - 1].Directory != records[i].Directory;
    ListLineBuffer lines;
    lines.reserve(qsizetype(records.size()) + 3 * folders + frame.header.size() + frame.footer.size() + 3,
                  fileLineBytes(records));
    if (settings.headerAndFooter == 1) {
        for (const QString& line : frame.header)
            if (!line.isEmpty())
                lines.append(line);
    }

    // A block ends where the next record's directory differs (exact comparison).
    QStringList block;
    for (size_t i = 0; i < records.size(); ++i) {
        const QString& directory = records[i].Directory;
        if (i == 0 || records[i - 1].Directory != directory) {
            if (i > 0)
                lines.append(QString());
            lines.append(WrittenName(directory));
            lines.append(SeparatorLine());
        }
        block.append(ComposeFileLine(records[i], settings));
        if (i + 1 == records.size() || records[i + 1].Directory != directory) {
            sortCaseIgnored(block.begin(), block.end());
            appendLines(lines, block);
            block.clear();
        }
    }
    appendSummary(lines, records, settings, frame);
    appendFooter(lines, settings, frame);
    return lines;
}
