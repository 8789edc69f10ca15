#pragma once

#include "core/list/audio_fields.h"
#include "core/list/catalogue_record.h"
#include "library/tag_folder_blob.h"

#include <QHash>
#include <QString>

#include <span>
#include <vector>

class ListDatabase;

// The tag cache of a list's database, held in memory folder by folder.
class TagCache {
public:
    TagCache() = default;
    // Every entry of the database's cache; a folder whose entries are damaged holds none.
    static TagCache Load(const ListDatabase& db);

    // The number of a folder that holds entries, -1 for one that holds none.
    int folderOf(const QString& directory) const;
    const CachedFields* find(int folder, const QString& name) const;
    const CachedFields* find(const QString& directory, const QString& name) const;
    // The fields of a file: those cached for its path while the cached length is the file's.
    const AudioFields* fieldsOf(const QString& directory, const QString& name, qint64 size) const;
    const AudioFields* fieldsOf(const CatalogueRecord& record) const
    {
        return fieldsOf(record.Directory, record.FileName, record.Size);
    }
    // An entry's fields while the file's length is the one they were read at.
    static const AudioFields* FieldsAtLength(const CachedFields* entry, qint64 size)
    {
        return entry && entry->stamp.size == size ? &entry->fields : nullptr;
    }
    bool isEmpty() const { return size_ == 0; }
    // The folders loaded, a damaged one included: none when the database held no entry at all.
    qsizetype folders() const { return qsizetype(folders_.size()); }
    qsizetype size() const { return size_; }

    void insert(const QString& directory, const QString& name, const CachedFields& entry);

    // The fields of many records in turn, finding a folder once for the run of its records that
    // follow one another. One a thread.
    class Lookup {
    public:
        explicit Lookup(const TagCache& cache) : cache_(cache) {}
        const AudioFields* fieldsOf(const QString& directory, const QString& name, qint64 size);

    private:
        const TagCache& cache_;
        QString directory_;
        int folder_ = -1;
        bool looked_ = false;
    };

private:
    struct Entry {
        QString name;
        CachedFields cached;
    };
    struct Folder {
        QString directory;
        std::vector<Entry> entries; // by name
    };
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
