/*
 * Runs SaveCopyAs on an opened list with a scripted file name and checks which list is open
 * afterwards and what lies in the folders. A copy consists of a text file at the chosen place and
 * two companions in the Data folder, named after the text file. The tests follow a copy that
 * succeeds and a later edit of it, then the ways a save ends early: no open list, a cancelled
 * dialog, a taken name and a copy that fails midway.
 */
#include "maintenance/file_delete.h"
#include "maintenance/save_copy.h"
#include "open_list_fixture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("Save A Copy As");
const QString kTaken = QStringLiteral("File name already exist, please choose another name.");

class SaveCopyTest : public OpenListTest {
protected:
    void openMusic()
    {
        openList({musicFile(QStringLiteral("a.mp3"), 3), musicFile(QStringLiteral("b.mp3"), 4)},
                 {"My music", music() + "a.mp3     3", music() + "b.mp3     4"});
        // Opening has set the caption. Cleared here, it stays empty unless the save sets it, which
        // the refusal and failure tests rely on.
        host.caption.clear();
    }
    // The name stands for what the user picks in the dialog; an empty one stands for Cancel.
    void save(const QString& chosen)
    {
        host.fileNames = {chosen};
        SaveCopyAs(state, host);
    }
    // The names in Data, taken before and after a save to show that no companion was added or left
    // behind.
    QStringList dataFolder() const { return QDir(state.dataFolder()).entryList(QDir::Files); }
};

TEST_F(SaveCopyTest, CopiesTheThreeFilesAndTheCopyBecomesTheOpenList)
{
    openMusic();
    const ListBytes old = listBytes();
    makeFolder("Keep");
    // Chosen without an ending: the text file becomes jazz.txt, and the base "jazz" gives
    // jazzl.dat and jazzs.dat in Data.
    save(path("Keep/jazz"));

    ASSERT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[1].title, kTitle);
    EXPECT_EQ(host.prompts[1].prompt, QStringLiteral("*.txt"));
    EXPECT_EQ(host.prompts[1].proposed, QStringLiteral("*.txt"));
    EXPECT_EQ(host.prompts[1].folder, QDir::cleanPath(dir.path())); // where the open list lies
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(state.openList.path, path("Keep/jazz.txt"));
    EXPECT_EQ(state.openList.dataFileName, QStringLiteral("jazzl.dat"));
    EXPECT_EQ(state.openList.settingsFileName, QStringLiteral("jazzs.dat"));
    // The open list is now the copy, so this reads the three new files and finds the bytes of the
    // old ones.
    EXPECT_EQ(listBytes(), old);
    EXPECT_EQ(readBytes(path("music.txt")), old.list);
    EXPECT_EQ(readBytes(path("Data/musicl.dat")), old.data);
    EXPECT_EQ(host.caption,
              QStringLiteral("Marrowquill - ") + QDir::toNativeSeparators(path("Keep/jazz.txt")));
    // Hidden entries are listed too, so a leftover working file would show beside jazz.txt.
    EXPECT_EQ(QDir(path("Keep")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"jazz.txt"});
}

TEST_F(SaveCopyTest, OnlyAnExactTxtEndingIsKept)
{
    openMusic();
    save(path("COPY.TXT"));
    // ".TXT" does not count as the ending, so ".txt" is added. The base is then "COPY.TXT", which
    // gives the companion COPY.TXTl.dat.
    EXPECT_EQ(state.openList.path, path("COPY.TXT.txt"));
    EXPECT_TRUE(QFileInfo::exists(path("Data/COPY.TXTl.dat")));
}

TEST_F(SaveCopyTest, LaterEditsChangeTheCopyOnly)
{
    openMusic();
    const ListBytes old = listBytes();
    // From here the open list is the copy, so the deletion below must reach copy.txt and copyl.dat
    // and leave the music pair as it was.
    save(path("copy.txt"));
    select(QStringLiteral("a.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    EXPECT_EQ(readBytes(path("music.txt")), old.list);
    EXPECT_EQ(readBytes(path("Data/musicl.dat")), old.data);
    EXPECT_NE(readBytes(path("copy.txt")), old.list);
    EXPECT_NE(readBytes(path("Data/copyl.dat")), old.data);
}

TEST_F(SaveCopyTest, WithoutAnOpenListItSaysSo)
{
    save(path("copy.txt"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, kTitle);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("You need to open or creat a list first."));
    EXPECT_EQ(host.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(host.messages[0].buttons, Buttons::OkCancel);
    // The command stops before its dialog, so the queued file name is not asked for.
    EXPECT_EQ(host.prompts.size(), 0u);
}

TEST_F(SaveCopyTest, ACancelledDialogDoesNothing)
{
    openMusic();
    const QStringList before = dataFolder();
    save(QString());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(state.openList.path, path("music.txt"));
    EXPECT_EQ(dataFolder(), before);
}

// A taken name is refused before anything is copied: the list text file itself, or either companion
// in Data, which would be another list's (also the open list's own, saved into another folder).
TEST_F(SaveCopyTest, ATakenNameIsRefusedAndNothingIsCopied)
{
    struct Case {
        const char* chosen;
        // The file put in place to take the name; null when the open list's own files already take
        // it.
        const char* existing;
    };
    // The second case shows that ".txt" is added before the check. In the last, Keep has no
    // music.txt, but companions share one Data folder whatever the folder of the text file, so
    // musicl.dat and musics.dat are taken.
    const Case cases[] = {
        {"other.txt", "other.txt"},       {"other", "other.txt"},      {"other.txt", "Data/otherl.dat"},
        {"other.txt", "Data/others.dat"}, {"Keep/music.txt", nullptr}, // the open list's own companions
    };
    openMusic();
    const OpenList open = state.openList;
    const ListBytes old = listBytes();
    makeFolder("Keep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        if (c.existing)
            writeFile(QString::fromLatin1(c.existing), "someone else's");
        // Listed after the blocking file is written, so that file belongs to the expected state.
        const QStringList data = dataFolder();
        host.messages.clear();
        save(path(QString::fromLatin1(c.chosen)));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, kTitle);
        EXPECT_EQ(host.messages[0].text, kTaken);
        EXPECT_EQ(host.messages[0].icon, Icon::Stop);
        EXPECT_EQ(state.openList.path, open.path);
        EXPECT_EQ(state.openList.dataFileName, open.dataFileName);
        EXPECT_EQ(listBytes(), old);
        EXPECT_EQ(dataFolder(), data);
        if (c.existing) {
            EXPECT_EQ(readBytes(path(QString::fromLatin1(c.existing))), "someone else's");
            // Removed so that the next case is refused because of its own file and not this one.
            QFile::remove(path(QString::fromLatin1(c.existing)));
        }
        EXPECT_FALSE(QFileInfo::exists(path("Keep/music.txt")));
        EXPECT_TRUE(host.caption.isEmpty());
    }
}

TEST_F(SaveCopyTest, AFailedCopyIsToldUndoneAndTheOldListStaysOpen)
{
    openMusic();
    const OpenList open = state.openList;
    // Removed after opening, so the list is still open and the save gets as far as copying.
    QFile::remove(state.openSettingsFilePath()); // the third copy has no source
    // Listed without musics.dat. Any companion of the copy still there after the failure would
    // make the later comparison differ.
    const QStringList data = dataFolder();
    save(path("copy.txt"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, kTitle);
    // Just the beginning is fixed; the rest of the message may vary.
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("The copy could not be written")))
        << host.messages[0].text.toStdString();
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    EXPECT_FALSE(QFileInfo::exists(path("copy.txt")));
    EXPECT_EQ(dataFolder(), data);
    EXPECT_EQ(state.openList.path, open.path);
    EXPECT_EQ(state.openList.dataFileName, open.dataFileName);
    EXPECT_EQ(state.openList.settingsFileName, open.settingsFileName);
    EXPECT_TRUE(host.caption.isEmpty());
    EXPECT_EQ(host.busyDepth, 0);
}

} // namespace
