#include "building/list_rebuild.h"

#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/command/program_identity.h"
#include "core/files/commit_record.h"
#include "core/files/commit_together.h"
#include "core/files/text_file_writer.h"
#include "core/list/data_file_writer.h"
#include "core/list/html_playlist.h"
#include "core/list/list_text.h"
#include "core/table/catalogue_fill.h"
#include "core/table/catalogue_table.h"
#include "library/file_changes.h"
#include "library/list_database.h"
#include "library/list_disks.h"
#include "platform/drive_paths.h"
#include "platform/failure.h"
#include "platform/folder_listing.h"
#include "platform/system_codec.h"
#include "tags/tag_pass.h"
#include "tags/tag_read_ahead.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <exception>
#include <iterator>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace {

// Takes the scanner's records as they are found and keeps them, with equal neighbouring texts and
// the few bit-rate texts shared, for the record table.
class FoundRecords {
public:
    FoundRecords(const RebuildScan& scan, TagReadAhead* ahead) : scan_(scan), ahead_(ahead)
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
        if (ahead_)
            ahead_->add(records_.back());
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
    TagReadAhead* ahead_;     // handed each record as it is kept, when the tags are read
    QStringList rootFolders_; // the roots with their trailing separator, for labelOf
    RecordTable records_;
    QHash<QString, QString> bitRates_;
    QString lastLabel_;
    QString lastDirectory_;
};

// The tag pass over the files just scanned; the list is written also when their tags cannot be.
void readTags(Host& host, const ListFilePaths& files, const RebuildScan& scan, RecordTable& records,
              size_t scanned, TagReadAhead* ahead)
{
    try {
        RunTagPass(host, ListDatabase::PathForDataFile(files.dataFilePath), std::span(records).first(scanned),
                   std::span<const CatalogueRecord>(records).subspan(scanned), scan.options.probeBitRates,
                   ahead);
    } catch (const CommandFailure& failure) {
        host.message(QStringLiteral("Read Tags"),
                     QStringLiteral("The tags could not be read: ") + failure.message(), Icon::Information);
    }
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

std::unique_ptr<ListDatabase> OpenJournalOrTell(Host& host, const ListPair& pair)
{
    const QString path = ListDatabase::PathForDataFile(pair.dataFilePath);
    const bool existed = QFileInfo::exists(path);
    try {
        return OpenListJournal(pair);
    } catch (const CommandFailure& failure) {
        // One that cannot be made (a full disk) fails the command like any file of the list.
        if (!existed) {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
            throw;
        }
        host.message(kProgramName,
                     failure.message() +
                         QStringLiteral(". It is left as it is; the list is written without it."),
                     Icon::Information);
        return nullptr;
    }
}

void RebuildList(AppState& state, Host& host, const ListFilePaths& files, const RebuildScan& scan,
                 RecordTable kept, const RebuildTexts& texts, RebuildJournal journal)
{
    const Settings& settings = state.settings;
    ListFrame frame = ReadListFrame(state, settings);
    frame.verb = texts.verb;

    DataFileWriter data(files.dataFilePath);
    // The tags are read while the scan walks; the pass after it reads what was left.
    std::optional<TagReadAhead> ahead;
    if (state.readTags && !scan.roots.isEmpty())
        ahead.emplace(ListDatabase::PathForDataFile(files.dataFilePath));
    FoundRecords found(scan, ahead ? &*ahead : nullptr);
    if (!scan.roots.isEmpty()) {
        Scanner scanner(host, scan.options, [&](const CatalogueRecord& record) { found.add(record); });
        if (settings.singleList && scan.roots.size() == 1)
            scanner.RecurseTree(scan.roots.first());
        else
            scanner.FolderListScan(scan.roots);
        host.unreadFolders(scanner.unreadableFolders());
    }
    host.setStatus(texts.afterScan);
    host.yield();
    RecordTable records = found.take();
    ListChange change{journal.command, {}, {}, {}};
    const VolumeTable volumes = scan.roots.isEmpty() ? VolumeTable() : state.volumes();
    for (qsizetype i = 0; i < scan.roots.size(); ++i)
        change.scanned.push_back(IdentifyScannedRoot(
            WithTrailingSeparator(scan.roots.at(i)),
            scan.rootLabels.isEmpty() ? scan.options.diskLabel : scan.rootLabels.value(i), volumes));
    const size_t foundCount = records.size();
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
    // The tag pass is the last part a stop ends; what follows writes the list.
    if (state.readTags && foundCount > 0)
        readTags(host, files, scan, records, foundCount, ahead ? &*ahead : nullptr);
    host.scanOver();

    // The records are written to the data file, and it is made durable, while the list text is
    // composed from the same records, which neither side changes: the scan's own thread is spared
    // the encoding of a million records.
    // The journal's changes are worked out beside the writing of the files: the records found
    // are the first of the new table.
    std::exception_ptr compareFailure;
    std::jthread comparer([&] {
        try {
            change.changes = CompareRecords(journal.leaving, std::span(records.data(), foundCount));
            journal.leaving = RecordTable();
            change.encoded = EncodeChanges(change.changes);
        } catch (...) {
            compareFailure = std::current_exception();
        }
    });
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
    comparer.join();
    if (dataFailure)
        std::rethrow_exception(dataFailure);
    if (compareFailure)
        std::rethrow_exception(compareFailure);
    std::vector<BufferedSaveFile*> together{&data.file(), &list.file()};
    if (playlist)
        together.push_back(&playlist->file());
    if (page)
        together.push_back(&page->file());
    const ListPair pair{files.dataFilePath, files.listPath};
    const std::unique_ptr<ListDatabase> db = OpenJournalOrTell(host, pair);
    CommitJournalled(db.get(), pair, together, CommitRecordPath(files.dataFilePath), change, state.clock());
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
    CatalogueTable& table = state.table;
    table.setSortingEnabled(false); // the rows are sorted once, by Name
    const QString status = FillCatalogueTable(table, state.records);
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
    state.listLines = ListLineBuffer::load(state.openList.path);
    host.setStatus(status);
}
