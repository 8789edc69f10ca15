/*
 * Runs AddDisk on folders that the fixture writes and with a scripted host, then checks the data
 * file's rows, the list text's lines and what the host recorded. A test opens a list of the folder
 * "fixed" with createList, queues the drive and then the label in host.inputs, and calls AddDisk.
 * The list, the path batch and the host's recordings carry over from one call to the next, so the
 * loops clear the recordings before they count them. The link test also passes the result on to
 * UpdateHardDrives, because the folder recorded here decides what an update keeps.
 */
#include "maintenance/add_disk.h"
#include "maintenance/update_hard_drives.h"
#include "open_list_fixture.h"
#include "support/mounted_volume.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Add Disk To List");
const QString kBadDisk = QStringLiteral("Bad file name. Please make sure disk is in the drive.");

class AddDiskTest : public OpenListTest {
protected:
    void SetUp() override
    {
        OpenListTest::SetUp();
        // The three sizes differ, so a size in a list line shows which file it came from. Together
        // they are 60 bytes, which the summaries below show as 0.00 MB.
        writeFile("fixed/a.mp3", QByteArray(10, 'a'));
        writeFile("Disc/Rock/b.mp3", QByteArray(20, 'b'));
        // The extension in capitals checks that such a file is found too, and that its name is
        // listed as it is on the disk.
        writeFile("Disc/c.MP3", QByteArray(30, 'c'));
    }
};

// A disk inserted again is known by its UUID: its label is proposed, and the user is asked whether
// this scan replaces its records; a disk of another UUID with a label the list has is asked about
// too. No goes on as before and lists the disk a second time.
TEST_F(AddDiskTest, ADiskTheListKnowsIsProposedItsLabelAndItsRecordsReplacedOnYes)
{
    createList({"fixed"});
    VolumeIdentity stick{"U-7", "STICK", {}, 8000, 100};
    // The lambda holds stick by reference. When the loop below changes stick.uuid, the next
    // AddDisk finds another disk at the same place.
    state.volumes = [&] { return VolumeTable{{folder("Disc"), DriveType::Removable, stick}}; };
    host.inputs = {path("Disc"), "Rock_1"};
    AddDisk(state, host);
    ASSERT_TRUE(host.messages.empty());
    // "fixed" gave one record and the first scan of Disc two. With this file a scan of Disc finds
    // three, so a replacement leaves 1 + 3 = 4 records.
    writeFile("Disc/new.mp3", QByteArray(5, 'n'));

    struct Case {
        const char* what;
        QString uuid;
        QString typed;
        Answer answer;
        QString proposed;
        size_t records;
    };
    // The cases share one list and build on each other. The second starts from 4 records, replaces
    // three and ends with 4 again; the third adds three to those and ends with 7. Run first, the
    // third would end with 3 + 3 = 6.
    const Case cases[] = {
        {"known by its UUID, replaced", "U-7", "Rock_1", Answer::Yes, "Rock_1", 4},
        {"known by its label only, replaced", "U-8", "rock_1", Answer::Yes, "My Disk Label", 4},
        {"known, listed again on No", "U-7", "Rock_1", Answer::No, "Rock_1", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stick.uuid = c.uuid;
        host.prompts.clear();
        host.messages.clear();
        host.inputs = {path("Disc"), c.typed};
        host.answers = {c.answer};
        AddDisk(state, host);
        // The drive question is prompts[0] and the label question prompts[1]. The dialog that
        // opened the list is not counted, as the prompts were cleared.
        ASSERT_EQ(host.prompts.size(), 2u);
        EXPECT_EQ(host.prompts[1].proposed, c.proposed);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, kTitle);
        // The label is quoted as the list has it: "Rock_1", even where "rock_1" was typed, so
        // labels are compared without regard to case.
        EXPECT_EQ(host.messages[0].text,
                  "This disk is in the list already as \"Rock_1\". Replace its records with this scan?");
        EXPECT_EQ(host.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(dataFileRows().size(), c.records);
    }
}

TEST_F(AddDiskTest, TheNewRecordsComeFirstUnderTheLabel)
{
    createList({"fixed"});
    // Two CD-ROM drives with a fixed one between them, and a removable one last, tell "the last
    // CD-ROM" apart from both "the first CD-ROM" and "the last volume".
    state.volumes = [this] {
        return VolumeTable{{folder("cd1"), DriveType::CdRom},
                           {folder("fixed"), DriveType::Fixed},
                           {folder("cd2"), DriveType::CdRom},
                           {folder("usb"), DriveType::Removable}};
    };
    // A folder typed as the drive, without its trailing separator; its letter case is kept.
    host.inputs = {path("Disc"), "Rock_1"};
    AddDisk(state, host);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.prompts.size(), 3u); // Open's dialog, then the two questions
    EXPECT_EQ(host.prompts[1].title, kTitle);
    EXPECT_EQ(host.prompts[1].prompt, "Which drive is the disk in? Default is your CD ROM.");
    EXPECT_EQ(host.prompts[1].proposed, folder("cd2")); // the last CD-ROM drive
    EXPECT_EQ(host.prompts[2].title, kTitle);
    EXPECT_EQ(host.prompts[2].prompt,
              "Please enter a label for the disk.(For example: My_MP3_Album_[1], etc.)");
    EXPECT_EQ(host.prompts[2].proposed, "My Disk Label");

    // A row is folder, file name and label. The scanned records stand before the old one, which
    // keeps its empty label.
    EXPECT_EQ(dataFileRows(), (std::vector<Row>{{folder("Disc"), "c.MP3", "Rock_1"},
                                                {folder("Disc/Rock"), "b.mp3", "Rock_1"},
                                                {folder("fixed"), "a.mp3", ""}}));
    EXPECT_EQ(
        listLines(),
        QStringList({"My Music", folder("Disc") + "c.MP3     30", folder("Disc/Rock") + "b.mp3     20",
                     folder("fixed") + "a.mp3     10", "", QString(73, '='), summary(3, "0.00"), "The end"}));
    EXPECT_EQ(state.diskLabel, "Rock_1");
    expectShown(3);
    EXPECT_FALSE(QFileInfo::exists(path("list.html")));

    // The same disk again: every one of its files twice.
    host.inputs = {folder("Disc"), "Rock_1"};
    // The volume table has no entry for Disc here, so there is no UUID to know the disk by. Its
    // two files are added to the three records: 3 + 2 = 5.
    AddDisk(state, host);
    EXPECT_EQ(dataFileRows().size(), 5u);
    expectShown(5);
}

TEST_F(AddDiskTest, ByFoldersTheNewFoldersComeFirstInAscendingOrder)
{
    // One block for each folder: heading, rule, files, blank line. The heading names the folder,
    // so includePath = 0 leaves the bare file names below it.
    useSettings([](Settings& s) {
        s.singleList = false;
        s.byFolders = true;
        s.includePath = 0;
    });
    createList({"fixed"});
    host.inputs = {folder("Disc"), "Disc"};
    AddDisk(state, host);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(listLines(), QStringList({"My Music", folder("Disc"), QString(73, '='), "c.MP3     30", "",
                                        folder("Disc/Rock"), QString(73, '='), "b.mp3     20", "",
                                        folder("fixed"), QString(73, '='), "a.mp3     10", "",
                                        QString(73, '='), summary(3, "0.00"), "The end"}));
}

TEST_F(AddDiskTest, EveryStopHasItsMessageAndLeavesTheFiles)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        QStringList inputs;
        QString text; // empty: no message
        // What state.pathBatch holds after the stop. It shows how far the command got: "/kept/"
        // survives the checks made before the batch is emptied, and Disc is in it once the drive
        // was accepted.
        QStringList batchAfter;
    };
    // An empty input means something else at each question: at the drive it is a cancel without a
    // message, at the label it is answered with "You must enter a label".
    const Case cases[] = {
        {"no list",
         [&] { state.openList.path.clear(); },
         {},
         "Please open or create a list first.",
         {"/kept/"}},
        {"no data file",
         [&] { QFile::remove(path("Data/listl.dat")); },
         {},
         "Data File not found. Cannot continue.",
         {"/kept/"}},
        {"no header", [&] { QFile::remove(path("Header.txt")); }, {}, "Header Text not found.", {"/kept/"}},
        {"no footer", [&] { QFile::remove(path("Footer.txt")); }, {}, "Footer Text not found.", {"/kept/"}},
        {"cancelled drive", [] {}, {""}, "", {}},
        {"empty label", [] {}, {folder("Disc"), ""}, "You must enter a label", {folder("Disc")}},
        {"no disk", [] {}, {folder("no disk"), "Label"}, kBadDisk, {}},
    };
    for (const Case& stop : cases) {
        SCOPED_TRACE(stop.name);
        // Earlier cases remove these two files, clear the list's path or delete its data file, so
        // each round writes them again and creates the list anew.
        writeFile("Header.txt", "My Music\r\n");
        writeFile("Footer.txt", "The end\r\n");
        createList({"fixed"});
        // Taken before stop.make(), so that the comparison below is with the intact list.
        const auto before = listBytes(QStringLiteral("list"));
        stop.make();
        host.messages.clear();
        state.pathBatch.add("/kept/");
        host.inputs = {stop.inputs.cbegin(), stop.inputs.cend()};
        AddDisk(state, host);
        if (stop.text.isEmpty())
            EXPECT_TRUE(host.messages.empty());
        else
            expectOneMessage(kTitle, stop.text);
        // The case that deletes the data file itself has changed the list's files already, so
        // there is nothing to compare.
        if (QFileInfo::exists(path("Data/listl.dat"))) {
            EXPECT_EQ(listBytes(QStringLiteral("list")), before);
        }
        EXPECT_EQ(state.pathBatch.entries(), stop.batchAfter);
        // A stop must end the busy state it began; a depth above 0 would mean a begin without its
        // end.
        EXPECT_EQ(host.busyDepth, 0);
        state.pathBatch.clear();
        host.messages.clear();
    }
}

} // namespace

TEST_F(AddDiskTest, VolumesMountedBelowTheDriveAreAddedUnlessOfTypeOther)
{
    makeFolder("Disc/Usb");
    makeFolder("Disc/Proc");
    MountedVolume usb(path("Disc/Usb"));
    MountedVolume proc(path("Disc/Proc"));
    if (!usb.mounted() || !proc.mounted())
        GTEST_SKIP() << "mounting a file system needs CAP_SYS_ADMIN";
    // Written after the mounts, so that the files lie on the mounted volumes. Files written
    // earlier would be hidden below the mount points.
    writeFile("Disc/Usb/u.mp3", QByteArray(5, 'u'));
    writeFile("Disc/Proc/p.mp3", QByteArray(5, 'p'));
    createList({"fixed"});
    // Both volumes lie inside Disc and hold one file each, so the type alone decides: u.mp3 on the
    // removable one is expected, p.mp3 on the one of type Other is not.
    state.volumes = [this] {
        return VolumeTable{{folder("Disc/Proc"), DriveType::Other},
                           {folder("Disc/Usb"), DriveType::Removable}};
    };
    host.inputs = {folder("Disc"), "Mixed"};
    AddDisk(state, host);
    EXPECT_TRUE(host.messages.empty());
    // The disk's folders in the file system's order: any order of them will do.
    const std::vector<Row> expected = {{folder("Disc"), "c.MP3", "Mixed"},
                                       {folder("Disc/Rock"), "b.mp3", "Mixed"},
                                       {folder("Disc/Usb"), "u.mp3", "Mixed"},
                                       {folder("fixed"), "a.mp3", ""}};
    const std::vector<Row> rows = dataFileRows();
    EXPECT_TRUE(std::is_permutation(rows.begin(), rows.end(), expected.begin(), expected.end()));
    // is_permutation is already false for unequal lengths; this line makes a failure show the two
    // counts.
    EXPECT_EQ(rows.size(), expected.size());
}

TEST_F(AddDiskTest, ADriveTypedThroughALinkIsRecordedWhereItIsMounted)
{
    // /media/cdrom is a link to /media/cdrom0 on many systems: the records lie under the volume's
    // own root, so that Update keeps them while the disc is out.
    ASSERT_TRUE(QFile::link(path("Disc"), path("cdrom")));
    state.volumes = [this] {
        return VolumeTable{{folder("Disc"), DriveType::CdRom}, {folder("fixed"), DriveType::Fixed}};
    };
    createList({"fixed"});
    host.inputs = {path("cdrom"), "CD1"};
    AddDisk(state, host);
    ASSERT_TRUE(host.messages.empty());
    EXPECT_EQ(dataFileRows(), (std::vector<Row>{{folder("Disc"), "c.MP3", "CD1"},
                                                {folder("Disc/Rock"), "b.mp3", "CD1"},
                                                {folder("fixed"), "a.mp3", ""}}));

    // Stands for taking the disc out: the folder is gone, while the volume table still names it as
    // a CD-ROM drive.
    QDir(path("Disc")).removeRecursively();
    UpdateHardDrives(state, host);
    // The fixed drive's record now comes first and has a label made from its path. The CD's
    // records stay although their files cannot be found, which depends on their folder being the
    // volume's root and not the link.
    EXPECT_EQ(dataFileRows(), (std::vector<Row>{{folder("fixed"), "a.mp3", path("fixed") + " Drive"},
                                                {folder("Disc"), "c.MP3", "CD1"},
                                                {folder("Disc/Rock"), "b.mp3", "CD1"}}));
}
