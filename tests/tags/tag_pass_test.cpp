#include "library/list_database.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "tags/copied_audio.h"
#include "tags/tag_pass.h"
#include "tags/tag_read_ahead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace {

// How much of the files a read-ahead beside the scan came to before the pass: none (no read-ahead),
// all of them or the first half (each handed out and done), or as many as its threads came to.
enum class Ahead { None, All, Half, Racing };

// A list's records over a folder of real audio files, its database in a folder of its own; each
// case with each kind of read-ahead, whose work the pass must take up where it stopped.
class TagPassTest : public CopiedAudioTest, public testing::WithParamInterface<Ahead> {
protected:
    TagPassOutcome pass(bool bitRates = false)
    {
        const Ahead ahead = GetParam();
        if (ahead == Ahead::None)
            return RunTagPass(host, database, records, {}, bitRates);
        TagReadAhead readAhead(database, 1);
        const size_t handed = ahead == Ahead::Half ? records.size() / 2 : records.size();
        for (size_t i = 0; i < handed; ++i)
            readAhead.add(records[i]);
        if (ahead != Ahead::Racing)
            readAhead.waitForHandedOut();
        return RunTagPass(host, database, records, {}, bitRates, &readAhead);
    }
    // The files a read-ahead surely read before a pass that stops at once.
    qint64 readAhead() const
    {
        const qint64 files = qint64(records.size() - 1); // one is gone
        switch (GetParam()) {
        case Ahead::All:
            return files;
        case Ahead::Half:
            return qint64(records.size() / 2);
        default:
            return 0;
        }
    }
    ScriptedHost host;
};

} // namespace

TEST_P(TagPassTest, ReadsEveryFileOnceAndAnUnchangedFileNeverAgain)
{
    const TagPassOutcome first = pass();
    EXPECT_FALSE(first.stopped);
    EXPECT_EQ(first.files, qint64(records.size()));
    EXPECT_EQ(first.read, qint64(records.size() - 1)) << "a file that is gone is not read";
    const TagCache stored = cache();
    EXPECT_EQ(stored.size(), qsizetype(records.size() - 1));
    const std::optional<AudioFields> flac = stored.fieldsOf(record("song.flac"));
    ASSERT_TRUE(flac);
    EXPECT_EQ(flac->format, "FLAC");
    EXPECT_EQ(flac->title, QString::fromUtf8("Ελληνικά τραγούδια"));
    ASSERT_TRUE(stored.fieldsOf(record("noise.mp3")));
    EXPECT_FALSE(stored.fieldsOf(record("noise.mp3"))->readable) << "an unreadable file is remembered too";

    EXPECT_EQ(pass().read, 0);
}

TEST_P(TagPassTest, AChangedFileIsReadAgainAndARemovedOneLeavesTheCache)
{
    pass();
    // Same length, another write time: the tags may have changed in place.
    QFile file(files.filePath("song.ogg"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    std::erase_if(records, [](const CatalogueRecord& r) { return r.FileName == "id3v1.mp3"; });
    EXPECT_EQ(pass().read, 1);
    const TagCache stored = cache();
    EXPECT_FALSE(stored.find(files.path() + "/", "id3v1.mp3"));
    EXPECT_TRUE(stored.find(files.path() + "/", "song.ogg"));
}

TEST_P(TagPassTest, AStoppedPassKeepsWhatItReadAndTheNextReadsTheRest)
{
    host.stopAfterYields = 0;
    const TagPassOutcome stopped = pass();
    EXPECT_TRUE(stopped.stopped);
    if (GetParam() != Ahead::Racing) {
        EXPECT_EQ(stopped.read, readAhead()) << "what the read-ahead read is kept, and no more is read";
    }
    EXPECT_EQ(cache().size(), stopped.read);
    host.stopAfterYields = -1;
    const TagPassOutcome resumed = pass();
    EXPECT_FALSE(resumed.stopped);
    EXPECT_EQ(stopped.read + resumed.read, qint64(records.size() - 1));
}

TEST_P(TagPassTest, EmptyBitRatesComeFromTheAudioAndProbedOnesStay)
{
    for (CatalogueRecord& r : records) {
        if (r.FileName == "notag.mp3")
            r.BitRate = "[160K]";
    }
    pass(true);
    EXPECT_EQ(record("notag.mp3").BitRate, "[160K]");
    const TagCache stored = cache();
    const std::optional<AudioFields> m4a = stored.fieldsOf(record("song.m4a"));
    ASSERT_TRUE(m4a);
    EXPECT_EQ(record("song.m4a").BitRate, QStringLiteral("[%1K]").arg(m4a->bitRate));
    EXPECT_EQ(record("noise.mp3").BitRate, "") << "no audio, no bit rate";
    // From the cache, with no file read, the same.
    for (CatalogueRecord& r : records)
        r.BitRate.clear();
    EXPECT_EQ(pass(true).read, 0);
    EXPECT_EQ(record("song.m4a").BitRate, QStringLiteral("[%1K]").arg(m4a->bitRate));
}

std::string AheadName(const testing::TestParamInfo<Ahead>& info)
{
    static const char* const names[] = {"None", "All", "Half", "Racing"};
    return names[int(info.param)];
}
INSTANTIATE_TEST_SUITE_P(ReadAhead, TagPassTest,
                         testing::Values(Ahead::None, Ahead::All, Ahead::Half, Ahead::Racing), AheadName);
