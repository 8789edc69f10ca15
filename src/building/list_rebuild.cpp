#include "building/list_rebuild.h"

#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/files/commit_record.h"
#include "core/files/commit_together.h"
#include "core/files/text_file_writer.h"
#include "core/list/data_file_writer.h"
#include "core/list/html_playlist.h"
#include "core/list/list_text.h"
#include "core/table/catalogue_fill.h"
#include "core/table/catalogue_table.h"
#include "platform/drive_paths.h"
#include "platform/system_codec.h"

#include <QHash>

#include <exception>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Takes the scanner's records as they are found and keeps them, with equal neighbouring texts and
// the few bit-rate texts shared, for the record table.
class FoundRecords {
public:
    explicit FoundRecords(const RebuildScan& scan) : scan_(scan)
    {
        for (const QString& root : scan.roots)
            rootFolders_.append(WithTrailingSeparator(root));
    }

    void add(const CatalogueRecord& found)
    {
        if (found.Directory != lastDirectory_) {
            lastDirectory_ = ThroughSystem8Bit(found.Directory);
            if (!scan_.rootLabels.isEmpty())
                lastLabel_ = ThroughSystem8Bit(labelOf(lastDirectory_));
        }
        if (scan_.rootLabels.isEmpty() && found.DiskLabel != lastLabel_)
            lastLabel_ = ThroughSystem8Bit(found.DiskLabel);
        records_.push_back({intern(found.BitRate), lastLabel_, lastDirectory_,
                            ThroughSystem8Bit(found.FileName), found.Size});
    }
    // The table grows by doubling; its unused end is never touched, so it takes no memory.
    RecordTable take() { return std::move(records_); }

private:
    QString intern(const QString& bitRate)
    {
        if (bitRate.isEmpty())
            return {};
        auto found = bitRates_.constFind(bitRate);
        if (found == bitRates_.constEnd())
            found = bitRates_.insert(bitRate, ThroughSystem8Bit(bitRate));
        return *found;
    }
    // The label of the longest root that holds the directory: a volume mounted inside another is
    // a root of its own.
    QString labelOf(const QString& directory) const
    {
        const qsizetype best = InnermostRootHolding(
            directory, rootFolders_, [](const QString& root) -> const QString& { return root; });
        return best < 0 ? QString() : scan_.rootLabels.value(best);
    }

    const RebuildScan& scan_;
    QStringList rootFolders_; // the roots with their trailing separator, for labelOf
    RecordTable records_;
    QHash<QString, QString> bitRates_;
    QString lastLabel_;
    QString lastDirectory_;
};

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

void RebuildList(AppState& state, Host& host, const ListFilePaths& files, const RebuildScan& scan,
                 RecordTable kept, const RebuildTexts& texts)
{
    const Settings& settings = state.settings;
    ListFrame frame = ReadListFrame(state, settings);
    frame.verb = texts.verb;

    DataFileWriter data(files.dataFilePath);
    FoundRecords found(scan);
    if (!scan.roots.isEmpty()) {
        Scanner scanner(host, scan.options, [&](const CatalogueRecord& record) { found.add(record); });
        if (settings.singleList && scan.roots.size() == 1)
            scanner.RecurseTree(scan.roots.first());
        else
            scanner.FolderListScan(scan.roots);
        host.unreadFolders(scanner.unreadableFolders());
    }
    host.scanOver();
    host.setStatus(texts.afterScan);
    host.yield();
    RecordTable records = found.take();
    // One table of a million records takes over 100 MB: the two are joined without a third.
    if (records.empty()) {
        records = std::move(kept);
    } else if (kept.capacity() >= kept.size() + records.size()) {
        kept.insert(kept.begin(), std::make_move_iterator(records.begin()),
                    std::make_move_iterator(records.end()));
        records = std::move(kept);
    } else {
        records.reserve(records.size() + kept.size());
        std::move(kept.begin(), kept.end(), std::back_inserter(records));
    }
    kept = RecordTable();

    // The records are written to the data file, and it is made durable, while the list text is
    // composed from the same records, which neither side changes: the scan's own thread is spared
    // the encoding of a million records.
    std::exception_ptr dataFailure;
    std::jthread dataWriter([&] {
        try {
            for (const CatalogueRecord& record : records)
                data.append(record);
            data.file().finish();
        } catch (...) {
            dataFailure = std::current_exception();
        }
    });

    if (!texts.beforeListFile.isEmpty())
        host.setStatus(texts.beforeListFile);
    frame.createdOn = state.clock(); // when the list is written, not when the scan began
    ListLineBuffer lines = settings.singleList ? SingleListText(records, settings, frame)
                                               : ByFolderListText(records, settings, frame);
    TextFileWriter list(files.listPath);
    lines.writeTo(list);
    // The playlist is a byte-for-byte copy of the list text file, written from the same lines.
    std::optional<TextFileWriter> playlist;
    if (!files.playlistPath.isEmpty() && settings.singleList && settings.playlist == 1) {
        playlist.emplace(files.playlistPath);
        lines.writeTo(*playlist);
    }
    std::optional<TextFileWriter> page;
    if (!files.htmlPath.isEmpty() && settings.html == 1) {
        page.emplace(files.htmlPath);
        WriteHtmlLines(*page, lines);
    }
    // The data file goes first: a list text file is only ever beside the data file it was made from.
    dataWriter.join();
    if (dataFailure)
        std::rethrow_exception(dataFailure);
    std::vector<BufferedSaveFile*> together{&data.file(), &list.file()};
    if (playlist)
        together.push_back(&playlist->file());
    if (page)
        together.push_back(&page->file());
    CommitTogether(together, CommitRecordPath(files.dataFilePath));
    NoteOpenListFiles(state);

    // The buffer holds the lines the file reads back as, also where a name holds a line feed.
    state.records = std::move(records);
    state.listLines = std::move(lines);
}

void ShowRebuiltList(AppState& state, Host& host)
{
    host.setStatus(QStringLiteral(" Loading list . . ."));
    host.yield();
    state.listLines.clear();
    CatalogueTable& table = host.table();
    table.setSortingEnabled(false); // the rows are sorted once, by Name
    const QString status = FillCatalogueTable(table, state.records);
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
    state.listLines = ListLineBuffer::load(state.openList.path);
    host.setStatus(status);
}
