/*
 * Turns the record table into the text lines of a list. Both builders add the header, the file
 * lines, the summary and the footer in that order; the frame supplies header, footer and creation
 * date, and the settings switch the parts on. One builder sorts the file lines as a whole, the
 * other starts a block at each change of directory and sorts inside it. The sorts compare finished
 * lines, so a path at the front of a line takes part in the order.
 */
#include "core/list_lines.h"

#include "core/list_text.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString kFiveBlanks = QStringLiteral("     ");

// The sort is stable: lines that differ only in case keep the order of their records.
void sortCaseIgnored(QStringList::iterator begin, QStringList::iterator end)
{
    std::stable_sort(
        begin, end, [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// The long time format less its time-zone field, which a general date does not show.
QString longTimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Quoted text is literal, so a t inside it stays; a doubled quote flips the flag twice and
        // changes nothing.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('t'))
                ++i;
            // The blanks before the zone go with it: "HH:mm:ss t" becomes "HH:mm:ss".
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            continue;
        }
        result.append(c);
    }
    return result.trimmed();
}

void appendSummary(QStringList& lines, const RecordTable& records, const Settings& settings,
                   const ListFrame& frame)
{
    if (settings.summary != 1)
        return;
    lines.append(QString());
    lines.append(SeparatorLine());
    lines.append(SummaryLine(qint64(records.size()), TotalSize(records), frame.createdOn));
}

void appendFooter(QStringList& lines, const Settings& settings, const ListFrame& frame)
{
    if (settings.headerAndFooter == 1)
        lines.append(frame.footer);
}

} // namespace

QString ComposeFileLine(const CatalogueRecord& record, const Settings& settings)
{
    QString line;
    if (settings.includePath == 1)
        line += record.Directory;
    line += record.FileName;
    if (settings.includeSize == 1)
        line += kFiveBlanks + QString::number(record.Size);
    if (settings.includeBitRate != 0)
        line += kFiveBlanks + record.BitRate;
    return line;
}

QString SeparatorLine()
{
    return QString(73, QLatin1Char('='));
}

QString SummaryLine(qint64 count, qint64 bytes, const QDateTime& createdOn)
{
    // Both texts go in with one call, so a percent sign in the first is not taken for the second's
    // place.
    return QStringLiteral("Total: %1 files, %2 MB.  List created on %3")
        .arg(count)
        .arg(MegabyteText(bytes), GeneralDateText(createdOn));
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

QStringList SingleListText(const RecordTable& records, const Settings& settings, const ListFrame& frame)
{
    QStringList lines;
    if (settings.headerAndFooter == 1)
        lines = frame.header;
    // An index, not an iterator, since the reserve and the appends below may move the lines. The
    // header before it stays out of the sort.
    const qsizetype firstFileLine = lines.size();
    lines.reserve(firstFileLine + qsizetype(records.size()) + frame.footer.size() + 3);
    for (const CatalogueRecord& record : records)
        lines.append(ComposeFileLine(record, settings));
    sortCaseIgnored(lines.begin() + firstFileLine, lines.end());
    appendSummary(lines, records, settings, frame);
    appendFooter(lines, settings, frame);
    return lines;
}

QStringList ByFolderListText(const RecordTable& records, const Settings& settings, const ListFrame& frame)
{
    QStringList lines;
    lines.reserve(qsizetype(records.size() + frame.header.size() + frame.footer.size() + 3));
    if (settings.headerAndFooter == 1) {
        for (const QString& line : frame.header)
            if (!line.isEmpty())
                lines.append(line);
    }

    // A block ends where the next record's directory differs (exact comparison).
    qsizetype blockStart = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const QString& directory = records[i].Directory;
        // A folder met again after another one gets a second block: directories A, A, B, A give
        // three headings.
        if (i == 0 || records[i - 1].Directory != directory) {
            if (i > 0)
                lines.append(QString());
            lines.append(directory);
            lines.append(SeparatorLine());
            // Past the heading and its separator, so that the sort leaves them on top.
            blockStart = lines.size();
        }
        lines.append(ComposeFileLine(records[i], settings));
        // The block's last record sorts it, before the next heading is appended behind it.
        if (i + 1 == records.size() || records[i + 1].Directory != directory)
            sortCaseIgnored(lines.begin() + blockStart, lines.end());
    }
    appendSummary(lines, records, settings, frame);
    appendFooter(lines, settings, frame);
    return lines;
}
