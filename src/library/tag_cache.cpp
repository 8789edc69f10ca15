#include "library/tag_cache.h"

#include "core/memory/work_crew.h"
#include "library/list_database.h"
#include "platform/system_codec.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace {

struct StoredFolder {
    QByteArray directory;
    QByteArray files;
};

bool NameLess(const QString& a, const QString& b)
{
    return a < b;
}

} // namespace

TagCache TagCache::Load(const ListDatabase& db)
{
    TagCache cache;
    // Stepped through in batches, each decoded on several threads and let go: the blobs of every
    // folder at once would raise the peak by their size.
    constexpr size_t kBatch = 4096;
    const size_t parts = MachineThreads(8);
    WorkCrew crew(int(parts) - 1);
    std::vector<SharedFieldTexts> shared(parts); // one a part, kept from batch to batch
    std::vector<StoredFolder> batch;
    DatabaseStatement select(db, "SELECT directory, files FROM tag_folders;");
    for (bool more = true; more;) {
        batch.clear();
        while (batch.size() < kBatch && (more = select.step()))
            batch.push_back({select.blob(0), select.blob(1)});
        const size_t base = cache.folders_.size();
        cache.folders_.resize(base + batch.size());
        crew.run(parts, [&](size_t part) {
            for (size_t i = batch.size() * part / parts; i < batch.size() * (part + 1) / parts; ++i) {
                Folder& folder = cache.folders_[base + i];
                folder.directory = DecodeText(batch[i].directory.constData(), batch[i].directory.size());
                const std::optional<std::vector<PackedEntry>> entries = SplitFolderBlob(batch[i].files);
                if (!entries)
                    continue;
                folder.entries.reserve(entries->size());
                for (const PackedEntry& entry : *entries)
                    folder.entries.push_back(
                        {DecodeText(entry.name.data(), entry.name.size()), UnpackEntry(entry, shared[part])});
                std::sort(folder.entries.begin(), folder.entries.end(),
                          [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
            }
        });
    }
    cache.folderNumbers_.reserve(qsizetype(cache.folders_.size()));
    for (size_t i = 0; i < cache.folders_.size(); ++i) {
        cache.folderNumbers_.insert(cache.folders_[i].directory, int(i));
        cache.size_ += qsizetype(cache.folders_[i].entries.size());
    }
    return cache;
}

int TagCache::folderOf(const QString& directory) const
{
    return folderNumbers_.value(directory, -1);
}

const CachedFields* TagCache::find(int folder, const QString& name) const
{
    if (folder < 0)
        return nullptr;
    const std::vector<Entry>& entries = folders_[size_t(folder)].entries;
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), name,
                         [](const Entry& entry, const QString& n) { return NameLess(entry.name, n); });
    return found != entries.end() && found->name == name ? &found->cached : nullptr;
}

const CachedFields* TagCache::find(const QString& directory, const QString& name) const
{
    return find(folderOf(directory), name);
}

const AudioFields* TagCache::fieldsOf(const QString& directory, const QString& name, qint64 size) const
{
    return FieldsAtLength(find(directory, name), size);
}

void TagCache::insert(const QString& directory, const QString& name, const CachedFields& entry)
{
    int folder = folderOf(directory);
    if (folder < 0) {
        folder = int(folders_.size());
        folders_.push_back({directory, {}});
        folderNumbers_.insert(directory, folder);
    }
    std::vector<Entry>& entries = folders_[size_t(folder)].entries;
    const auto at = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const Entry& e, const QString& n) { return NameLess(e.name, n); });
    if (at != entries.end() && at->name == name) {
        at->cached = entry;
        return;
    }
    entries.insert(at, Entry{name, entry});
    ++size_;
}

const AudioFields* TagCache::Lookup::fieldsOf(const QString& directory, const QString& name, qint64 size)
{
    const bool same = looked_ && directory.size() == directory_.size() &&
                      (directory.constData() == directory_.constData() || directory == directory_);
    if (!same) {
        directory_ = directory;
        folder_ = cache_.folderOf(directory);
        looked_ = true;
    }
    return FieldsAtLength(cache_.find(folder_, name), size);
}

namespace {

using FolderEntries = std::map<QByteArray, QByteArray>; // entries by name bytes

// A folder's stored entries; none for a folder without a row, and for one whose blob is damaged:
// its files are read again.
FolderEntries ReadFolder(DatabaseStatement& select, const QString& directory)
{
    FolderEntries entries;
    select.bindName(1, directory);
    if (select.step()) {
        const QByteArray blob = select.blob(0);
        if (const auto split = SplitFolderBlob(blob)) {
            for (const PackedEntry& entry : *split)
                entries[entry.name.toByteArray()] = entry.bytes.toByteArray();
        }
    }
    select.reset();
    return entries;
}

void WriteFolder(DatabaseStatement& write, const QString& directory, const FolderEntries& entries)
{
    std::vector<QByteArrayView> joined;
    joined.reserve(entries.size());
    for (const auto& entry : entries)
        joined.push_back(entry.second);
    write.bindName(1, directory).bindBlob(2, JoinFolderBlob(joined));
    write.run();
}

const char kSelectFolder[] = "SELECT files FROM tag_folders WHERE directory = ?;";
const char kWriteFolder[] = "INSERT OR REPLACE INTO tag_folders(directory, files) VALUES (?, ?);";

} // namespace

void StoreTagCache(ListDatabase& db, const std::vector<ReadFields>& read)
{
    if (read.empty())
        return;
    // Each folder's blob is read, merged with the new entries and written once.
    QHash<QString, std::vector<size_t>> byFolder;
    for (size_t i = 0; i < read.size(); ++i)
        byFolder[read[i].directory].push_back(i);
    DatabaseTransaction transaction(db);
    DatabaseStatement select(db, kSelectFolder);
    DatabaseStatement write(db, kWriteFolder);
    for (auto folder = byFolder.cbegin(); folder != byFolder.cend(); ++folder) {
        FolderEntries entries = ReadFolder(select, folder.key());
        for (const size_t i : folder.value()) {
            const QByteArray name = EncodeText(read[i].name);
            entries[name] = PackEntry(name, read[i].entry);
        }
        WriteFolder(write, folder.key(), entries);
    }
    transaction.commit();
}

void RenameTagEntry(ListDatabase& db, const QString& directory, const QString& from, const QString& to)
{
    DatabaseTransaction transaction(db);
    DatabaseStatement select(db, kSelectFolder);
    FolderEntries entries = ReadFolder(select, directory);
    const auto found = entries.find(EncodeText(from));
    if (found == entries.end())
        return;
    SharedFieldTexts shared;
    const CachedFields moved = UnpackEntry({{}, found->second}, shared);
    entries.erase(found);
    const QByteArray name = EncodeText(to);
    entries[name] = PackEntry(name, moved);
    DatabaseStatement write(db, kWriteFolder);
    WriteFolder(write, directory, entries);
    transaction.commit();
}

void PruneTagCache(ListDatabase& db, std::span<const CatalogueRecord> records,
                   std::span<const CatalogueRecord> more)
{
    QHash<QString, QSet<QString>> listed;
    for (const auto& part : {records, more}) {
        for (const CatalogueRecord& record : part)
            listed[record.Directory].insert(record.FileName);
    }
    std::vector<QByteArray> gone;                             // folders without a listed file
    std::vector<std::pair<QByteArray, QByteArray>> rewritten; // folders with some
    DatabaseStatement select(db, "SELECT directory, files FROM tag_folders;");
    while (select.step()) {
        const QByteArrayView directory = select.bytes(0);
        const auto names = listed.constFind(DecodeText(directory.data(), directory.size()));
        const QByteArrayView blob = select.bytes(1);
        const std::optional<std::vector<PackedEntry>> entries = SplitFolderBlob(blob);
        if (names == listed.constEnd() || !entries) {
            gone.push_back(directory.toByteArray());
            continue;
        }
        std::vector<QByteArrayView> kept;
        for (const PackedEntry& entry : *entries) {
            if (names->contains(DecodeText(entry.name.data(), entry.name.size())))
                kept.push_back(entry.bytes);
        }
        if (kept.empty())
            gone.push_back(directory.toByteArray());
        else if (kept.size() < entries->size())
            rewritten.emplace_back(directory.toByteArray(), JoinFolderBlob(kept));
    }
    if (gone.empty() && rewritten.empty())
        return;
    DatabaseTransaction transaction(db);
    DatabaseStatement remove(db, "DELETE FROM tag_folders WHERE directory = ?;");
    for (const QByteArray& directory : gone) {
        remove.bindBlob(1, directory);
        remove.run();
    }
    DatabaseStatement write(db, "INSERT OR REPLACE INTO tag_folders(directory, files) VALUES (?, ?);");
    for (const auto& [directory, files] : rewritten) {
        write.bindBlob(1, directory).bindBlob(2, files);
        write.run();
    }
    transaction.commit();
}
