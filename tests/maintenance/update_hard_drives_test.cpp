#include "core/list/data_file.h"
#include "maintenance/add_disk.h"
#include "maintenance/update_hard_drives.h"
#include "open_list_fixture.h"
#include "support/mounted_volume.h"
#include "support/qt_printers.h"
#include "support/unwritable_place.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Update File List");

class UpdateTest : public OpenListTest {
protected:
    void SetUp() override
    {
        OpenListTest::SetUp();
        // One file a folder, so that the order of a listing cannot change the order of the records.
        writeFile("fixed/a.mp3", QByteArray(10, 'a'));
        writeFile("fixed/sub/b.mp3", QByteArray(20, 'b'));
        writeFile("fixed/sub/notes.txt", "x");
        writeFile("second/c.mp3", QByteArray(30, 'c'));
        writeFile("cd/d.mp3", QByteArray(40, 'd'));
        writeFile("usb/e.mp3", QByteArray(50, 'e'));
        writeFile("net/f.mp3", QByteArray(60, 'f'));
    }
    void useVolumes(VolumeTable table)
    {
        state.volumes = [table] { return table; };
    }
    Volume volume(const QString& relative, DriveType type) const { return {folder(relative), type, {}}; }
    // No message but the question whether to keep the records of drives that are not present,
    // which the scripted host answers No: those records go, as they always did.
    void expectNoMessageButTheAbsentQuestion()
    {
        for (const auto& shown : host.messages)
            EXPECT_TRUE(shown.text.startsWith("The list holds ") && shown.buttons == Buttons::YesNo)
                << shown.text.toStdString();
        host.messages.clear();
    }
    // A list of the fixed folder and three disks added from the cd, usb and net folders.
    void makeList()
    {
        createList({"fixed"});
        for (const auto& [disk, label] : {std::pair{"net", "NET"}, {"usb", "USB1"}, {"cd", "CD1"}})
            addDisk(disk, label);
        host.statuses.clear();
    }
    QString driveLabel(const QString& relative) const { return path(relative) + " Drive"; }
    void addDisk(const QString& relative, const QString& label)
    {
        host.inputs = {folder(relative), label};
        AddDisk(state, host);
        ASSERT_TRUE(host.messages.empty());
    }
    // Update gives these records, and a second Update changes nothing.
    void expectUpdated(const std::vector<Row>& expected)
    {
        UpdateHardDrives(state, host);
        expectNoMessageButTheAbsentQuestion();
        EXPECT_EQ(dataFileRows(), expected);
        const ListBytes first = listBytes(QStringLiteral("list"));
        UpdateHardDrives(state, host);
        EXPECT_EQ(dataFileRows(), expected);
        EXPECT_EQ(listBytes(QStringLiteral("list")), first);
    }
};

TEST_F(UpdateTest, OneFixedRootIsScannedAgainAndRemovableRecordsFollowInTheirOrder)
{
    makeList();
    // The cd is not inserted; the net folder is a network drive; a new file on the fixed drive.
    QDir(path("cd")).removeRecursively();
    writeFile("fixed/sub/deeper/g.mp3", QByteArray(70, 'g'));
    QFile::remove(path("fixed/a.mp3"));
    useVolumes({volume("cd", DriveType::CdRom), volume("fixed", DriveType::Fixed),
                volume("net", DriveType::Other), volume("usb", DriveType::Removable)});
    state.pathBatch.add("/collected/before/");

    UpdateHardDrives(state, host);
    expectNoMessageButTheAbsentQuestion();
    const std::vector<Row> expected = {
        {folder("fixed/sub"), "b.mp3", driveLabel("fixed")},
        {folder("fixed/sub/deeper"), "g.mp3", driveLabel("fixed")},
        {folder("cd"), "d.mp3", "CD1"},
        {folder("usb"), "e.mp3", "USB1"},
    };
    EXPECT_EQ(dataFileRows(), expected);
    EXPECT_EQ(listLines(),
              QStringList({"My Music", folder("cd") + "d.mp3     40", folder("fixed/sub") + "b.mp3     20",
                           folder("fixed/sub/deeper") + "g.mp3     70", folder("usb") + "e.mp3     50", "",
                           QString(73, '='), summary(4, "0.00"), "The end"}));
    expectShown(4);
    EXPECT_TRUE(host.statuses.contains(" Writing data file . . ."));
    EXPECT_TRUE(host.statuses.contains(" Writing list file . . ."));
    EXPECT_TRUE(host.statuses.contains(" Loading list . . ."));
    EXPECT_GE(host.maxBusyDepth, 1);
    // Neither the page nor the playlist is an output of a rebuild.
    EXPECT_FALSE(QFileInfo::exists(path("list.html")));
    EXPECT_FALSE(QFileInfo::exists(path("Playlist.m3u")));

    // Twice in a row with nothing changed: the same records in the same order, nothing lost or doubled.
    const auto first = listBytes(QStringLiteral("list"));
    UpdateHardDrives(state, host);
    expectNoMessageButTheAbsentQuestion();
    EXPECT_EQ(listBytes(QStringLiteral("list")), first);
}

TEST_F(UpdateTest, TwoFixedRootsAreScannedFolderByFolderEachWithItsLabel)
{
    makeList();
    useVolumes({volume("cd", DriveType::CdRom), volume("fixed", DriveType::Fixed),
                volume("second", DriveType::Fixed)});
    UpdateHardDrives(state, host);
    expectNoMessageButTheAbsentQuestion();
    EXPECT_EQ(dataFileRows(), (std::vector<Row>{
                                  {folder("fixed"), "a.mp3", driveLabel("fixed")},
                                  {folder("fixed/sub"), "b.mp3", driveLabel("fixed")},
                                  {folder("second"), "c.mp3", driveLabel("second")},
                                  {folder("cd"), "d.mp3", "CD1"},
                              }));
    expectShown(4);
}

TEST_F(UpdateTest, AVolumeOfTheTableInsideAFixedRootIsARootOfItsOwn)
{
    // Folders of one file system, declared volumes: the disk in fixed/usb is no part of the fixed
    // drive, whose scan never enters it (nor the network share in fixed/net).
    writeFile("fixed/usb/u.mp3", QByteArray(80, 'u'));
    writeFile("fixed/net/n.mp3", QByteArray(90, 'n'));
    createList({"fixed/sub"});
    addDisk("fixed/usb", "USB9");
    useVolumes({volume("fixed", DriveType::Fixed), volume("fixed/net", DriveType::Other),
                volume("fixed/usb", DriveType::Removable)});
    expectUpdated({{folder("fixed"), "a.mp3", driveLabel("fixed")},
                   {folder("fixed/sub"), "b.mp3", driveLabel("fixed")},
                   {folder("fixed/usb"), "u.mp3", "USB9"}});
}

TEST_F(UpdateTest, AFixedRootInsideARemovableOneIsScannedAndItsRecordsAreNotKept)
{
    // A record belongs to the innermost volume that holds it: usb/inner is a fixed drive of its own.
    writeFile("usb/inner/i.mp3", QByteArray(70, 'i'));
    useVolumes({volume("usb", DriveType::Removable), volume("usb/inner", DriveType::Fixed)});
    createList({"fixed/sub"});
    addDisk("usb", "USB1");
    expectUpdated(
        {{folder("usb/inner"), "i.mp3", driveLabel("usb/inner")}, {folder("usb"), "e.mp3", "USB1"}});
}

TEST_F(UpdateTest, TheRecordsOfADiskThatIsOutStayWhereDisksAreMounted)
{
    // As the live table has it: the fixed drive, the folder where disks are mounted, and a stick
    // mounted there until it is pulled out.
    writeFile("fixed/media/STICK/s.mp3", QByteArray(80, 's'));
    useVolumes({volume("fixed", DriveType::Fixed), volume("fixed/media", DriveType::Removable),
                volume("fixed/media/STICK", DriveType::Removable)});
    createList({"fixed/sub"});
    addDisk("fixed/media/STICK", "STICK");

    QDir(path("fixed/media/STICK")).removeRecursively();
    useVolumes({volume("fixed", DriveType::Fixed), volume("fixed/media", DriveType::Removable)});
    expectUpdated({{folder("fixed"), "a.mp3", driveLabel("fixed")},
                   {folder("fixed/sub"), "b.mp3", driveLabel("fixed")},
                   {folder("fixed/media/STICK"), "s.mp3", "STICK"}});
}

// A fixed USB drive scanned with its UUID, then unplugged: its mount point stays as an empty folder
// of the fixed root, or is gone from the table altogether. Yes keeps its records, No drops them.
TEST_F(UpdateTest, TheRecordsOfADriveThatIsNotPresentGoOnlyWhenTheUserSaysSo)
{
    writeFile("fixed/usbdrive/u.mp3", QByteArray(70, 'u'));
    const Volume fixed{folder("fixed"), DriveType::Fixed, {"F-1", {}, {}, {}, {}}};
    const Volume usb{folder("fixed/usbdrive"), DriveType::Fixed, {"U-9", {}, {}, {}, {}}};
    createList({"fixed/sub"});
    useVolumes({fixed, usb});
    UpdateHardDrives(state, host);
    ASSERT_TRUE(host.messages.empty());
    QFile::remove(path("fixed/usbdrive/u.mp3"));
    const std::vector<Row> withStick = {{folder("fixed"), "a.mp3", driveLabel("fixed")},
                                        {folder("fixed/sub"), "b.mp3", driveLabel("fixed")},
                                        {folder("fixed/usbdrive"), "u.mp3", driveLabel("fixed/usbdrive")}};
    struct Case {
        const char* what;
        VolumeTable volumes;
        Answer answer;
    };
    const Case cases[] = {{"an empty mount point, kept", {fixed}, Answer::Yes},
                          {"gone from the table with its parent, kept", {}, Answer::Yes},
                          {"an empty mount point, dropped", {fixed}, Answer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useVolumes({fixed, usb});
        writeFile("fixed/usbdrive/u.mp3", QByteArray(70, 'u'));
        UpdateHardDrives(state, host);
        QFile::remove(path("fixed/usbdrive/u.mp3"));
        host.messages.clear();
        useVolumes(c.volumes);
        host.answers = {c.answer};
        UpdateHardDrives(state, host);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, kTitle);
        EXPECT_EQ(host.messages[0].icon, Icon::Question);
        EXPECT_TRUE(host.messages[0].text.startsWith(
            c.volumes.empty() ? QStringLiteral("The list holds 3 files of drives that are not present now (")
                              : "The list holds 1 files of drives that are not present now (" +
                                    folder("fixed/usbdrive") + "). Keep them?"))
            << host.messages[0].text.toStdString();
        host.messages.clear();
        if (c.answer == Answer::Yes) {
            std::vector<Row> rows = dataFileRows();
            std::sort(rows.begin(), rows.end());
            EXPECT_EQ(rows, withStick);
        } else {
            EXPECT_EQ(dataFileRows(), std::vector<Row>(withStick.begin(), withStick.begin() + 2));
        }
    }
}

TEST_F(UpdateTest, WithoutAFixedRootOnlyTheKeptRecordsRemain)
{
    makeList();
    // Kept in the by-folders style too, whose blocks follow the record order.
    useSettings([](Settings& s) {
        s.singleList = false;
        s.byFolders = true;
    });
    useVolumes({volume("usb", DriveType::Removable), volume("cd", DriveType::CdRom)});
    UpdateHardDrives(state, host);
    expectNoMessageButTheAbsentQuestion();
    EXPECT_EQ(dataFileRows(),
              (std::vector<Row>{{folder("cd"), "d.mp3", "CD1"}, {folder("usb"), "e.mp3", "USB1"}}));
    EXPECT_EQ(listLines(),
              QStringList({"My Music", folder("cd"), QString(73, '='), folder("cd") + "d.mp3     40", "",
                           folder("usb"), QString(73, '='), folder("usb") + "e.mp3     50", "",
                           QString(73, '='), summary(2, "0.00"), "The end"}));
    expectShown(2);
}

TEST_F(UpdateTest, WithTheFileTypeMP3NewRecordsGetNoBitRateAndKeptOnesKeepTheirs)
{
    useSettings([](Settings& s) {
        s.includeBitRate = 1;
        s.fileType = "MP3";
    });
    // A record under "CD/" does not lie under the root "cd/": letter case counts here.
    writeList({{"[128K]", "CD1", folder("cd"), "d.mp3", 40}, {"[128K]", "CD2", folder("CD"), "x.mp3", 1}});
    useVolumes({volume("cd", DriveType::CdRom), volume("second", DriveType::Fixed)});
    UpdateHardDrives(state, host);
    expectNoMessageButTheAbsentQuestion();
    const RecordTable records = LoadDataFile(path("Data/listl.dat")).records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].FileName, "c.mp3");
    EXPECT_EQ(records[0].BitRate, "");
    EXPECT_EQ(records[1].FileName, "d.mp3");
    EXPECT_EQ(records[1].BitRate, "[128K]");
    // The list's lines carry no bit-rate column.
    EXPECT_EQ(listLines().at(1), folder("cd") + "d.mp3     40");
}

TEST_F(UpdateTest, AVolumeMountedInsideAFixedRootIsScannedAsARootOfItsOwn)
{
    makeFolder("fixed/inner");
    MountedVolume inner(path("fixed/inner"));
    if (!inner.mounted())
        GTEST_SKIP() << "mounting a file system needs CAP_SYS_ADMIN";
    writeFile("fixed/inner/h.mp3", QByteArray(80, 'h'));
    createList({"cd"});
    // Listed without the inner volume, the fixed root's scan would never reach h.mp3; listed, h.mp3
    // is found once, by its own root, and gets that root's label.
    for (const bool innerListed : {false, true}) {
        SCOPED_TRACE(innerListed);
        VolumeTable table{volume("fixed", DriveType::Fixed)};
        if (innerListed)
            table.push_back(volume("fixed/inner", DriveType::Fixed));
        useVolumes(table);
        UpdateHardDrives(state, host);
        expectNoMessageButTheAbsentQuestion();
        // With two roots the folders come in ascending order.
        std::vector<Row> expected = {{folder("fixed"), "a.mp3", driveLabel("fixed")},
                                     {folder("fixed/sub"), "b.mp3", driveLabel("fixed")}};
        if (innerListed)
            expected.insert(expected.begin() + 1,
                            {folder("fixed/inner"), "h.mp3", driveLabel("fixed/inner")});
        EXPECT_EQ(dataFileRows(), expected);
    }
}

TEST_F(UpdateTest, TheChecksStopWithTheirMessagesAndChangeNothing)
{
    makeList();
    const auto before = listBytes(QStringLiteral("list"));
    const int rows = state.table.rowCount();
    useVolumes({volume("fixed", DriveType::Fixed)});
    struct Case {
        const char* text;
        std::function<void()> make;
    } cases[] = {
        {"Please open or create a list first.", [&] { state.openList.path.clear(); }},
        {"Header Text not found.", [&] { QFile::remove(path("Header.txt")); }},
        {"Footer Text not found.", [&] { QFile::remove(path("Footer.txt")); }},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.text);
        const auto open = state.openList;
        check.make();
        host.messages.clear();
        state.pathBatch.add("/kept/");
        UpdateHardDrives(state, host);
        expectOneMessage(kTitle, check.text);
        EXPECT_EQ(listBytes(QStringLiteral("list")), before);
        EXPECT_EQ(state.table.rowCount(), rows);
        EXPECT_EQ(state.pathBatch.entries(), QStringList({"/kept/"}));
        EXPECT_EQ(host.busyDepth, 0);
        state.pathBatch.clear();
        state.openList = open;
        writeFile("Header.txt", "My Music\r\n");
        writeFile("Footer.txt", "The end\r\n");
    }
}

TEST_F(UpdateTest, AListThatCannotBeWrittenIsToldAndStaysAsItWas)
{
    makeList();
    const auto before = listBytes(QStringLiteral("list"));
    const size_t records = state.records.size();
    useVolumes({volume("fixed", DriveType::Fixed), volume("cd", DriveType::CdRom)});
    ImmutableFile locked(path("list.txt"));
    if (!locked.available())
        GTEST_SKIP() << locked.why.toStdString();
    UpdateHardDrives(state, host);
    // The question about the disks not in this table comes first, answered No.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(
        host.messages[0].text.startsWith("The list holds 2 files of drives that are not present now"));
    host.messages.erase(host.messages.begin());
    EXPECT_EQ(host.messages[0].title, kTitle);
    EXPECT_TRUE(host.messages[0].text.startsWith("The list could not be written"))
        << host.messages[0].text.toStdString();
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    // The data file had already replaced its old one and was put back.
    EXPECT_EQ(listBytes(QStringLiteral("list")), before);
    // Beside the pair: the list's database and the undo backup its making left.
    EXPECT_EQ(QDir(path("Data")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"list.sqlite", "list.undo.dat", "list.undo.txt", "listl.dat", "lists.dat"}));
    EXPECT_EQ(state.records.size(), records);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(UpdateTest, EndingTheProgramDuringTheScanKeepsTheOldList)
{
    makeList();
    const auto before = listBytes(QStringLiteral("list"));
    useVolumes({volume("fixed", DriveType::Fixed)});
    host.yields = 0;
    host.stopAfterYields = 1;
    UpdateHardDrives(state, host);
    expectNoMessageButTheAbsentQuestion();
    EXPECT_EQ(listBytes(QStringLiteral("list")), before);
    EXPECT_EQ(host.yields, 1);
    // The old list shows again.
    EXPECT_EQ(state.records.size(), 5u);
    EXPECT_EQ(state.table.rowCount(), 5);
    EXPECT_EQ(host.busyDepth, 0);
}

} // namespace
