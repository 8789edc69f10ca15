#include "library/tag_cache.h"

#include "library/list_database.h"
#include "platform/system_codec.h"

#include <QSet>

namespace {

const char kColumns[] = "directory, name, size, modified, readable, title, artist, album, album_artist, "
                        "genre, format, track, track_total, disc, disc_total, year, length, bit_rate, "
                        "sample_rate, channels";

} // namespace

TagCache TagCache::Load(const ListDatabase& db)
{
    TagCache cache;
    // The texts an album's files share are held once: a million files name a few thousand artists.
    QHash<QString, QString> shared;
    const auto share = [&](QString text) {
        if (text.isEmpty())
            return text;
        const auto found = shared.constFind(text);
        return found != shared.constEnd() ? *found : *shared.insert(text, text);
    };
    cache.entries_.reserve(qsizetype(db.value("SELECT count(*) FROM tag_cache;")));
    QByteArray lastDirectory;
    QString directory;
    DatabaseStatement select(
        db, QStringLiteral("SELECT %1 FROM tag_cache;").arg(QLatin1String(kColumns)).toUtf8().constData());
    while (select.step()) {
        CachedFields entry;
        entry.stamp = {select.integer(2), select.integer(3)};
        AudioFields& f = entry.fields;
        f.readable = select.integer(4) != 0;
        f.title = select.text(5);
        f.artist = share(select.text(6));
        f.album = share(select.text(7));
        f.albumArtist = share(select.text(8));
        f.genre = share(select.text(9));
        f.format = share(select.text(10));
        f.track = int(select.integer(11));
        f.trackTotal = int(select.integer(12));
        f.disc = int(select.integer(13));
        f.discTotal = int(select.integer(14));
        f.year = int(select.integer(15));
        f.length = int(select.integer(16));
        f.bitRate = int(select.integer(17));
        f.sampleRate = int(select.integer(18));
        f.channels = int(select.integer(19));
        // The rows come folder by folder: each folder's text is decoded once.
        const QByteArrayView directoryBytes = select.bytes(0);
        if (directoryBytes != lastDirectory) {
            lastDirectory = directoryBytes.toByteArray();
            directory = DecodeText(lastDirectory.constData(), lastDirectory.size());
        }
        cache.insert(directory, select.name(1), entry);
    }
    return cache;
}

quint64 TagCache::PathHash(const QString& directory, const QString& name)
{
    return qHash(name, qHash(directory, size_t(0x9E3779B97F4A7C15ULL)));
}

const CachedFields* TagCache::find(const QString& directory, const QString& name) const
{
    const auto found = entries_.constFind(PathHash(directory, name));
    return found != entries_.constEnd() && found->name == name ? &found->cached : nullptr;
}

const AudioFields* TagCache::fieldsOf(const CatalogueRecord& record) const
{
    const CachedFields* entry = find(record.Directory, record.FileName);
    return entry && entry->stamp.size == record.Size ? &entry->fields : nullptr;
}

void TagCache::insert(const QString& directory, const QString& name, const CachedFields& entry)
{
    entries_.insert(PathHash(directory, name), Entry{name, entry});
}

void StoreTagCache(ListDatabase& db, const std::vector<ReadFields>& read)
{
    if (read.empty())
        return;
    DatabaseTransaction transaction(db);
    DatabaseStatement insert(db, QStringLiteral("INSERT OR REPLACE INTO tag_cache(%1) VALUES "
                                                "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);")
                                     .arg(QLatin1String(kColumns))
                                     .toUtf8()
                                     .constData());
    for (const ReadFields& file : read) {
        const AudioFields& f = file.entry.fields;
        insert.bindName(1, file.directory).bindName(2, file.name);
        insert.bind(3, file.entry.stamp.size).bind(4, file.entry.stamp.modified).bind(5, f.readable ? 1 : 0);
        insert.bind(6, f.title).bind(7, f.artist).bind(8, f.album).bind(9, f.albumArtist);
        insert.bind(10, f.genre).bind(11, f.format);
        insert.bind(12, f.track).bind(13, f.trackTotal).bind(14, f.disc).bind(15, f.discTotal);
        insert.bind(16, f.year).bind(17, f.length).bind(18, f.bitRate).bind(19, f.sampleRate);
        insert.bind(20, f.channels);
        insert.run();
    }
    transaction.commit();
}

void PruneTagCache(ListDatabase& db, std::span<const CatalogueRecord> records,
                   std::span<const CatalogueRecord> more)
{
    QSet<QString> listed;
    listed.reserve(qsizetype(records.size() + more.size()));
    for (const auto& part : {records, more}) {
        for (const CatalogueRecord& record : part)
            listed.insert(TagCache::KeyOf(record.Directory, record.FileName));
    }
    std::vector<std::pair<QString, QString>> gone;
    DatabaseStatement select(db, "SELECT directory, name FROM tag_cache;");
    while (select.step()) {
        const QString directory = select.name(0);
        const QString name = select.name(1);
        if (!listed.contains(TagCache::KeyOf(directory, name)))
            gone.emplace_back(directory, name);
    }
    if (gone.empty())
        return;
    DatabaseTransaction transaction(db);
    DatabaseStatement remove(db, "DELETE FROM tag_cache WHERE directory = ? AND name = ?;");
    for (const auto& [directory, name] : gone) {
        remove.bindName(1, directory).bindName(2, name);
        remove.run();
    }
    transaction.commit();
}
