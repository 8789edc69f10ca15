#pragma once

#include "core/list/audio_fields.h"
#include "core/list/catalogue_record.h"
#include "platform/file_stamp.h"

#include <QHash>
#include <QString>

#include <span>
#include <vector>

class ListDatabase;

// What the tag pass read of one file, and the stamp the file had then.
struct CachedFields {
    ContentStamp stamp;
    AudioFields fields;
};

// The tag cache of a list's database, held in memory by the file's path (directory and name).
class TagCache {
public:
    TagCache() = default;
    // Every entry of the database's cache.
    static TagCache Load(const ListDatabase& db);

    static QString KeyOf(const QString& directory, const QString& name) { return directory + name; }
    const CachedFields* find(const QString& directory, const QString& name) const;
    // The fields of a record: those cached for its path while the cached length is the record's.
    const AudioFields* fieldsOf(const CatalogueRecord& record) const;
    bool isEmpty() const { return entries_.empty(); }
    qsizetype size() const { return qsizetype(entries_.size()); }

    void insert(const QString& directory, const QString& name, const CachedFields& entry);

private:
    // Keyed by a 64-bit hash of the path, with the name kept to check it: a million joined paths as
    // keys would take more room than the fields. Two paths of one hash (about one list of a million
    // files in ten million) keep the entry of the last; the other file is read again by the next
    // pass, its stamp being another, and only a file of the same name and length in another folder
    // would show those fields meanwhile.
    struct Entry {
        QString name;
        CachedFields cached;
    };
    static quint64 PathHash(const QString& directory, const QString& name);
    QHash<quint64, Entry> entries_;
};

// One file read by the tag pass, to be stored.
struct ReadFields {
    QString directory;
    QString name;
    CachedFields entry;
};

// Stores the entries in one transaction, each replacing the one of its path. Throws CommandFailure.
void StoreTagCache(ListDatabase& db, const std::vector<ReadFields>& read);
// Removes the entries of every path that is none of these records'. Throws CommandFailure.
void PruneTagCache(ListDatabase& db, std::span<const CatalogueRecord> records,
                   std::span<const CatalogueRecord> more);
