/*
 * Drives a TagReadAhead directly: records go in through add, the test waits until the handed-out
 * work is done, and finish returns the handover. The handover is then compared with the cache
 * loaded afresh from the database, which shows both what was read and what was stored. A second
 * read-ahead over the same database must find its answers there without reading.
 */
#include "platform/failure.h"
#include "tags/copied_audio.h"
#include "tags/tag_read_ahead.h"

#include <QFile>

namespace {

// The read-ahead alone, over a folder of real audio files, as the scan hands them to it.
class TagReadAheadTest : public CopiedAudioTest {
protected:
    void handAll(TagReadAhead& ahead) const
    {
        for (const CatalogueRecord& record : records)
            ahead.add(record);
        ahead.waitForHandedOut();
    }
};

} // namespace

TEST_F(TagReadAheadTest, HandsOverEachFileAsItBecameAndStoresWhatItRead)
{
    TagReadAhead ahead(database, 2); // the last chunk, left unfilled, is the pass's
    handAll(ahead);
    TagReadAhead::Handover handover = ahead.finish();
    ASSERT_EQ(handover.looked.size(), records.size());
    // Rounds down to full chunks of two: 15 records give 14, and the fifteenth is not looked at.
    // The minimum below matters when the count is even, as the missing last file then falls inside
    // a chunk but is not read.
    const size_t whole = records.size() / 2 * 2;
    EXPECT_EQ(handover.read, qint64(std::min(whole, records.size() - 1)));
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(handover.looked[i].looked, i < whole) << records[i].FileName.toStdString();
    EXPECT_TRUE(handover.cache.isEmpty()) << "the cache as it was loaded";
    const TagCache stored = cache();
    EXPECT_EQ(stored.size(), handover.read);
    const size_t m4a = indexOf("song.m4a");
    if (m4a < whole) {
        const std::optional<AudioFields> fields = stored.fieldsOf(records[m4a]);
        ASSERT_TRUE(fields);
        EXPECT_EQ(handover.looked[m4a].audioBitRate, fields->bitRate);
        EXPECT_EQ(fields->format, "AAC");
    }
}

TEST_F(TagReadAheadTest, AnUnchangedFileIsTakenFromTheCacheAndOneThatIsGoneIsNotRead)
{
    {
        TagReadAhead first(database, 1);
        handAll(first);
    } // left without a handover, as by a failed scan: what it read is stored all the same
    ASSERT_EQ(cache().size(), qsizetype(records.size() - 1));

    TagReadAhead again(database, 1);
    handAll(again);
    const TagReadAhead::Handover handover = again.finish();
    EXPECT_EQ(handover.read, 0);
    EXPECT_EQ(handover.cache.size(), qsizetype(records.size() - 1));
    const size_t m4a = indexOf("song.m4a");
    ASSERT_TRUE(handover.cache.fieldsOf(records[m4a]));
    EXPECT_EQ(handover.looked[m4a].audioBitRate, handover.cache.fieldsOf(records[m4a])->bitRate);
    EXPECT_GT(handover.looked[m4a].audioBitRate, 0);
    // A missing file counts as looked at, so the pass need not try it again.
    EXPECT_TRUE(handover.looked.back().looked);
    EXPECT_EQ(handover.looked.back().audioBitRate, 0) << "gone.flac";
    EXPECT_EQ(handover.looked[indexOf("noise.mp3")].audioBitRate, 0) << "no audio, no bit rate";
}

TEST_F(TagReadAheadTest, ADatabaseThatCannotBeMadeFailsTheHandover)
{
    // An ordinary file stands where the database path needs a folder, so the database cannot be
    // created.
    QFile plain(data.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    TagReadAhead ahead(data.filePath("plain/list.sqlite"), 1);
    handAll(ahead);
    // Handing over the records does not throw; the failure comes out of finish.
    EXPECT_THROW(ahead.finish(), CommandFailure);
}
