/*
 * Checks ReadTag, WriteTag, RemoveTag and CutTagFields on real files, down to single bytes of the
 * 128-byte ID3v1 block at the end of an MP3. RawTag builds the expected block without the code
 * under test, Audio supplies what stands before it, and the parameterized suites write a file,
 * make one call and compare what is left. Later tests take away permission or room and check both
 * the TagResult and that the old bytes are still there. Locks, mounts and limits are local
 * objects, so files are set up before them and scopes decide how long they hold.
 */
#include "id3/tag_block.h"
#include "id3/tag_bytes.h"
#include "id3/tag_editor_commands.h"
#include "support/ordinary_user.h"
#include "support/program_folder_fixture.h"
#include "support/short_of_room.h"
#include "support/unwritable_place.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

class TagBlockTest : public ProgramFolderTest {};

// The order is that of the members of TagFields, with year before comment. All six are QString, so
// a swapped pair still compiles and shows up only as a failing comparison.
TagFields Fields(QString title, QString artist, QString album, QString year, QString comment, QString genre)
{
    return {title, artist, album, year, comment, genre};
}

// ---- ReadTag ---------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    QByteArray file;
    std::optional<TagFields> expected;
};

// GoogleTest finds this overload through the namespace of ReadCase and prints the case by name;
// without it a failure would dump the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadTagTest : public TagBlockTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTagTest, ReadsTheBlock)
{
    const QString mp3 = writeFile("song.mp3", GetParam().file);
    EXPECT_EQ(ReadTag(mp3), GetParam().expected);
}

// An empty 30-byte field padded with spaces reads back as 30 spaces, not as an empty text, because
// ReadTag stops at a zero byte and trims nothing.
const QString k30 = QString(30, QLatin1Char(' '));

// ReadTag takes a field up to its first zero byte or its full width: with pad '\0' the year 99 is
// stored with two zeros behind it and reads as "99". The comment "Remastered" ends long before the
// track number in byte 126, so the 7 does not show. The marker must be exactly TAG and start 128
// bytes before the end, so one more byte of audio or a block cut to 127 makes the file untagged.
// The literal with \xDC is split because the b and e of "ber" would count as hex digits.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ReadTagTest,
    ::testing::Values(
        ReadCase{"space_padded_fields_keep_their_spaces",
                 Audio(300) + RawTag{.title = "Song",
                                     .artist = "Band",
                                     .album = "Disc",
                                     .year = "1999",
                                     .comment = "Nice",
                                     .genre = 17}
                                  .bytes(),
                 Fields("Song" + QString(26, ' '), "Band" + QString(26, ' '), "Disc" + QString(26, ' '),
                        "1999", "Nice" + QString(26, ' '), "Rock")},
        ReadCase{
            "zero_padded_fields_end_at_the_first_zero",
            Audio(300) +
                RawTag{
                    .title = "Song", .artist = "Band", .year = "99", .comment = "", .genre = 0, .pad = '\0'}
                    .bytes(),
            Fields("Song", "Band", "", "99", "", "Blues")},
        ReadCase{"a_full_field_without_zero_reads_its_whole_width",
                 RawTag{.title = QByteArray(30, 'T'), .year = "2001", .genre = 147}.bytes(),
                 Fields(QString(30, 'T'), k30, k30, "2001", k30, "Synth Pop")},
        ReadCase{"genre_255_reads_empty", RawTag{.genre = 255}.bytes(),
                 Fields(k30, k30, k30, "    ", k30, "")},
        // Older saves wrote 148 for no genre; it and every slot up to 255 still read as none.
        ReadCase{"genre_148_reads_empty", RawTag{.genre = 148}.bytes(),
                 Fields(k30, k30, k30, "    ", k30, "")},
        ReadCase{"genre_200_reads_empty", RawTag{.genre = 200}.bytes(),
                 Fields(k30, k30, k30, "    ", k30, "")},
        ReadCase{"track_number_ends_the_comment",
                 Audio(10) + RawTag{.comment = "Remastered", .genre = 8, .pad = '\0', .track = 7}.bytes(),
                 Fields("", "", "", "", "Remastered", "Jazz")},
        ReadCase{
            "iso_8859_1_bytes_read_as_their_letters",
            RawTag{.title = "Caf\xE9 \xDC"
                            "ber",
                   .genre = 1}
                .bytes(),
            Fields(QString::fromUtf8("Café Über") + QString(21, ' '), k30, k30, "    ", k30, "Classic Rock")},
        ReadCase{"lower_case_marker_is_no_tag", Audio(200) + RawTag{.marker = "tag", .title = "x"}.bytes(),
                 std::nullopt},
        ReadCase{"removed_marker_is_no_tag", Audio(200) + RawTag{.marker = "000", .title = "x"}.bytes(),
                 std::nullopt},
        ReadCase{"a_marker_not_128_bytes_from_the_end_is_no_tag",
                 Audio(200) + RawTag{.title = "x"}.bytes() + Audio(1), std::nullopt},
        ReadCase{"under_128_bytes_is_no_tag", RawTag{.title = "x"}.bytes().left(127), std::nullopt},
        ReadCase{"empty_file_is_no_tag", QByteArray(), std::nullopt}));

TEST_F(TagBlockTest, AMissingFileHasNoTagAndIsNotCreated)
{
    const QString mp3 = path("gone.mp3");
    EXPECT_EQ(ReadTag(mp3), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(mp3));
}

// ---- WriteTag --------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    QByteArray before;
    TagFields fields;
    QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class WriteTagTest : public TagBlockTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteTagTest, WritesTheBlock)
{
    const QString mp3 = writeFile("song.mp3", GetParam().before);
    EXPECT_EQ(WriteTag(mp3, GetParam().fields), TagResult::Success);
    EXPECT_EQ(readBytes(mp3).toHex(' '), GetParam().after.toHex(' '));
}

const TagFields kEmpty;
// Padded with spaces, so byte 125 is a space and not zero and the block carries no track number.
// Genre 3 and the text Old differ from what the tests write, so leftovers would show.
const QByteArray kOldTag =
    RawTag{.title = "Old", .artist = "Old", .album = "Old", .year = "1970", .comment = "Old", .genre = 3}
        .bytes();

// The track cases turn on the layout: the comment fills bytes 97 to 126, and a track number sits
// in 126 behind a zero in 125. A comment of 28 characters ends at 124 and leaves both bytes alone;
// one of 29 reaches 125 and the number gives way to padding. A number in a block marked 000 is
// dropped, since that tag counts as gone. For characters, e plus a combining acute becomes the
// single byte E9, and the emoji, two QChars long, becomes one question mark.
INSTANTIATE_TEST_SUITE_P(
    Blocks, WriteTagTest,
    ::testing::Values(
        WriteCase{"appends_to_a_file_without_tag", Audio(300),
                  Fields("Song", "Band", "Disc", "1999", "Nice", "Rock"),
                  Audio(300) + RawTag{.title = "Song",
                                      .artist = "Band",
                                      .album = "Disc",
                                      .year = "1999",
                                      .comment = "Nice",
                                      .genre = 17}
                                   .bytes()},
        WriteCase{"overwrites_a_tag_in_place", Audio(300) + kOldTag, Fields("New", "", "", "", "", "Jazz"),
                  Audio(300) + RawTag{.title = "New", .genre = 8}.bytes()},
        WriteCase{"reuses_a_removed_block", Audio(300) + RawTag{.marker = "000", .title = "Old"}.bytes(),
                  Fields("New", "", "", "", "", "Jazz"),
                  Audio(300) + RawTag{.title = "New", .genre = 8}.bytes()},
        WriteCase{"appends_after_a_lower_case_marker", Audio(10) + RawTag{.marker = "tag"}.bytes(), kEmpty,
                  Audio(10) + RawTag{.marker = "tag"}.bytes() + RawTag{.genre = 255}.bytes()},
        WriteCase{"appends_to_a_file_under_128_bytes", kOldTag.left(100), kEmpty,
                  kOldTag.left(100) + RawTag{.genre = 255}.bytes()},
        WriteCase{"appends_to_an_empty_file", QByteArray(), kEmpty, RawTag{.genre = 255}.bytes()},
        WriteCase{"cuts_long_texts_to_their_widths", Audio(1),
                  Fields(QString(31, 't'), QString(35, 'a'), QString(30, 'b'), "19999", QString(40, 'c'), ""),
                  Audio(1) + RawTag{.title = QByteArray(30, 't'),
                                    .artist = QByteArray(30, 'a'),
                                    .album = QByteArray(30, 'b'),
                                    .year = "1999",
                                    .comment = QByteArray(30, 'c'),
                                    .genre = 255}
                                 .bytes()},
        WriteCase{"fills_zero_padded_fields_with_spaces",
                  Audio(1) + RawTag{.title = "Song", .genre = 0, .pad = '\0'}.bytes(),
                  Fields("Song", "", "", "", "", "Blues"),
                  Audio(1) + RawTag{.title = "Song", .genre = 0}.bytes()},
        WriteCase{"a_genre_matches_only_with_its_exact_case", Audio(1), Fields("", "", "", "", "", "rock"),
                  Audio(1) + RawTag{.genre = 255}.bytes()},
        WriteCase{"a_genre_is_not_trimmed", Audio(1), Fields("", "", "", "", "", "Rock "),
                  Audio(1) + RawTag{.genre = 255}.bytes()},
        WriteCase{"the_table_s_own_spelling_matches", Audio(1),
                  Fields("", "", "", "", "", "Comteporary Christian"),
                  Audio(1) + RawTag{.genre = 140}.bytes()},
        WriteCase{
            "characters_outside_iso_8859_1_become_question_marks", Audio(1),
            Fields(QString::fromUtf8("Ω café"), QString::fromUtf8("e\u0301t\u00e9"), QString::fromUtf8("😀x"),
                   "", "", ""),
            Audio(1) +
                RawTag{.title = "? caf\xE9", .artist = "\xE9t\xE9", .album = "?x", .genre = 255}.bytes()},
        WriteCase{"keeps_a_track_number_beside_a_28_character_comment",
                  Audio(1) + RawTag{.comment = "old", .genre = 1, .pad = '\0', .track = 9}.bytes(),
                  Fields("", "", "", "", QString(28, 'c'), ""),
                  Audio(1) + RawTag{.comment = QByteArray(28, 'c'), .genre = 255, .track = 9}.bytes()},
        WriteCase{"keeps_a_track_number_beside_an_empty_comment",
                  Audio(1) + RawTag{.comment = "old", .genre = 1, .pad = '\0', .track = 9}.bytes(), kEmpty,
                  Audio(1) + RawTag{.genre = 255, .track = 9}.bytes()},
        WriteCase{"a_29_character_comment_takes_the_track_bytes",
                  Audio(1) + RawTag{.comment = "old", .genre = 1, .pad = '\0', .track = 9}.bytes(),
                  Fields("", "", "", "", QString(29, 'c'), ""),
                  Audio(1) + RawTag{.comment = QByteArray(29, 'c'), .genre = 255}.bytes()},
        WriteCase{"a_removed_tag_s_track_number_is_not_revived",
                  Audio(1) + RawTag{.marker = "000", .genre = 1, .pad = '\0', .track = 9}.bytes(), kEmpty,
                  Audio(1) + RawTag{.genre = 255}.bytes()}));

TEST_F(TagBlockTest, SavingTwiceKeepsTheLengthOfTheFirstSave)
{
    const QString mp3 = writeFile("song.mp3", Audio(1000));
    ASSERT_EQ(WriteTag(mp3, Fields("One", "", "", "", "", "Pop")), TagResult::Success);
    // 1000 bytes of audio plus one 128-byte block. The second save has to find the first block and
    // write over it; a second append would give 1256.
    EXPECT_EQ(QFileInfo(mp3).size(), 1128);
    ASSERT_EQ(WriteTag(mp3, Fields("Two", "", "", "", "", "Pop")), TagResult::Success);
    EXPECT_EQ(QFileInfo(mp3).size(), 1128);
    EXPECT_EQ(ReadTag(mp3)->title, "Two" + QString(27, ' '));
}

// CutTagFields tells what a save will keep, without touching a file: texts cut to their widths and
// characters outside ISO 8859-1 replaced, but no padding. The file adds the padding, so a text
// read back is the cut text followed by spaces.
TEST_F(TagBlockTest, CutFieldsAreWhatReadsBack)
{
    const TagFields typed = Fields(QString(35, 'x'), QString::fromUtf8("Björk Ω"), "", "20245", "c", "Rock");
    const TagFields cut = CutTagFields(typed);
    EXPECT_EQ(cut, Fields(QString(30, 'x'), QString::fromUtf8("Björk ?"), "", "2024", "c", "Rock"));
    const QString mp3 = writeFile("song.mp3", Audio(10));
    ASSERT_EQ(WriteTag(mp3, typed), TagResult::Success);
    const TagFields read = *ReadTag(mp3);
    EXPECT_EQ(read.title, cut.title);
    // The seven characters of the cut artist plus 23 spaces fill the 30-byte field; the title
    // needs none, as its 30 characters fill the width.
    EXPECT_EQ(read.artist, cut.artist + QString(23, ' '));
    EXPECT_EQ(read.year, cut.year);
}

TEST_F(TagBlockTest, AMissingFileIsAnotherFailureAndIsNotCreated)
{
    const QString mp3 = path("gone.mp3");
    EXPECT_EQ(WriteTag(mp3, kEmpty), TagResult::OtherFailure);
    // A missing file has no tag to take off, so removing succeeds where writing fails.
    EXPECT_EQ(RemoveTag(mp3), TagResult::Success);
    EXPECT_FALSE(QFileInfo::exists(mp3));
}

TEST_F(TagBlockTest, AFolderIsAnotherFailure)
{
    const QString folder = makeFolder("album.mp3");
    EXPECT_EQ(WriteTag(folder, kEmpty), TagResult::OtherFailure);
    EXPECT_EQ(ReadTag(folder), std::nullopt);
}

// ---- RemoveTag -------------------------------------------------------------------------------

struct RemoveCase {
    const char* name;
    QByteArray before;
    QByteArray after;
};

void PrintTo(const RemoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemoveTagTest : public TagBlockTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveTagTest, TakesTheTagOffTheEnd)
{
    const QString mp3 = writeFile("song.mp3", GetParam().before);
    EXPECT_EQ(RemoveTag(mp3), TagResult::Success);
    EXPECT_EQ(readBytes(mp3).toHex(' '), GetParam().after.toHex(' '));
    EXPECT_EQ(ReadTag(mp3), std::nullopt);
}

// Replacing the first three bytes of kOldTag keeps the block at 128 bytes, so 178 bytes shrink to
// 50. At 127 bytes, with the genre byte missing, the same text is no block and the file keeps its
// length.
INSTANTIATE_TEST_SUITE_P(
    Blocks, RemoveTagTest,
    ::testing::Values(
        RemoveCase{"a_tag_is_cut_off", Audio(50) + kOldTag, Audio(50)},
        RemoveCase{"a_tag_that_is_the_whole_file", kOldTag, QByteArray()},
        // Marked "000" by older versions: no tag, but its texts are still there, so it goes too.
        RemoveCase{"a_block_marked_removed_is_cut_off", Audio(50) + "000" + kOldTag.mid(3), Audio(50)},
        RemoveCase{"a_file_without_tag_is_left_alone", Audio(500), Audio(500)},
        RemoveCase{"a_lower_case_marker_is_left_alone", Audio(5) + RawTag{.marker = "tag"}.bytes(),
                   Audio(5) + RawTag{.marker = "tag"}.bytes()},
        RemoveCase{"a_file_under_128_bytes_is_left_alone", kOldTag.left(127), kOldTag.left(127)}));

TEST_F(TagBlockTest, WriteAfterRemoveAppendsAgain)
{
    const QString mp3 = writeFile("song.mp3", Audio(400) + kOldTag);
    ASSERT_EQ(RemoveTag(mp3), TagResult::Success);
    // The block is cut off and not just marked, so 528 bytes become 400 and the next save appends
    // at 400.
    EXPECT_EQ(QFileInfo(mp3).size(), 400);
    ASSERT_EQ(WriteTag(mp3, Fields("Back", "", "", "", "", "Rock")), TagResult::Success);
    EXPECT_EQ(readBytes(mp3), (Audio(400) + RawTag{.title = "Back", .genre = 17}.bytes()));
}

// ---- Attributes and unwritable places ---------------------------------------------------------

TEST_F(TagBlockTest, AReadOnlyFileIsClearedThenWritten)
{
    const QString mp3 = writeFile("song.mp3", Audio(10));
    ASSERT_TRUE(QFile::setPermissions(mp3, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_EQ(WriteTag(mp3, Fields("Song", "", "", "", "", "")), TagResult::Success);
    EXPECT_EQ(readBytes(mp3), (Audio(10) + RawTag{.title = "Song", .genre = 255}.bytes()));
    // Mode bits do not stop root from writing, so the bits are checked as well as the content: the
    // owner's write bit was added and the group's read bit survived.
    EXPECT_EQ(QFile::permissions(mp3) & (QFile::WriteOwner | QFile::ReadGroup),
              QFile::WriteOwner | QFile::ReadGroup);
}

// Clearing the read-only state is part of changing a file. RemoveTag looks for a tag first, and a
// file without one keeps its mode.
TEST_F(TagBlockTest, RemoveClearsAReadOnlyFileOnlyWhenItHasATag)
{
    const QString tagged = writeFile("tagged.mp3", Audio(10) + kOldTag);
    const QString plain = writeFile("plain.mp3", Audio(10));
    for (const QString& mp3 : {tagged, plain})
        ASSERT_TRUE(QFile::setPermissions(mp3, QFile::ReadOwner));
    EXPECT_EQ(RemoveTag(tagged), TagResult::Success);
    EXPECT_EQ(RemoveTag(plain), TagResult::Success);
    EXPECT_EQ(readBytes(tagged), Audio(10));
    EXPECT_TRUE(QFile::permissions(tagged) & QFile::WriteOwner);
    EXPECT_FALSE(QFile::permissions(plain) & QFile::WriteOwner);
}

TEST_F(TagBlockTest, AnImmutableFileIsAnAccessFailureAndStaysAsItWas)
{
    const QByteArray before = Audio(10) + kOldTag;
    const QString mp3 = writeFile("song.mp3", before);
    // Taken after the file has its content and held to the end of the test, so both calls and the
    // comparison see a file that cannot be changed.
    ImmutableFile lock(mp3);
    if (!lock.available())
        GTEST_SKIP() << lock.why.toStdString();
    EXPECT_EQ(WriteTag(mp3, Fields("New", "", "", "", "", "")), TagResult::AccessFailure);
    EXPECT_EQ(RemoveTag(mp3), TagResult::AccessFailure);
    EXPECT_EQ(readBytes(mp3), before);
    EXPECT_TRUE(ReadTag(mp3).has_value());
}

TEST_F(TagBlockTest, AFileOnAReadOnlyMediumIsAnAccessFailure)
{
    const QByteArray before = Audio(10) + kOldTag;
    const QString tagged = writeFile("medium/tagged.mp3", before);
    const QString plain = writeFile("medium/plain.mp3", Audio(10));
    ASSERT_TRUE(QFile::setPermissions(plain, QFile::ReadOwner));
    // Both files and the mode of plain are set up first, because nothing can be changed under this
    // folder once it is a read-only mount.
    ReadOnlyMount medium(path("medium"));
    if (!medium.available())
        GTEST_SKIP() << medium.why.toStdString();
    EXPECT_EQ(WriteTag(tagged, kEmpty), TagResult::AccessFailure);
    EXPECT_EQ(RemoveTag(tagged), TagResult::AccessFailure);
    // The read-only attribute cannot be cleared there either.
    EXPECT_EQ(WriteTag(plain, kEmpty), TagResult::AccessFailure);
    EXPECT_EQ(readBytes(tagged), before);
    EXPECT_EQ(readBytes(plain), Audio(10));
}

TEST_F(TagBlockTest, AFileThatCannotBeReadIsAnAccessFailureOfRemove)
{
    // Root may read a file whatever its mode bits say, so the test body runs as an ordinary user.
    // RemoveTag must read the end of the file to learn whether there is a tag; when it cannot, it
    // reports AccessFailure and not the Success it gives for a file without one.
    AsOrdinaryUser(dir.path(), [&] {
        const QByteArray before = Audio(10) + kOldTag;
        const QString mp3 = writeFile("song.mp3", before);
        ASSERT_TRUE(QFile::setPermissions(mp3, QFile::WriteOwner));
        EXPECT_EQ(RemoveTag(mp3), TagResult::AccessFailure);
        QFile::setPermissions(mp3, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readBytes(mp3), before);
    });
}

// ---- A write that runs out of room -----------------------------------------------------------

// 50 bytes of room are left after the file's last byte: the write gets that far, then fails.
constexpr int kRoom = 50;
// That is 8142 bytes. On a file system with 4096-byte blocks, 50 more bytes fit into the second
// block, so an append of 128 needs a third one.
constexpr int kLength = 2 * 4096 - kRoom; // ends 50 bytes before the end of its last block

struct ShortWriteCase {
    const char* name;
    QByteArray file;
    bool remove; // RemoveTag, else WriteTag
    qint64 room; // bytes from the start of the write to the limit
};

void PrintTo(const ShortWriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortWriteTest : public TagBlockTest, public ::testing::WithParamInterface<ShortWriteCase> {
protected:
    TagResult write(const QString& mp3) const
    {
        return GetParam().remove ? RemoveTag(mp3)
                                 : WriteTag(mp3, Fields("New title", "", "", "", "", "Jazz"));
    }
};

TEST_P(ShortWriteTest, AFailedWriteLeavesTheFileAsItWas)
{
    const QByteArray before = GetParam().file;
    const QString mp3 = writeFile("song.mp3", before);
    // Where the first byte of the block goes. Appending to 8142 bytes starts at 8142, and with 50
    // bytes of room the limit is 8192. Writing over an old tag starts 128 bytes earlier, at 8014,
    // and the limit of 8064 then lies inside the file.
    const qint64 start =
        GetParam().remove || before.endsWith(kOldTag) ? before.size() - kTagSize : before.size();
    TagResult result;
    {
        // The inner scope ends the limit before the file is read back and the write is repeated.
        FileSizeLimit limit(start + GetParam().room);
        result = write(mp3);
    }
    EXPECT_EQ(result, TagResult::OtherFailure);
    // An append must be cut back to the old length, and an overwrite must put back the bytes of
    // the old tag it had already replaced.
    EXPECT_EQ(readBytes(mp3), before);
    EXPECT_EQ(write(mp3), TagResult::Success) << "with room again";
}

INSTANTIATE_TEST_SUITE_P(Writes, ShortWriteTest,
                         ::testing::Values(ShortWriteCase{"an_appended_tag", Audio(kLength), false, kRoom},
                                           ShortWriteCase{"an_appended_tag_without_room_for_a_byte",
                                                          Audio(kLength), false, 0},
                                           ShortWriteCase{"a_tag_overwritten_in_place",
                                                          Audio(kLength - kTagSize) + kOldTag, false, kRoom}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taking a tag off writes nothing, so a file at the limit of what it may grow to loses its tag.
TEST_F(TagBlockTest, RemovingATagNeedsNoRoom)
{
    const QString mp3 = writeFile("song.mp3", Audio(kLength - kTagSize) + kOldTag);
    {
        // The limit sits at 8014, the length without the tag, below the present 8142 bytes. A
        // removal that wrote anything past that point would fail, while cutting the file short
        // passes.
        FileSizeLimit limit(kLength - kTagSize);
        EXPECT_EQ(RemoveTag(mp3), TagResult::Success);
    }
    EXPECT_EQ(readBytes(mp3), Audio(kLength - kTagSize));
}

TEST_F(TagBlockTest, AnAppendThatFillsTheDiskLeavesTheFileAtItsOldLength)
{
    const QString disk = makeFolder("disk");
    SmallFileSystem small(disk, 16 * 4096);
    if (!small.available())
        GTEST_SKIP() << small.why.toStdString();
    const QByteArray before = Audio(kLength);
    const QString mp3 = writeFile("disk/song.mp3", before);
    // The song must be there first, as the filler takes the room that is left. The append of 128
    // bytes then needs more than the 50 left in the song's last block.
    small.fill();
    EXPECT_EQ(WriteTag(mp3, Fields("New title", "", "", "", "", "")), TagResult::OtherFailure);
    EXPECT_EQ(readBytes(mp3), before);
    QFile::remove(disk + "/filler");
    EXPECT_EQ(WriteTag(mp3, Fields("New title", "", "", "", "", "")), TagResult::Success);
    EXPECT_EQ(ReadTag(mp3)->title.trimmed(), "New title");
}

} // namespace

TEST_F(TagBlockTest, ANameThatIsNotUtf8IsReadWrittenAndClearedByItsOwnBytes)
{
    // The byte E9 followed by a dot is not valid UTF-8, so a path decoded and encoded again the
    // plain way would name a different file. Each call below has to find the file by the same
    // QString.
    const QString mp3 = writeNativeFile("caf\xe9.mp3", QByteArray(200, 'x'));
    TagFields fields;
    fields.title = "Title";
    EXPECT_EQ(WriteTag(mp3, fields), TagResult::Success);
    ASSERT_TRUE(ReadTag(mp3).has_value());
    EXPECT_EQ(ReadTag(mp3)->title.trimmed(), "Title");
    EXPECT_EQ(RemoveTag(mp3), TagResult::Success);
    EXPECT_FALSE(ReadTag(mp3).has_value());
    EXPECT_TRUE(SizeLine(mp3).startsWith("Size: 200 bytes")) << SizeLine(mp3).toStdString();
}
