/*
 * Keeps tag fields by folder, each folder's entries packed in one blob in the byte order of their
 * names. Load copies the rows into an arena; a lookup then goes from directory to folder number,
 * searches the packed entries and unpacks just the one it finds. The storing, renaming and pruning
 * functions work on the database alone, so a cache loaded earlier does not see what they change. A
 * blob that cannot be split counts as a folder without entries, not as an error.
 */
#include "library/tag_cache.h"

#include "core/memory/work_crew.h"
#include "library/list_database.h"
#include "platform/system_codec.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <map>
#include <system_error>
#include <thread>

namespace {

// Names in the order of their bytes, the order of a folder's blob.
bool BytesLess(QByteArrayView a, QByteArrayView b)
{
    // The shared length is compared first, then the shorter name goes first: "ab" before "abc".
    // The order must match that of the map WriteFolder joins from, or the binary search would miss
    // entries. Empty names skip memcmp, as their data may be null.
    const qsizetype common = std::min(a.size(), b.size());
    const int order = common > 0 ? std::memcmp(a.data(), b.data(), size_t(common)) : 0;
    return order != 0 ? order < 0 : a.size() < b.size();
}

// A name as the system's bytes, written into `room` (kept from call to call).
QByteArrayView EncodedName(const QString& name, QByteArray& room)
{
    // UTF-8 needs at most three bytes for a UTF-16 unit; a surrogate pair takes four for its two
    // units. The returned view points into room and holds until room is next changed.
    room.resize(name.size() * 3);
    if (const char* end = EncodeWellFormed(name, room.data()))
        return QByteArrayView(room.constData(), end - room.constData());
    room = EncodeText(name);
    return room;
}

} // namespace

QByteArrayView TagCache::Arena::copy(QByteArrayView bytes)
{
    constexpr size_t kBlock = 4 << 20;
    const size_t size = size_t(bytes.size());
    // The rest of the current block is given up when a copy does not fit. A copy above 4 MiB gets
    // a block of exactly its size. Blocks never move or grow, so views handed out earlier stay
    // valid while the arena lives.
    if (size > left_) {
        const size_t block = std::max(kBlock, size);
        free_ = blocks_.emplace_back(new char[block]).get();
        left_ = block;
    }
    if (size > 0)
        std::memcpy(free_, bytes.data(), size);
    const QByteArrayView copied(free_, qsizetype(size));
    free_ += size;
    left_ -= size;
    return copied;
}

TagCache TagCache::Load(const ListDatabase& db)
{
    TagCache cache;
    std::vector<QByteArrayView> directories;
    DatabaseStatement select(db, "SELECT directory, files FROM tag_folders;");
    while (select.step()) {
        // SQLite's column bytes last only until the next step, so both columns are copied before
        // the loop goes on.
        directories.push_back(cache.arena_.copy(select.bytes(0)));
        cache.folders_.push_back({QString(), cache.arena_.copy(select.bytes(1)), {}});
    }
    // The folders are named and split on several threads; their entries stay packed.
    const size_t count = cache.folders_.size();
    const size_t stretches = StretchesFor(count, 4096);
    WorkCrew(int(stretches) - 1).run(stretches, [&](size_t part) {
        // Ten folders in three stretches split as 0 to 3, 3 to 6 and 6 to 10, each end excluded.
        // No folder falls in two stretches, so the threads write to separate elements without a
        // lock.
        for (size_t i = count * part / stretches; i < count * (part + 1) / stretches; ++i) {
            Folder& folder = cache.folders_[i];
            folder.directory = DecodeText(directories[i].data(), directories[i].size());
            // A damaged folder holds no entry: its files are read again.
            if (std::optional<std::vector<PackedEntry>> entries = SplitFolderBlob(folder.blob))
                folder.entries = std::move(*entries);
        }
    });
    // Filled after the threads are done, since QHash takes no concurrent inserts. The numbers are
    // positions in folders_, whose order must not change from here on.
    cache.folderNumbers_.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
        cache.folderNumbers_.insert(cache.folders_[i].directory, int(i));
        cache.size_ += qsizetype(cache.folders_[i].entries.size());
    }
    return cache;
}

TagCache::~TagCache()
{
    constexpr size_t kFreedApart = 20000; // folders
    if (folders_.size() < kFreedApart)
        return;
    try {
        // The entries are views into the arena's blocks, so the folders and the arena move to the
        // thread together. A large cache is then freed without holding up its owner.
        std::thread([folders = std::move(folders_), numbers = std::move(folderNumbers_),
                     arena = std::move(arena_)] {
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the members go here, as any cache's.
    }
}

int TagCache::folderOf(const QString& directory) const
{
    // The -1 of an unknown directory is what entryOf turns into a null result.
    return folderNumbers_.value(directory, -1);
}

const PackedEntry* TagCache::entryOf(int folder, QByteArrayView name) const
{
    if (folder < 0)
        return nullptr;
    const std::vector<PackedEntry>& entries = folders_[size_t(folder)].entries;
    // Most steps are told by the prefixes beside the entries; the names are read at the last.
    const quint32 prefix = NamePrefix(name);
    // This works only while NamePrefix sorts names as their bytes do; equal prefixes fall back to
    // the full names.
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), name, [prefix](const PackedEntry& e, QByteArrayView n) {
            return e.prefix != prefix ? e.prefix < prefix : BytesLess(e.name, n);
        });
    // The search gives the first entry not below the name, which may be another one: "b" among "a"
    // and "c" lands on "c". Hence the check for equality.
    return found != entries.end() && found->prefix == prefix && found->name == name ? &*found : nullptr;
}

std::optional<CachedFields> TagCache::find(const QString& directory, const QString& name) const
{
    Lookup lookup(*this);
    const CachedFields* found = lookup.find(directory, name);
    // Copied out, because the found fields live in the local lookup and go with it.
    return found ? std::optional<CachedFields>(*found) : std::nullopt;
}

std::optional<AudioFields> TagCache::fieldsOf(const CatalogueRecord& record) const
{
    Lookup lookup(*this);
    const AudioFields* found = lookup.fieldsOf(record);
    return found ? std::optional<AudioFields>(*found) : std::nullopt;
}

const CachedFields* TagCache::Lookup::find(int folder, const QString& name)
{
    const PackedEntry* entry = cache_.entryOf(folder, EncodedName(name, name_));
    if (!entry)
        return nullptr;
    // Unpacks into members that are used again, so the returned pointer holds only until the next
    // find on this lookup.
    UnpackEntryInto(*entry, entry_, texts_);
    return &entry_;
}

const CachedFields* TagCache::Lookup::find(const QString& directory, const QString& name)
{
    // Files of one folder tend to come in a row, often sharing one text, so the pointers are
    // compared before the characters. A folder that is not in the cache is remembered as -1 too
    // and costs one hash lookup for the whole run. looked_ keeps an empty directory from passing
    // as already looked up.
    const bool same = looked_ && directory.size() == directory_.size() &&
                      (directory.constData() == directory_.constData() || directory == directory_);
    if (!same) {
        directory_ = directory;
        folder_ = cache_.folderOf(directory);
        looked_ = true;
    }
    return find(folder_, name);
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
            // Split entries are views into the local blob, so the map takes copies of their bytes.
            for (const PackedEntry& entry : *split)
                entries[entry.name.toByteArray()] = entry.bytes.toByteArray();
        }
    }
    select.reset();
    return entries;
}

void WriteFolder(DatabaseStatement& write, const QString& directory, const FolderEntries& entries)
{
    // The map yields the entries in byte order, as the blob needs them. The views point at the
    // map's values, which must stay until the join is done.
    std::vector<QByteArrayView> joined;
    joined.reserve(entries.size());
    for (const auto& entry : entries)
        joined.push_back(entry.second);
    write.bindName(1, directory).bindBlob(2, JoinFolderBlob(joined));
    write.run();
}

const char kSelectFolder[] = "SELECT files FROM tag_folders WHERE directory = ?;";
// directory is unique in the table, so the insert takes the place of the folder's old row.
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
            // Replaces a stored entry of the same name and leaves the others. Where a file occurs
            // twice in read, the later one stands.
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
    // Unpacked before the erase, which frees these bytes. The entry is packed anew because its
    // bytes carry the name; an entry already stored under the new name is overwritten.
    const CachedFields moved = UnpackEntry({{}, found->second});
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
        // A folder whose blob cannot be split goes as well, even when its files are listed.
        if (names == listed.constEnd() || !entries) {
            gone.push_back(directory.toByteArray());
            continue;
        }
        // Kept entries stay in their stored order, so they can be joined without sorting. They are
        // views into the current row and must be joined before the next step.
        std::vector<QByteArrayView> kept;
        for (const PackedEntry& entry : *entries) {
            if (names->contains(DecodeText(entry.name.data(), entry.name.size())))
                kept.push_back(entry.bytes);
        }
        // Of three entries, none listed deletes the row, two listed rewrite it, and all three
        // listed leave it untouched.
        if (kept.empty())
            gone.push_back(directory.toByteArray());
        else if (kept.size() < entries->size())
            rewritten.emplace_back(directory.toByteArray(), JoinFolderBlob(kept));
    }
    if (gone.empty() && rewritten.empty())
        return;
    DatabaseTransaction transaction(db);
    DatabaseStatement remove(db, "DELETE FROM tag_folders WHERE directory = ?;");
    // The changes wait until the select has run through the table. They use the directory bytes as
    // stored, not a decoded and encoded name, so the key matches exactly.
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
