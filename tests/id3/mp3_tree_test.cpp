/*
 * Runs the recursive search for mp3 files over real files and folders made in a temporary place.
 * Each path found is handed to a callback that collects it, while a scripted host counts how often
 * the walk lets events through. The cases cover which names match, the order of the walk, folders
 * that cannot be read, mounted volumes, links and stopping.
 */
#include "id3/mp3_tree.h"
#include "platform/failure.h"
#include "support/mounted_volume.h"
#include "support/ordinary_user.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

class Mp3TreeTest : public ProgramFolderTest {
protected:
    QStringList scan(const QString& folder, const bool* stop = nullptr)
    {
        QStringList found;
        RecurseTree(
            host, folder, [&](const QString& p) { found.append(p); }, stop);
        return found;
    }
    // A member, so that a test can read the count of yields after the scan; each test gets a fresh
    // one.
    ScriptedHost host;
};

TEST_F(Mp3TreeTest, FindsNamesEndingInMp3InAnyCaseDepthFirst)
{
    writeFile("song.MP3");
    writeFile("notes.txt");
    writeFile("demo.xmp3");
    writeFile("a/clip.Mp3");
    writeFile("a/b/deep.mp3");
    // No dot is needed: a name counts when it ends in "mp3", which also lets "demo.xmp3" in.
    // Hidden files, files in hidden folders and a folder named like a song are left out.
    writeFile("c/mp3");
    writeFile(".hidden.mp3");
    writeFile(".hidden/inside.mp3");
    makeFolder("folder.mp3");
    QStringList found = scan(dir.path());
    // Each folder's own files come before anything below it.
    const QString root = dir.path() + "/";
    ASSERT_EQ(found.size(), 5) << found.join(", ").toStdString();
    EXPECT_TRUE(found.indexOf(root + "a/clip.Mp3") < found.indexOf(root + "a/b/deep.mp3"));
    // The order among neighbours is left open, so the full list is compared sorted.
    found.sort();
    EXPECT_EQ(found, QStringList({root + "a/b/deep.mp3", root + "a/clip.Mp3", root + "c/mp3",
                                  root + "demo.xmp3", root + "song.MP3"}));
}

TEST_F(Mp3TreeTest, LetsEventsThroughForEveryEntry)
{
    writeFile("a.mp3");
    writeFile("b.txt");
    writeFile("sub/c.mp3");
    scan(dir.path());
    EXPECT_EQ(host.yields, 4); // a.mp3, b.txt, sub; then c.mp3 inside sub
}

TEST_F(Mp3TreeTest, AFolderPathWithItsSeparatorIsNotDoubled)
{
    writeFile("x/a.mp3");
    EXPECT_EQ(scan(path("x") + "/"), QStringList({path("x/a.mp3")}));
}

TEST_F(Mp3TreeTest, AFolderThatCannotBeListedThrowsOnlyAtTheRoot)
{
    EXPECT_THROW(scan(path("missing")), CommandFailure);
    writeFile("locked/inner.mp3");
    writeFile("open/ok.mp3");
    // Permission bits do not hold back root, who could list the locked folder anyway.
    AsOrdinaryUser(dir.path(), [&] {
        ASSERT_TRUE(QFile::setPermissions(path("locked"), QFile::Permissions()));
        const QStringList found = scan(dir.path());
        // Given back at once, because without these rights the owner can neither list nor empty
        // the folder.
        QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(found, QStringList({path("open/ok.mp3")}));
    });
}

TEST_F(Mp3TreeTest, VolumesMountedBelowTheFolderFollowTheRuleOfCreateList)
{
    writeFile("a.mp3");
    const QString disk = makeFolder("Disk");
    MountedVolume volume(disk);
    if (!volume.mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    // Written after mounting, so the file lies on the volume; one written earlier would be hidden
    // beneath it.
    writeFile("Disk/b.mp3");
    for (const DriveType type : {DriveType::Removable, DriveType::Other}) {
        QStringList found;
        // The mounted volume stays the same in both rounds; only the type reported for it changes,
        // and that alone decides whether it is entered.
        const WalkRule rule{VolumeCrossing::LocalVolumes, [&] { return VolumeTable{{disk + "/", type}}; }};
        RecurseTree(
            host, dir.path(), [&](const QString& p) { found.append(p); }, nullptr, rule);
        EXPECT_EQ(found, type == DriveType::Other ? QStringList{path("a.mp3")}
                                                  : QStringList({path("a.mp3"), path("Disk/b.mp3")}));
    }
}

TEST_F(Mp3TreeTest, ALinkToAFolderIsNotFollowed)
{
    writeFile("real/a.mp3");
    ASSERT_TRUE(QFile::link(path("real"), path("again")));
    // This link leads back to the root, so a walk that followed it would go round in circles.
    ASSERT_TRUE(QFile::link(dir.path(), path("real/loop")));
    EXPECT_EQ(scan(dir.path()), QStringList({path("real/a.mp3")}));
}

TEST_F(Mp3TreeTest, StopsWhenAskedAndKeepsWhatItFound)
{
    writeFile("a.mp3");
    writeFile("sub/b.mp3");
    // Set before the walk starts, yet the root's own file is still reported; what the flag
    // prevents here is going down into "sub".
    bool stop = true;
    EXPECT_EQ(scan(dir.path(), &stop), QStringList({path("a.mp3")}));
}

} // namespace
