/*
 * Drives GetFiles, SaveTag, RemoveAllTags and SizeLine without a window. A ScriptedHost stands in
 * for the user interface: a folder queued in it answers the next folder prompt, and messages and
 * busy changes are recorded for the test to read. The files are real ones in the program folder,
 * so results are checked in the return value and on disk.
 */
#include "id3/tag_bytes.h"
#include "id3/tag_editor_commands.h"
#include "support/mp3_bytes.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "support/unwritable_place.h"

namespace {

class TagEditorCommandsTest : public ProgramFolderTest {
protected:
    ScriptedHost host;
};

TEST_F(TagEditorCommandsTest, GetFilesAsksForAFolderAndScansItBusy)
{
    writeFile("music/a.mp3");
    host.folders.push_back(path("music"));
    QStringList found;
    GetFiles(host, [&](const QString& p) { found.append(p); });
    EXPECT_EQ(found, QStringList({path("music/a.mp3")}));
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Choose Drive or Folder to Add to Batch");
    // Depth 1 shows that the scan ran busy, and 0 afterwards that the call undid it.
    EXPECT_EQ(host.maxBusyDepth, 1);
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorCommandsTest, GetFilesCancelledDoesNothing)
{
    // With no folder queued the prompt comes back as cancelled, and the host does not turn busy.
    int found = 0;
    GetFiles(host, [&](const QString&) { ++found; });
    EXPECT_EQ(found, 0);
    EXPECT_EQ(host.maxBusyDepth, 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorCommandsTest, GetFilesOnAFolderThatCannotBeListedIsAnAccessError)
{
    host.folders.push_back(path("no such folder"));
    GetFiles(host, [](const QString&) {});
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "ID3 Tag Editor");
    EXPECT_EQ(host.messages[0].text, "File access error.");
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(TagEditorCommandsTest, SaveWithoutCurrentFileDoesNothing)
{
    EXPECT_EQ(SaveTag(host, QString(), TagFields{.title = "x"}), std::nullopt);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorCommandsTest, SaveReturnsTheCutTexts)
{
    const QString mp3 = writeFile("a.mp3", Audio(10));
    const std::optional<TagFields> cut =
        SaveTag(host, mp3, {QString(35, 'T'), "A", "B", "123456", QString(31, 'C'), "Pop"});
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, TagFields({QString(30, 'T'), "A", "B", "1234", QString(30, 'C'), "Pop"}));
    EXPECT_EQ(ReadTag(mp3)->title, QString(30, 'T'));
}

TEST_F(TagEditorCommandsTest, SaveToAVanishedFileSaysNothing)
{
    // The write fails here, but a missing file is not an access failure: the cut texts still come
    // back and no message appears.
    EXPECT_TRUE(SaveTag(host, path("gone.mp3"), {}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorCommandsTest, RemoveAllStopsAtTheFirstFailure)
{
    const QByteArray tagged = Audio(20) + RawTag{.title = "t"}.bytes();
    const QStringList paths = {writeFile("1.mp3", tagged), writeFile("2.mp3", tagged),
                               writeFile("3.mp3", tagged), writeFile("4.mp3", tagged)};
    ImmutableFile lock(paths[2]);
    if (!lock.available())
        GTEST_SKIP() << lock.why.toStdString();
    // The result is the index of the last file handled, here the one that failed, so the files at
    // 0 and 1 have lost their tags and the one at 3 was not reached.
    EXPECT_EQ(RemoveAllTags(host, paths), 2);
    EXPECT_EQ(ReadTag(paths[0]), std::nullopt);
    EXPECT_EQ(ReadTag(paths[1]), std::nullopt);
    EXPECT_EQ(readBytes(paths[2]), tagged);
    EXPECT_EQ(readBytes(paths[3]), tagged);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "File access error.");
}

TEST_F(TagEditorCommandsTest, RemoveAllOfAnEmptyListHandlesNothing)
{
    // No index exists for an empty list, so the result is empty and not 0, which would mean the
    // first file.
    EXPECT_EQ(RemoveAllTags(host, {}), std::nullopt);
}

TEST_F(TagEditorCommandsTest, RemoveAllGoesToTheLastFile)
{
    const QStringList paths = {writeFile("1.mp3", Audio(5)), writeFile("2.mp3", Audio(300))};
    EXPECT_EQ(RemoveAllTags(host, paths), 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorCommandsTest, SizeLineShowsLengthAndBitRate)
{
    const QByteArray audio = MpegFrames(0xFFFB9000, 6);
    const QString mp3 = writeFile("a.mp3", audio);
    EXPECT_EQ(SizeLine(mp3), QString("Size: %1 bytes   [128K]").arg(audio.size()));
    // Without a frame to read a rate from, the length is still shown.
    EXPECT_EQ(SizeLine(writeFile("b.mp3", "short")), "Size: 5 bytes   [unknown]");
    EXPECT_EQ(SizeLine(path("gone.mp3")), "Size: file not found");
}

} // namespace
