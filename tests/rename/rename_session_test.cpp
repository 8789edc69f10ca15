/*
 * Drives RenameSession, the logic behind the rename utility, without a window. A ScriptedHost
 * takes the place of the user: tests queue folders and answers in it, and it records the prompts,
 * messages and busy states that the session asks for. A test usually loads files into the old and
 * new boxes, sets the session's inputs, runs commands on the new names and then compares the
 * names, the messages or the files on disk. Names change in the boxes first; the disk is touched
 * only by rename().
 */
#include "platform/folder_listing.h"
#include "rename/rename_session.h"
#include "support/program_folder_fixture.h"
#include "support/scripted_host.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <fstream>

namespace {

class RenameSessionTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder = makeFolder(QStringLiteral("music"));
    }

    // Lists the folder holding these MP3 files and copies them into the new box.
    void load(const QStringList& fileNames)
    {
        for (const QString& name : fileNames)
            writeFile(QStringLiteral("music/") + name, name.toUtf8());
        // The folder must be queued before getFile(), which asks the host for one; with nothing
        // queued the host answers as if the user had cancelled.
        host.folders.push_back(folder);
        session.getFile();
        session.copyToNew();
    }

    QStringList files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QString folder;
    ScriptedHost host;
    // Keeps working with the host it is given, so it is declared after it: members are built in
    // this order and destroyed in reverse.
    RenameSession session{host};
};

} // namespace

TEST_F(RenameSessionTest, GetFileListsOnlyMp3NamesSortedWithCaseIgnored)
{
    // "sub.mp3/inner.mp3" makes a folder whose name ends like an MP3 file. Neither it, nor the
    // file inside it, nor the hidden file may be listed.
    for (const char* name :
         {"Song.MP3", "notes.txt", "beta.mp3", "Alpha.mp3", "sub.mp3/inner.mp3", ".hidden.mp3"})
        writeFile(QStringLiteral("music/") + QString::fromLatin1(name));
    host.folders.push_back(folder);
    session.getFile();
    EXPECT_EQ(session.oldNames(), QStringList({"Alpha", "beta", "Song"}));
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Choose The Folder Where Files  Are Located");
    // The host hands over the folder without a trailing separator; the session adds it.
    EXPECT_EQ(session.folder(), folder + QChar(kNativeSeparator));
    // The depth is back at zero, so the busy state begun for the listing was also ended. The
    // largest depth of 1 shows that it was not nested.
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(host.maxBusyDepth, 1);

    // Cancelling lists the chosen folder again.
    writeFile(QStringLiteral("music/Zed.mp3"));
    session.getFile();
    EXPECT_EQ(session.oldNames(), QStringList({"Alpha", "beta", "Song", "Zed"}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RenameSessionTest, GetFileWithoutAFolderListsNothingAndAnUnusableFolderIsReported)
{
    // Nothing is queued and no folder was chosen before, so there is nothing to fall back on: the
    // list stays empty and no message appears.
    session.getFile();
    EXPECT_TRUE(session.oldNames().isEmpty());
    EXPECT_TRUE(host.messages.empty());

    host.folders.push_back(path(QStringLiteral("no such folder")));
    session.getFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "MP3 Rename Utility");
    EXPECT_EQ(host.messages[0].text, "File access error.");
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(RenameSessionTest, CopyKeepsExtraNewNamesAndRenameThenRefusesByLength)
{
    load({"a.mp3", "b.mp3", "c.mp3"});
    session.clickOld(1);
    session.removeOld();
    EXPECT_EQ(session.oldNames(), QStringList({"a", "c"}));
    // Copying overwrites from the top and does not shorten the new box: a and c go over the first
    // two of a, b, c, and the old third name stays, giving a, c, c.
    session.copyToNew();
    EXPECT_EQ(session.newNames(), QStringList({"a", "c", "c"}));

    // Two old names face three new ones. The length check comes before the question, so the
    // refusal is the only message.
    session.rename();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "New box is empty or number of items in boxes is different.");
    EXPECT_EQ(host.messages[0].title, "MP3 Rename Utility");
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    EXPECT_EQ(files(), QStringList({"a.mp3", "b.mp3", "c.mp3"}));
}

// The undo point is one copy of the new names, taken anew at each step. After replaceAll it holds
// "A Side" and "B Side", which the first oops() brings back; a second has nothing older to return
// to.
TEST_F(RenameSessionTest, OopsUndoesOneStepOnly)
{
    load({"b side.mp3", "a side.mp3"});
    session.lowerNames();
    session.capitaliseNames();
    EXPECT_EQ(session.newNames(), QStringList({"A Side", "B Side"}));
    session.swapArtistTitle(); // no dash: nothing changes, but it is a step
    session.inputs().search = "Side";
    session.inputs().replacement = "Face";
    session.replaceAll();
    EXPECT_EQ(session.newNames(), QStringList({"A Face", "B Face"}));
    EXPECT_TRUE(session.inputs().search.isEmpty());
    EXPECT_TRUE(session.inputs().replacement.isEmpty());
    session.oops();
    EXPECT_EQ(session.newNames(), QStringList({"A Side", "B Side"}));
    session.oops();
    EXPECT_EQ(session.newNames(), QStringList({"A Side", "B Side"}));
}

TEST_F(RenameSessionTest, ApplyToTheSelectedNameOnly)
{
    load({"one.mp3", "two.mp3"});
    session.inputs().applyToAll = false;
    session.capitaliseNames(); // nothing selected: nothing changes
    EXPECT_EQ(session.newNames(), QStringList({"one", "two"}));
    session.clickNew(1);
    // Clicking a new name copies it into the edit field as well as selecting it.
    EXPECT_EQ(session.inputs().display, "two");
    session.capitaliseNames();
    session.trimNumbers();
    EXPECT_EQ(session.newNames(), QStringList({"one", "Two"}));
}

TEST_F(RenameSessionTest, TrimMethodGuards)
{
    load({"a_b-c.mp3"});
    session.trimMethod1(); // empty: refused
    session.inputs().text = "_";
    EXPECT_TRUE(session.trimMethod1());
    // Method 1 puts a space in place of the text, so "a_b-c" becomes "a b-c"; method 2 further
    // down removes the text altogether, giving "a bc".
    EXPECT_EQ(session.newNames(), QStringList({"a b-c"}));
    EXPECT_TRUE(session.inputs().text.isEmpty());

    // A single space is refused after the undo point has moved to the present names.
    session.inputs().text = " ";
    EXPECT_FALSE(session.trimMethod1());
    EXPECT_EQ(session.inputs().text, " ");
    session.oops();
    // Had the refused call left the undo point alone, this oops() would have brought back "a_b-c"
    // from before the first trim.
    EXPECT_EQ(session.newNames(), QStringList({"a b-c"}));

    session.inputs().text = "-";
    EXPECT_TRUE(session.trimMethod2());
    EXPECT_EQ(session.newNames(), QStringList({"a bc"}));
    session.inputs().text.clear();
    EXPECT_FALSE(session.trimMethod2());
}

TEST_F(RenameSessionTest, ReplaceWithNothingIsRefusedAndReplaceOnceDeletes)
{
    load({"banana.mp3"});
    session.inputs().search = "an";
    // An empty replacement is refused here, and the search text is cleared all the same, so it is
    // set again below. replaceOnce() does accept it and deletes the first match: "banana" without
    // its first "an" is "bana".
    session.replaceAll();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Can not replace with nothing.");
    EXPECT_EQ(host.messages[0].icon, Icon::Information);
    EXPECT_TRUE(session.inputs().search.isEmpty());
    EXPECT_EQ(session.newNames(), QStringList({"banana"}));

    session.inputs().search = "an";
    session.replaceOnce();
    EXPECT_EQ(session.newNames(), QStringList({"bana"}));
}

TEST_F(RenameSessionTest, InsertTextAndLastTrick)
{
    load({"abc.mp3", "xyz.mp3"});
    session.inputs().text = "01 ";
    session.clickDisplay(0);
    session.insertText();
    EXPECT_EQ(session.newNames(), QStringList({"01 abc", "01 xyz"}));

    // Selected only: the edit field with the text at the caret, here at its very end.
    session.inputs().applyToAll = false;
    session.clickNew(1);
    // "01 xyz" has six characters, so position 6 lies behind the last one.
    session.clickDisplay(6);
    session.inputs().text = "!";
    session.insertText();
    EXPECT_EQ(session.newNames(), QStringList({"01 abc", "01 xyz!"}));
    EXPECT_TRUE(session.inputs().display.isEmpty());
    EXPECT_TRUE(session.inputs().text.isEmpty());

    session.clickNew(0);
    session.inputs().display = "hand made";
    // Puts the edit field's text in place of the selected name as it stands, and counts as a step
    // that oops() can undo.
    session.lastTrick();
    EXPECT_EQ(session.newNames(), QStringList({"hand made", "01 xyz!"}));
    session.oops();
    EXPECT_EQ(session.newNames(), QStringList({"01 abc", "01 xyz!"}));
}

TEST_F(RenameSessionTest, TryThisFirstRunsEveryStepAndOopsUndoesTheLastOne)
{
    load({"my_song.{live}.mp3", "the   band.mp3"});
    session.inputs().applyToAll = false;
    session.tryThisFirst();
    // The command works on all names, and switches the option to all names for good, not just
    // while it runs.
    EXPECT_TRUE(session.inputs().applyToAll);
    EXPECT_TRUE(session.inputs().text.isEmpty());
    EXPECT_EQ(session.newNames(), QStringList({"My Song Live", "The Band"}));
    // Only the last of the inner steps can be undone, and that one had left these names as they
    // were, so the result stays.
    session.oops();
    EXPECT_EQ(session.newNames(), QStringList({"My Song Live", "The Band"}));
}

TEST_F(RenameSessionTest, RenameAsksFirstAndEmptiesBothBoxesOnSuccess)
{
    load({"b.MP3", "a.mp3"});
    session.lowerNames();
    session.inputs().text = "X";
    session.clickDisplay(0);
    session.insertText();
    // No answer is queued, and the host then answers No. The question is recorded, but the files
    // keep their names.
    session.rename(); // answered No
    EXPECT_EQ(files(), QStringList({"a.mp3", "b.MP3"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Rename Files");
    EXPECT_EQ(host.messages[0].text, "Are you sure?");
    EXPECT_EQ(host.messages[0].buttons, Buttons::YesNo);

    host.answers.push_back(Answer::Yes);
    session.rename();
    EXPECT_EQ(files(), QStringList({"Xa.mp3", "Xb.mp3"}));
    // The three messages are the first question, answered No, the second, answered Yes, and the
    // report of success.
    ASSERT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(host.messages[2].title, "Marrowquill");
    EXPECT_EQ(host.messages[2].text, "Files have been renamed successfully.");
    EXPECT_EQ(host.messages[2].icon, Icon::Information);
    EXPECT_TRUE(session.oldNames().isEmpty());
    EXPECT_TRUE(session.newNames().isEmpty());
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(RenameSessionTest, RenameRefusesANameThatLeavesTheFolder)
{
    load({"a.mp3", "b.mp3"});
    session.inputs().applyToAll = false;
    session.clickNew(1);
    session.inputs().display = "../b";
    session.lastTrick();
    host.answers.push_back(Answer::Yes);
    session.rename();
    // The name is refused only after the question was answered Yes, hence two messages. Both boxes
    // are kept, so the user can correct the name.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].title, "Rename Files");
    EXPECT_EQ(host.messages[1].text, "File access error.");
    EXPECT_EQ(host.messages[1].icon, Icon::Stop);
    EXPECT_EQ(files(), QStringList({"a.mp3", "b.mp3"}));
    EXPECT_EQ(session.newNames(), QStringList({"a", "../b"}));
}

TEST_F(RenameSessionTest, AThirdNewNameThatIsTakenIsToldFirstAndNothingIsRenamed)
{
    load({"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3"});
    writeFile(QStringLiteral("music/taken.mp3"), "keep");
    session.inputs().text = "n";
    session.clickDisplay(0);
    // Gives n1 to n5. lastTrick() below then changes only the third name, although the option
    // still applies to all.
    session.insertText();
    session.clickNew(2);
    session.inputs().display = "taken";
    session.lastTrick();
    session.rename();
    ASSERT_EQ(host.messages.size(), 1u); // no question: the clash is told in its place
    EXPECT_EQ(host.messages[0].title, "Rename Files");
    EXPECT_EQ(
        host.messages[0].text,
        "\"3\" cannot be renamed to \"taken.mp3\": another file has that name. Nothing has been renamed.");
    EXPECT_EQ(files(), QStringList({"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "taken.mp3"}));
    EXPECT_EQ(readBytes(folder + "/taken.mp3"), "keep");
    EXPECT_EQ(session.oldNames().size(), 5);
    EXPECT_EQ(session.newNames(), QStringList({"n1", "n2", "taken", "n4", "n5"}));
}

// The literal is split after DF because the hex escape would otherwise take in the digit 3. Each
// stray byte is first held as a character of its own. With the digit gone, DF 85 is valid UTF-8
// for one character: the low five bits of DF and the low six of 85 make 07C5. The box has to show
// that joined character, not two stray ones.
TEST_F(RenameSessionTest, TheNewBoxShowsTheNameTheFileWillHaveWhereStrayBytesJoin)
{
    // DF and 85 are stray bytes around the digit; once it is stripped they are the character U+07C5.
    const std::string oldName = "\xDF"
                                "3\x85.mp3";
    // Written with the raw bytes as the file name, since a QString could not spell them plainly.
    std::ofstream(QFile::encodeName(folder).toStdString() + "/" + oldName) << "x";
    host.folders.push_back(folder);
    session.getFile();
    session.copyToNew();
    ASSERT_EQ(session.newNames().size(), 1);

    session.trimNumbers();
    EXPECT_EQ(session.newNames().at(0), QString(QChar(0x07C5)));

    host.answers.push_back(Answer::Yes);
    session.rename();
    // Read back through std::filesystem for the same reason: the comparison is on the bytes of the
    // name, not on decoded text.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>({"\xDF\x85.mp3"}));
}
