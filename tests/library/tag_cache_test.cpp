/*
 * Tests the store of audio tags that is kept as one packed blob per folder in the list database.
 * PackEntry and JoinFolderBlob build a blob, while SplitFolderBlob and UnpackEntry take it apart
 * and must withstand damage. StoreTagCache merges entries into their folders' rows, PruneTagCache
 * removes those no record names, and TagCache::Load reads the rows into memory. From there find
 * answers by folder and name, while fieldsOf and Lookup also require the file's length to match.
 */
#include "library/list_database.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

CachedFields Fields(const char* title, const char* artist, qint64 size, int year)
{
    CachedFields cached;
    // The first part is the length that lookups compare with a record's. The second is negative
    // and too large for 32 bits, and it varies with size, so a lost sign, a cut value or a swapped
    // entry would show.
    cached.stamp = {size, -1700000000123LL + size};
    AudioFields& f = cached.fields;
    f.readable = true;
    f.title = QString::fromUtf8(title);
    f.artist = QString::fromUtf8(artist);
    f.album = QStringLiteral("Album, \"quoted\"");
    f.format = QStringLiteral("FLAC");
    f.track = 3;
    f.trackTotal = 12;
    f.year = year;
    f.length = 245;
    f.bitRate = 1011;
    f.sampleRate = 96000;
    f.channels = 2;
    return cached;
}

TEST(TagFolderBlobTest, EntriesComeBackWholeAndEveryCutIsRefusedOrAWholePrefix)
{
    // The entries cover text outside ASCII, empty texts with zero numbers, a size above 32 bits,
    // and default fields as for a file whose tags could not be read.
    const std::vector<std::pair<QByteArray, CachedFields>> files = {
        {"01 Øresund.flac", Fields("Ελληνικά", "Nana", 1 << 20, 1979)},
        {"02 b.flac", Fields("", "", 0, 0)},
        {"03 large.flac", Fields("東京 ✓", "Kiri", (qint64(1) << 40) + 7, 2001)},
        {"04 unread.mp3", CachedFields{{12, 0}, AudioFields()}},
    };
    // Kept beyond the join, since the cut blobs below are compared with these same bytes.
    std::vector<QByteArray> packed;
    for (const auto& [name, cached] : files)
        packed.push_back(PackEntry(name, cached));
    const QByteArray blob = JoinFolderBlob({packed.begin(), packed.end()});

    const auto entries = SplitFolderBlob(blob);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ((*entries)[i].name, files[i].first);
        const CachedFields back = UnpackEntry((*entries)[i]);
        EXPECT_EQ(back.stamp, files[i].second.stamp);
        EXPECT_EQ(back.fields, files[i].second.fields);
    }

    // A blob cut anywhere (a torn write read back, a damaged page) gives its whole entries or none.
    for (qsizetype cut = 0; cut < blob.size(); ++cut) {
        const auto part = SplitFolderBlob(QByteArrayView(blob).first(cut));
        if (!part)
            continue;
        // Must be an ASSERT: more entries than were packed would index past the end of packed.
        ASSERT_LE(part->size(), files.size()) << cut;
        for (size_t i = 0; i < part->size(); ++i)
            EXPECT_EQ((*part)[i].bytes, QByteArrayView(packed[i])) << cut;
    }
    QByteArray unknown = blob;
    // The first byte tells the format. The rest is still whole here, so this byte alone must cause
    // the refusal.
    unknown[0] = 2;
    EXPECT_FALSE(SplitFolderBlob(unknown)) << "a format this program does not know";
    // Format byte 1, then a name length of 5 with just two bytes behind it. The literal is split
    // because "\x05ab" would be read as a single hex escape, and the explicit 4 leaves out the
    // closing null.
    EXPECT_FALSE(SplitFolderBlob(QByteArray("\x01\x05"
                                            "ab",
                                            4)))
        << "a name longer than the blob";
}

class TagCacheTest : public ::testing::Test {
protected:
    std::unique_ptr<ListDatabase> db()
    {
        // Opens a new connection at each call, and the first call makes the file. In *db() it
        // lasts until the end of the full statement, so stores and loads follow one another
        // without sharing a handle.
        return OpenListDatabase(dir.filePath("list.sqlite"), ListDatabase::Open::CreateWhenMissing);
    }
    // The connection is gone once this returns, so the cache has to answer from memory alone.
    TagCache load() { return TagCache::Load(*db()); }
    CatalogueRecord record(const QString& directory, const QString& name, qint64 size)
    {
        return {{}, "DISK", directory, name, size};
    }

    QTemporaryDir dir;
    const QString rock = QStringLiteral("/music/Rock/");
    const QString folk = QString::fromUtf8("/music/Folk ÅÄÖ/");
    const QString jazz = QStringLiteral("/music/Jazz/");
};

TEST_F(TagCacheTest, StoresMergeIntoTheirFoldersAndPruneDropsWhatNoRecordNames)
{
    StoreTagCache(*db(), {{rock, "a.mp3", Fields("A", "X", 10, 1970)},
                          {rock, "b.mp3", Fields("B", "X", 20, 1971)},
                          {folk, QString::fromUtf8("ö.flac"), Fields("Ö", "Y", 30, 1972)},
                          {jazz, "j.mp3", Fields("J", "Z", 40, 1973)}});
    // A second store into a folder replaces its file's entry and keeps the others.
    StoreTagCache(
        *db(), {{rock, "b.mp3", Fields("B2", "X", 21, 1981)}, {rock, "c.mp3", Fields("C", "X", 50, 1990)}});
    {
        const TagCache cache = load();
        // Rock holds a, b and c, folk and jazz one each. The second b replaced the first, or this
        // would be 6.
        EXPECT_EQ(cache.size(), 5);
        ASSERT_TRUE(cache.find(rock, "a.mp3"));
        EXPECT_EQ(cache.find(rock, "a.mp3")->fields.title, "A");
        EXPECT_EQ(cache.find(rock, "b.mp3")->fields.title, "B2");
        EXPECT_EQ(cache.find(folk, QString::fromUtf8("ö.flac"))->fields.year, 1972);
        EXPECT_FALSE(cache.find(rock, "A.mp3")) << "names are exact";
        // The name exists in rock, so this shows that a search stays inside its folder.
        EXPECT_FALSE(cache.find(jazz, "a.mp3"));
        // An entry shows only while the record's length is the one it was read at.
        EXPECT_TRUE(cache.fieldsOf(record(rock, "c.mp3", 50)));
        EXPECT_FALSE(cache.fieldsOf(record(rock, "c.mp3", 51)));
        // One Lookup is asked about rock and then jazz, so it must follow a change of folder. The
        // last question names a file of rock with its right length and must still find nothing in
        // jazz.
        TagCache::Lookup lookup(cache);
        EXPECT_EQ(lookup.fieldsOf(rock, "a.mp3", 10)->title, "A");
        EXPECT_EQ(lookup.fieldsOf(rock, "c.mp3", 50)->title, "C");
        EXPECT_EQ(lookup.fieldsOf(jazz, "j.mp3", 40)->title, "J");
        EXPECT_FALSE(lookup.fieldsOf(jazz, "c.mp3", 50));
    }

    const std::vector<CatalogueRecord> kept = {record(rock, "a.mp3", 10),
                                               record(folk, QString::fromUtf8("ö.flac"), 30)};
    const std::vector<CatalogueRecord> more = {record(rock, "c.mp3", 50)};
    // A file stays if either list names it: a and ö come from kept, c from more. That drops b and
    // j, and 5 entries become 3.
    PruneTagCache(*db(), kept, more);
    const TagCache cache = load();
    EXPECT_EQ(cache.size(), 3);
    EXPECT_TRUE(cache.find(rock, "a.mp3") && cache.find(rock, "c.mp3"));
    EXPECT_FALSE(cache.find(rock, "b.mp3"));
    EXPECT_EQ(cache.folderOf(jazz), -1) << "a folder without a listed file goes whole";
}

TEST_F(TagCacheTest, ADamagedFolderHoldsNoEntriesAndTheNextStoreMendsIt)
{
    StoreTagCache(*db(),
                  {{rock, "a.mp3", Fields("A", "X", 10, 1970)}, {folk, "f.mp3", Fields("F", "Y", 20, 1971)}});
    {
        // Writes past the library, because StoreTagCache would only produce whole blobs.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(dir.filePath("list.sqlite").toUtf8().constData(), &raw), SQLITE_OK);
        // The directory is compared as a BLOB because SQLite never treats a text value and a blob
        // as equal.
        ASSERT_EQ(
            sqlite3_exec(
                raw, "UPDATE tag_folders SET files = x'01ff' WHERE directory = CAST('/music/Rock/' AS BLOB);",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Proves that the WHERE found the row; otherwise the folder would still be whole and the
        // test would damage nothing.
        ASSERT_EQ(sqlite3_changes(raw), 1);
        sqlite3_close(raw);
    }
    // Loading does not throw over the damaged folder. It just has no entries, and folk beside it
    // stays readable.
    EXPECT_FALSE(load().find(rock, "a.mp3"));
    EXPECT_TRUE(load().find(folk, "f.mp3"));
    // The damaged blob gives nothing to merge with, so the folder is written anew with b alone.
    StoreTagCache(*db(), {{rock, "b.mp3", Fields("B", "X", 30, 1972)}});
    const TagCache cache = load();
    EXPECT_TRUE(cache.find(rock, "b.mp3"));
    EXPECT_FALSE(cache.find(rock, "a.mp3")) << "its file is read again by the next pass";
    EXPECT_TRUE(cache.find(folk, "f.mp3"));
}

TEST_F(TagCacheTest, AnEntryStoredOneByOneIsFoundInItsFolderAndANewOne)
{
    StoreTagCache(*db(), {{rock, "b.mp3", Fields("B", "X", 20, 1971)}});
    // Each store holds one entry, and this one sorts ahead of the b already there. The next
    // replaces b in place, and the last starts a folder, which leaves 3 entries.
    StoreTagCache(*db(), {{rock, "a.mp3", Fields("A", "X", 10, 1970)}});
    StoreTagCache(*db(), {{rock, "b.mp3", Fields("B2", "X", 20, 1971)}});
    StoreTagCache(*db(), {{jazz, "j.mp3", Fields("J", "Z", 40, 1973)}});
    const TagCache cache = load();
    EXPECT_EQ(cache.size(), 3);
    EXPECT_EQ(cache.find(rock, "a.mp3")->fields.title, "A");
    EXPECT_EQ(cache.find(rock, "b.mp3")->fields.title, "B2");
    EXPECT_EQ(cache.find(jazz, "j.mp3")->fields.title, "J");
}

} // namespace

TEST_F(TagCacheTest, ALookupsFieldsAreItsOwnUntilItsNextAndACopyOutlivesThem)
{
    // Names in every order their bytes may take: upper before lower, a stray byte of an old disk's
    // Latin-1 name (U+DC00 + the byte), characters past ASCII, names alike in their first bytes and
    // names shorter than the prefix a search compares first.
    const QString stray = QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".mp3");
    const std::vector<std::pair<QString, const char*>> files = {
        {"z.mp3", "Last"},        {"B.mp3", "Upper"},      {QString::fromUtf8("é.mp3"), "Accent"},
        {stray, "Stray byte"},    {"a.mp3", "Lower"},      {QString::fromUtf8("日本.flac"), "Wide"},
        {"01 - B.mp3", "Second"}, {"01 - A.mp3", "First"}, {"ab", "Short"},
        {"a", "Shorter"},         {"abc", "Three"},
    };
    std::vector<ReadFields> read;
    // The length is 10 plus the index, so each file has its own: z.mp3 has 10, the stray name 13
    // and a.mp3 14. The lookups below use these numbers.
    for (size_t i = 0; i < files.size(); ++i)
        read.push_back({rock, files[i].first, Fields(files[i].second, "X", qint64(10 + i), 1970)});
    StoreTagCache(*db(), read);
    const TagCache cache = load();
    ASSERT_EQ(cache.size(), qsizetype(files.size()));
    TagCache::Lookup lookup(cache);
    for (size_t i = 0; i < files.size(); ++i) {
        // The pointer leads to fields held by the lookup, which its next call may overwrite, so
        // the title is checked before the loop goes on.
        const AudioFields* fields = lookup.fieldsOf(rock, files[i].first, qint64(10 + i));
        ASSERT_TRUE(fields) << files[i].first.toStdString();
        EXPECT_EQ(fields->title, QString::fromUtf8(files[i].second));
    }
    // Copies the title out of the lookup's fields before the next call reuses them.
    const QString kept = lookup.fieldsOf(rock, "a.mp3", 14)->title;
    const AudioFields* next = lookup.fieldsOf(rock, "z.mp3", 10);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->title, "Last");
    EXPECT_EQ(kept, "Lower") << "a copy taken keeps its text when the lookup unpacks the next";
    // 13 is the length stored for the stray name, so only the difference in the name can make this
    // fail.
    EXPECT_FALSE(lookup.fieldsOf(rock, "cafe.mp3", 13)) << "the stray byte is no e";

    // A lookup for some columns unpacks their texts and every number, and leaves the rest empty.
    TagCache::Lookup some(cache, EntryTextsFor({ListColumn::Year, ListColumn::Artist, ListColumn::Format}));
    // Year, artist and format were asked for. The sample rate is filled in all the same because it
    // is a number, while title and album are texts nobody asked for.
    const AudioFields* few = some.fieldsOf(rock, "a.mp3", 14);
    ASSERT_TRUE(few);
    EXPECT_EQ(few->artist, "X");
    EXPECT_EQ(few->format, "FLAC");
    EXPECT_TRUE(few->title.isEmpty() && few->album.isEmpty());
    EXPECT_EQ(few->year, 1970);
    EXPECT_EQ(few->sampleRate, 96000);
    EXPECT_EQ(lookup.fieldsOf(rock, "a.mp3", 14)->album, "Album, \"quoted\"")
        << "the whole lookup, all of them";

    // Entries stored one by one, in the other order, land in the same order, and a replaced one
    // keeps its place.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        StoreTagCache(*db(), {{jazz, it->first, Fields(it->second, "Y", 1, 1980)}});
    // B.mp3 is already in jazz from the reversed loop, so this replaces an entry with others on
    // both sides of it.
    StoreTagCache(*db(), {{jazz, "B.mp3", Fields("Upper again", "Y", 1, 1981)}});
    const TagCache inserted = load();
    // 11 files in rock and 11 in jazz make 22, although jazz was stored into 12 times.
    EXPECT_EQ(inserted.size(), qsizetype(2 * files.size()));
    TagCache::Lookup again(inserted);
    // Finding every name again shows that single inserts in reverse kept the order a search
    // depends on. All of jazz was stored with length 1.
    for (const auto& [name, title] : files)
        EXPECT_TRUE(again.fieldsOf(jazz, name, 1)) << name.toStdString();
    EXPECT_EQ(again.fieldsOf(jazz, "B.mp3", 1)->title, "Upper again");
}
