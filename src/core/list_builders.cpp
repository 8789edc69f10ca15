#include "core/list_builders.h"

#include "core/data_file_writer.h"
#include "core/host.h"
#include "core/html_playlist.h"
#include "core/list_lines.h"
#include "core/list_text.h"
#include "core/path_batch.h"
#include "core/scanner.h"
#include "core/text_file_writer.h"
#include "platform/system_codec.h"

#include <QHash>

namespace {

enum class Style { Single, ByFolder };

// Takes the scanner's records as they are found: appends them to the data file and keeps them,
// with equal neighbouring texts and the few bit-rate texts shared, for the record table.
class FoundRecords {
public:
    explicit FoundRecords(const QString& dataFilePath) : data_(dataFilePath) {}

    void add(const CatalogueRecord& found)
    {
        CatalogueRecord record{intern(found.BitRate), shared(found.DiskLabel, lastLabel_),
                               shared(found.Directory, lastDirectory_), ThroughSystem8Bit(found.FileName),
                               found.Size};
        data_.append(record);
        records_.push_back(std::move(record));
    }
    void commit() { data_.commit(); }

    // The table grows by doubling; its unused end is never touched, so it takes no memory.
    RecordTable take() { return std::move(records_); }

private:
    static const QString& shared(const QString& text, QString& last)
    {
        if (text != last)
            last = ThroughSystem8Bit(text);
        return last;
    }
    QString intern(const QString& bitRate)
    {
        if (bitRate.isEmpty())
            return {};
        auto found = bitRates_.constFind(bitRate);
        if (found == bitRates_.constEnd())
            found = bitRates_.insert(bitRate, ThroughSystem8Bit(bitRate));
        return *found;
    }

    DataFileWriter data_;
    RecordTable records_;
    QHash<QString, QString> bitRates_;
    QString lastLabel_;
    QString lastDirectory_;
};

void buildList(AppState& state, Host& host, Style style)
{
    state.listLines.clear();
    state.records.clear();
    state.openList.path = state.programFile(QStringLiteral("list.txt"));
    const Settings& settings = state.settings;

    ListFrame frame = ReadListFrame(state, settings);

    FoundRecords found(state.dataFile(QStringLiteral("listl.dat")));
    {
        ScanOptions options{settings.fileType,
                            settings.includeBitRate == 1,
                            state.diskLabel,
                            {VolumeCrossing::LocalVolumes, state.volumes}};
        Scanner scanner(host, std::move(options), [&](const CatalogueRecord& record) { found.add(record); });
        // A copy: the batch is a widget that events let through during the scan could change.
        const QStringList batch = host.pathBatch().entries();
        if (style == Style::Single && batch.size() == 1)
            scanner.RecurseTree(batch.first());
        else
            scanner.FolderListScan(batch);
    }
    host.setStatus(QStringLiteral(" Writing data file . . ."));
    host.yield();
    RecordTable records = found.take();

    host.setStatus(QStringLiteral(" Writing list file . . ."));
    frame.createdOn = state.clock(); // when the list is written, not when the scan began
    ListLineBuffer lines = style == Style::Single ? SingleListText(records, settings, frame)
                                                  : ByFolderListText(records, settings, frame);
    TextFileWriter list(state.openList.path);
    lines.writeTo(list);
    found.commit();
    list.commit();
    // From here on the new list is on disk, and memory holds it too, whatever fails next. The
    // buffer holds the lines the file reads back as, also where a name holds a line feed.
    state.records = std::move(records);
    state.listLines = std::move(lines);

    if (style == Style::Single && settings.playlist == 1)
        WritePlaylist(state.programFile(QStringLiteral("Playlist.m3u")), state.openList.path);
    if (settings.html == 1)
        WriteHtmlPage(state.programFile(QStringLiteral("list.html")), state.listLines);
    host.setStatus(QStringLiteral(" Loading list . . ."));
}

} // namespace

ListFrame ReadListFrame(const AppState& state, const Settings& settings)
{
    ListFrame frame;
    if (settings.headerAndFooter == 1) {
        frame.header = LoadTextLines(state.programFile(QStringLiteral("Header.txt")));
        frame.footer = LoadTextLines(state.programFile(QStringLiteral("Footer.txt")));
    }
    frame.createdOn = state.clock();
    return frame;
}

void MakeSingleList(AppState& state, Host& host)
{
    buildList(state, host, Style::Single);
}

void MakeListByFolder(AppState& state, Host& host)
{
    buildList(state, host, Style::ByFolder);
}
