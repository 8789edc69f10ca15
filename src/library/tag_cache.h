#pragma once

#include "core/list/audio_fields.h"
#include "core/list/catalogue_record.h"
#include "library/tag_folder_blob.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class ListDatabase;

// The tag cache of a list's database, held in memory as its folders' blobs: a file's fields are
// unpacked when they are looked up, so that loading a million entries makes no text of theirs.
class TagCache {
public:
    TagCache() = default;
    // A large cache lets its memory go on a thread of its own: freeing a million files' entries
    // takes about as long as the search that used them.
    ~TagCache();
    TagCache(TagCache&&) = default;
    TagCache& operator=(TagCache&&) = default;
    // Every entry of the database's cache; a folder whose entries are damaged holds none.
    static TagCache Load(const ListDatabase& db);

    // The number of a folder that holds entries, -1 for one that holds none.
    int folderOf(const QString& directory) const;
    // A file's entry, unpacked into one of its own; for the odd lookup (a Lookup serves many).
    std::optional<CachedFields> find(const QString& directory, const QString& name) const;
    // The fields of a file: those cached for its path while the cached length is the file's.
    std::optional<AudioFields> fieldsOf(const CatalogueRecord& record) const;
    // An entry's fields while the file's length is the one they were read at.
    static const AudioFields* FieldsAtLength(const CachedFields* entry, qint64 size)
    {
        return entry && entry->stamp.size == size ? &entry->fields : nullptr;
    }
    bool isEmpty() const { return size_ == 0; }
    qsizetype size() const { return size_; }
    // The folders loaded, a damaged one included: none when the database held no entry at all.
    qsizetype folders() const { return qsizetype(folders_.size()); }

    // Looks up many files in turn, finding a folder once for the run of its files that follow one
    // another. What it returns is its own and stays until its next lookup: whoever keeps a text
    // keeps a copy. One a thread; the cache must stay where it is and as it is meanwhile.
    class Lookup {
    public:
        // Only `texts` of each entry are unpacked; the other texts are empty.
        explicit Lookup(const TagCache& cache, EntryTexts texts = kAllEntryTexts)
            : cache_(cache), texts_(texts)
        {
        }
        const CachedFields* find(int folder, const QString& name);
        const CachedFields* find(const QString& directory, const QString& name);
        const AudioFields* fieldsOf(const QString& directory, const QString& name, qint64 size)
        {
            return FieldsAtLength(find(directory, name), size);
        }
        const AudioFields* fieldsOf(const CatalogueRecord& record)
        {
            return fieldsOf(record.Directory, record.FileName, record.Size);
        }

    private:
        const TagCache& cache_;
        EntryTexts texts_;
        QString directory_;
        int folder_ = -1;
        bool looked_ = false;
        QByteArray name_;    // the sought name as the system's bytes
        CachedFields entry_; // the last entry found, its texts' room kept for the next
    };

private:
    struct Folder {
        QString directory;
        QByteArrayView blob;              // in the arena
        std::vector<PackedEntry> entries; // within the blob, in order of name bytes
    };
    // The blobs as loaded, copied one after another into large blocks: seventy thousand copies
    // of their own took longer than reading them.
    class Arena {
    public:
        QByteArrayView copy(QByteArrayView bytes);

    private:
        std::vector<std::unique_ptr<char[]>> blocks_;
        char* free_ = nullptr;
        size_t left_ = 0;
    };
    const PackedEntry* entryOf(int folder, QByteArrayView name) const;

    Arena arena_;
    std::vector<Folder> folders_;
    QHash<QString, int> folderNumbers_;
    qsizetype size_ = 0;
};

// One file read by the tag pass, to be stored.
struct ReadFields {
    QString directory;
    QString name;
    CachedFields entry;
};

// Stores the entries in one transaction, each replacing the one of its path. Throws CommandFailure.
void StoreTagCache(ListDatabase& db, const std::vector<ReadFields>& read);
// Moves the entry of a file renamed in its folder to its new name: a rename keeps the length and
// write time the entry was read at. Throws CommandFailure.
void RenameTagEntry(ListDatabase& db, const QString& directory, const QString& from, const QString& to);
// Removes the entries of every path that is none of these records'. Throws CommandFailure.
void PruneTagCache(ListDatabase& db, std::span<const CatalogueRecord> records,
                   std::span<const CatalogueRecord> more);
