/*
 * Runs Create List against a small music tree in a temporary program folder and checks what it
 * leaves on disk, in memory and on a scripted host. A typical test writes the settings file, adds
 * roots to the path batch, calls CreateList and then compares the list text, the data file, the
 * table, the status line and the messages. The program state comes from the base fixture, and the
 * host records what would be shown to the user. Settings reach CreateList through Data/lists.dat,
 * so they have to be written before the call. Later tests cover stops, failed writes, mounted
 * volumes and the buttons that edit the batch.
 */
#include "building/create_list.h"
#include "core/command/start_up.h"
#include "core/list/data_file.h"
#include "core/list/list_text.h"
#include "core/list/settings_file.h"
#include "support/deep_tree.h"
#include "support/mounted_volume.h"
#include "support/mp3_bytes.h"
#include "support/ordinary_user.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "viewing/open_list.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Stands under a folder heading and above the summary line; lines are compared whole, so its
// length of 73 counts.
const QString kSeparator(73, QLatin1Char('='));
// Summary lines are compared whole too, so the build has to see this fixed moment as the current
// time.
const QString kDate = QStringLiteral("12/22/26 6:30:05 PM");
// One text serves several causes: a root that cannot be read, settings that do not load and a file
// that cannot be written.
const QString kFailure =
    QStringLiteral("Bad file name error. Please make sure disk is in the drive(s) selected.");

// Holds the music tree, the host and the helpers for the tests below. Each test gets a new object,
// so nothing recorded on the host carries over from one test to the next, though it does add up
// between runs inside one test.
class CreateListTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first because path(), writeFile() and state, used from here on, belong to
        // it.
        ProgramFolderTest::SetUp();
        StartUp(state);
        // Header and footer both hold an empty line, so the expected lists show what becomes of
        // it.
        writeFile("Header.txt", "My Music\r\n\r\nAll of it\r\n");
        writeFile("Footer.txt", "\r\nThe end\r\n");
        // A small tree: two folders with music, other types, hidden entries and mixed-case names.
        writeFile("music/Rock/b.mp3", QByteArray(100, 'b'));
        // With the default settings four files of this tree count: 100 + 2048 + 10 + 3 = 2161
        // bytes, which the summary rounds to 0.00 MB.
        writeFile("music/Rock/A.MP3", QByteArray(2048, 'a'));
        writeFile("music/Rock/notes.txt", "x");
        writeFile("music/Rock/.hidden.mp3", "h");
        writeFile("music/.secret/c.mp3", "c");
        writeFile("music/Jazz/Été.mp3", QByteArray(10, 'e'));
        // The name ends in the file type without a dot and is still listed, so the match is on the
        // ending and not on a real extension.
        writeFile("music/Jazz/xmp3", QByteArray(3, 'x'));
        // A folder whose name matches the file type must not appear as a file. It also serves as
        // an empty root in the test of an empty playlist.
        makeFolder("music/Jazz/folder.mp3");
    }

    // Starts from default settings and rewrites the whole file, so a second call in a test does
    // not build on the first: what is to stay changed must be set again.
    void useSettings(const std::function<void(Settings&)>& change)
    {
        Settings settings;
        change(settings);
        WriteSettingsFile(path("Data/lists.dat"), settings);
    }

    // The list shows native separators, so expected lines and batch entries both go through this.
    QString music(const QString& relative = {}) const
    {
        return QDir::toNativeSeparators(path(QStringLiteral("music/") + relative));
    }
    QStringList listFile() { return LoadTextLines(path("list.txt")); }
    // The size comes in as finished text, which keeps the rounding under test out of the expected
    // value.
    QString summary(int files, const char* mb) const
    {
        return QStringLiteral("Total: %1 files, %2 MB.  List created on %3").arg(files).arg(mb).arg(kDate);
    }
    // Reads the rows in their present order, so the result depends on the table's sorting and not
    // on the order of state.records.
    QStringList tableNames()
    {
        QStringList names;
        for (int row = 0; row < state.table.rowCount(); ++row)
            names << state.table.cell(row, CatalogueTable::NameColumn);
        return names;
    }
    // Messages pile up on the host, so a test that runs Create List more than once clears them
    // before using this.
    void expectOneMessage(const QString& title, const QString& text, Icon icon)
    {
        // A failed ASSERT leaves this helper but not the calling test; here it keeps messages[0]
        // from being read when there is none.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, title);
        EXPECT_EQ(host.messages[0].text, text);
        EXPECT_EQ(host.messages[0].icon, icon);
        EXPECT_EQ(host.messages[0].buttons, Buttons::Ok);
    }
    // The state a test expects to survive a stopped Create List.
    void makeOldList()
    {
        // Disk, table, caption, records and lines are marked as old one by one, because a stop
        // keeps some of them and empties others.
        writeFile("list.txt", "old list\r\n");
        writeFile("Data/listl.dat", "old data");
        // This appends, so a test that calls the helper in a loop has to clear the table between
        // rounds to get back to one row.
        state.table.appendRecord(CatalogueRecord{{}, {}, "/old/", "old.mp3", 1});
        host.caption = QStringLiteral("Marrowquill - old");
        state.records = {CatalogueRecord{{}, {}, "/old/", "old.mp3", 1}};
        state.listLines = ListLineBuffer({"old list"});
    }
    // Looks at the disk alone. The records in memory may be empty at the same time, and the tests
    // check them separately.
    void expectOldListOnDisk()
    {
        EXPECT_EQ(readBytes(path("list.txt")), "old list\r\n");
        EXPECT_EQ(readBytes(path("Data/listl.dat")), "old data");
    }

    ScriptedHost host;
};

TEST_F(CreateListTest, SingleStyleFromOneRoot)
{
    state.pathBatch.add(music());
    CreateList(state, host);

    EXPECT_TRUE(host.messages.empty());
    // The order is that of the full path with case ignored: Jazz before Rock, and xmp3 before
    // Été.mp3 because é comes after x by code point.
    EXPECT_EQ(listFile(), QStringList({"My Music", "", "All of it", music("Jazz/") + "xmp3     3",
                                       music("Jazz/") + "Été.mp3     10", music("Rock/") + "A.MP3     2048",
                                       music("Rock/") + "b.mp3     100", "", kSeparator, summary(4, "0.00"),
                                       "", "The end"}));
    // The lines kept in memory must equal those read back from the file, so neither can drift from
    // the other.
    EXPECT_EQ(state.listLines, listFile());

    const DataFileLoad load = LoadDataFile(path("Data/listl.dat"));
    EXPECT_FALSE(load.damaged);
    EXPECT_EQ(load.records, state.records);
    ASSERT_EQ(state.records.size(), 4u);
    for (const CatalogueRecord& record : state.records) {
        // Directory and FileName are joined without adding anything between them, so the directory
        // has to carry its own separator.
        EXPECT_TRUE(record.Directory.endsWith(QDir::separator()));
        EXPECT_TRUE(record.BitRate.isEmpty());
        EXPECT_TRUE(record.DiskLabel.isEmpty());
    }

    // The table is sorted by name alone, so A.MP3 of Rock now stands before xmp3 of Jazz, unlike
    // in the list file.
    EXPECT_EQ(tableNames(), QStringList({"A.MP3", "b.mp3", "xmp3", "Été.mp3"}));
    EXPECT_TRUE(state.table.sortingEnabled());
    EXPECT_EQ(state.table.sortColumn(), CatalogueTable::NameColumn);
    EXPECT_EQ(host.status, "Total: 4 files.  0.00 MB.");
    EXPECT_EQ(host.caption, "Marrowquill - " + QDir::toNativeSeparators(path("list.txt")));
    EXPECT_EQ(state.openList.path, path("list.txt"));
    EXPECT_EQ(state.openList.dataFileName, "listl.dat");
    EXPECT_EQ(state.openList.settingsFileName, "lists.dat");
    // A finished run uses up the batch; the second run at the end of this test relies on that.
    EXPECT_EQ(state.pathBatch.count(), 0);
    // The busy state must be left again, and a highest depth of 1 shows that it was never entered
    // twice at once.
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(host.maxBusyDepth, 1);
    EXPECT_TRUE(host.statuses.contains(" Writing data file . . ."));
    EXPECT_TRUE(host.statuses.contains(" Writing list file . . ."));
    EXPECT_TRUE(host.statuses.contains(" Loading list . . ."));
    // Neither the page nor the playlist is written unless its setting asks for it.
    EXPECT_FALSE(QFile::exists(path("list.html")));
    EXPECT_FALSE(QFile::exists(path("Playlist.m3u")));

    // The batch is empty now, so a second run stops at once.
    CreateList(state, host);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "No path selected. Click on Add button to select drive or folder.");
}

// Overlapping roots must not double a file. Rock is given twice and Rock/Live lies below it, yet
// the total is 2 + 2 + 1 = 5. The blocks come out sorted by folder, not in the order of the batch.
TEST_F(CreateListTest, ByFolderStyleOverSeveralRootsAndTheSameRootTwiceListsEachFileOnce)
{
    useSettings([](Settings& s) {
        s.singleList = false;
        s.byFolders = true;
        // With the path left out, lines hold the bare name and size, and the heading alone tells
        // the folder.
        s.includePath = 0;
    });
    state.pathBatch.add(music("Rock/"));
    state.pathBatch.add(music("Jazz")); // without its separator
    state.pathBatch.add(music("Rock/"));
    state.pathBatch.add(music("Rock/Live")); // below a root: nothing more
    // Written after the batch is filled but before the run, which is early enough because the
    // folders are read by CreateList.
    writeFile("music/Rock/Live/d.mp3", QByteArray(7, 'd'));
    CreateList(state, host);

    EXPECT_TRUE(host.messages.empty());
    // A block is its heading, the separator, its files and an empty line. The expected text has no
    // empty line between the two header lines, unlike the single style, while the empty line that
    // opens the footer stays.
    EXPECT_EQ(listFile(), QStringList({"My Music",
                                       "All of it",
                                       music("Jazz/"),
                                       kSeparator,
                                       "xmp3     3",
                                       "Été.mp3     10",
                                       "",
                                       music("Rock/"),
                                       kSeparator,
                                       "A.MP3     2048",
                                       "b.mp3     100",
                                       "",
                                       music("Rock/Live/"),
                                       kSeparator,
                                       "d.mp3     7",
                                       "",
                                       kSeparator,
                                       summary(5, "0.00"),
                                       "",
                                       "The end"}));
    EXPECT_EQ(state.records.size(), 5u);
    EXPECT_EQ(host.status, "Total: 5 files.  0.00 MB.");
}

TEST_F(CreateListTest, BothStyleLinesFalseMeansByFolders)
{
    useSettings([](Settings& s) {
        // byFolders is not touched here; turning singleList off is enough to get blocks with
        // headings.
        s.singleList = false;
        s.headerAndFooter = 0;
        s.summary = 0;
        s.includeSize = 0;
    });
    state.pathBatch.add(music("Rock"));
    CreateList(state, host);
    // Heading and full path appear together because includePath keeps its default. With no summary
    // to follow, the list ends at the last file, without an empty line after the block.
    EXPECT_EQ(listFile(),
              QStringList({music("Rock/"), kSeparator, music("Rock/") + "A.MP3", music("Rock/") + "b.mp3"}));
}

// A playlist holds nothing but full paths in one sorted list: no header, footer, size, summary or
// folder heading, whatever the settings file says about them.
TEST_F(CreateListTest, PlaylistForcesItsShapeAndIsACopyOfTheList)
{
    // A page from earlier makes it visible that no new one is written, even though html is set to
    // 1.
    writeFile("list.html", "old page");
    useSettings([](Settings& s) {
        // html and singleList are set against the shape of a playlist on purpose, so the test
        // fails if either setting wins.
        s.playlist = 1;
        s.html = 1;
        s.singleList = false;
    });
    state.pathBatch.add(music());
    CreateList(state, host);

    EXPECT_EQ(listFile(), QStringList({music("Jazz/") + "xmp3", music("Jazz/") + "Été.mp3",
                                       music("Rock/") + "A.MP3", music("Rock/") + "b.mp3"}));
    EXPECT_EQ(readBytes(path("Playlist.m3u")), readBytes(path("list.txt")));
    EXPECT_EQ(readBytes(path("list.html")), "old page");
    // The overrides live in memory only.
    EXPECT_EQ(ReadSettingsFile(path("Data/lists.dat")).html, 1);
}

TEST_F(CreateListTest, PlaylistOfNothingIsEmpty)
{
    useSettings([](Settings& s) { s.playlist = 1; });
    // An existing folder without music is a valid root: the run ends normally with 0 files and no
    // message, unlike a root that does not exist.
    state.pathBatch.add(music("Jazz/folder.mp3"));
    CreateList(state, host);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(readBytes(path("Playlist.m3u")), QByteArray());
    EXPECT_EQ(readBytes(path("list.txt")), QByteArray());
    EXPECT_EQ(host.status, "Total: 0 files.  0.00 MB.");
}

TEST_F(CreateListTest, HtmlPageShowsTheListLines)
{
    useSettings([](Settings& s) {
        s.html = 1;
        s.headerAndFooter = 0;
    });
    writeFile("music/Rock/Tom & Jerry.mp3", "tj");
    state.pathBatch.add(music("Rock/"));
    CreateList(state, host);
    const QStringList page = LoadTextLines(path("list.html"));
    // Seven lines come before the list, and the list has six: three files, an empty line, the
    // separator and the summary. The page therefore ends with the summary at index 12.
    ASSERT_EQ(page.size(), 7 + 6);
    EXPECT_EQ(page[2], "<meta charset=\"utf-8\">");
    EXPECT_EQ(page[7], "<br>" + music("Rock/") + "A.MP3     2048");
    // The ampersand is escaped for the page, and the size still counts the 2 bytes of the file.
    EXPECT_EQ(page[9], "<br>" + music("Rock/") + "Tom &amp; Jerry.mp3     2");
    EXPECT_EQ(page[10], "<br>");
    EXPECT_EQ(page[11], "<br>" + kSeparator);
    EXPECT_EQ(page[12], "<br>" + summary(3, "0.00"));
}

TEST_F(CreateListTest, BitRatesAreProbedAndShown)
{
    useSettings([](Settings& s) {
        s.includeBitRate = 1;
        s.headerAndFooter = 0;
        s.summary = 0;
    });
    // Real frames give a rate, while 64 equal bytes of the next file hold no frame and give
    // [unknown].
    writeFile("tunes/one.mp3", MpegFrames(0xFFFB9000, 4));
    writeFile("tunes/two.MP3", QByteArray(64, 'z'));
    state.pathBatch.add(path("tunes"));
    CreateList(state, host);
    const QString tunes = QDir::toNativeSeparators(path("tunes/"));
    // The size is taken from the same generator as the file, so the expected line holds if the
    // generator changes its frame length.
    const qint64 size = MpegFrames(0xFFFB9000, 4).size();
    EXPECT_EQ(listFile(), QStringList({tunes + QStringLiteral("one.mp3     %1     [128K]").arg(size),
                                       tunes + "two.MP3     64     [unknown]"}));
    EXPECT_EQ(state.table.cell(0, CatalogueTable::BitRateColumn), "[128K]");
    // Records read back from the data file must equal those in memory, in a run where bit rates
    // were filled in.
    EXPECT_EQ(LoadDataFile(path("Data/listl.dat")).records, state.records);
}

// A file the user may not read, at the root of the path and below it, is listed by its length with
// "[unknown]" in either style; nothing of its folder is lost and no message is shown.
TEST_F(CreateListTest, AnUnreadableFileIsListedWithAnUnknownBitRate)
{
    const QByteArray audio = MpegFrames(0xFFFB9000, 4);
    writeFile("tunes/one.mp3", audio);
    writeFile("tunes/locked.mp3", audio);
    writeFile("tunes/Sub/two.mp3", audio);
    writeFile("tunes/Sub/locked.mp3", audio);
    const QString tunes = QDir::toNativeSeparators(path("tunes/"));
    // chmod takes the name as bytes in the file system's encoding. The array keeps these bytes
    // alive while their pointers are used below.
    const QByteArray locked[] = {QFile::encodeName(path("tunes/locked.mp3")),
                                 QFile::encodeName(path("tunes/Sub/locked.mp3"))};
    // Permission bits do not stop the superuser from reading, so the body has to run as an
    // ordinary user for the lock to have an effect.
    AsOrdinaryUser(dir.path(), [&] {
        for (const QByteArray& file : locked)
            ASSERT_EQ(chmod(file.constData(), 0), 0);
        for (bool single : {true, false}) {
            SCOPED_TRACE(single ? "one sorted list" : "by folders");
            useSettings([&](Settings& s) {
                s.includeBitRate = 1;
                s.headerAndFooter = 0;
                s.summary = 0;
                s.singleList = single;
                s.byFolders = !single;
            });
            host.messages.clear();
            // The run before emptied the batch, so the root is added anew in each round.
            state.pathBatch.add(path("tunes"));
            CreateList(state, host);
            EXPECT_TRUE(host.messages.empty());
            // This fills %1 with the size and leaves %2 open, so that the bit rate can be put in
            // line by line below.
            const QString line = QStringLiteral("%1     %2").arg(audio.size());
            // The filter drops headings, separators and empty lines, and sorting removes the
            // difference in order, so one expected list serves both styles. The plain sort
            // respects case, which puts Sub before locked.
            QStringList lines = listFile().filter(".mp3");
            lines.sort();
            EXPECT_EQ(lines, QStringList({tunes + "Sub/locked.mp3     " + line.arg("[unknown]"),
                                          tunes + "Sub/two.mp3     " + line.arg("[128K]"),
                                          tunes + "locked.mp3     " + line.arg("[unknown]"),
                                          tunes + "one.mp3     " + line.arg("[128K]")}));
            EXPECT_EQ(state.records.size(), 4u);
        }
    });
}

// A tree deeper than the longest path the system takes in one call is listed whole in either style,
// with bit rates: its list text and data file hold the full paths, and the status is the list's own.
TEST_F(CreateListTest, ATreeDeeperThanTheLongestPathIsListedWhole)
{
    const QByteArray audio = MpegFrames(0xFFFB9000, 4); // 128 kbit/s
    makeFolder("deep");
    DeepTreeRemoval removal(path("deep"));
    // Thirty names of 180 bytes and their separators make 30 * 181 = 5430 bytes, more than the
    // 4096 checked below. The notes.txt files must not be counted.
    const std::vector<QString> chain =
        MakeDeepChain(path("deep"), QByteArray(180, 'f'), 30, {{"song.mp3", audio}, {"notes.txt", "x"}});
    // Makes sure the tree really is too deep; with shorter paths the rest would pass without
    // testing anything.
    ASSERT_GT(chain.back().toUtf8().size(), 4096);
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "one sorted list" : "by folders");
        useSettings([&](Settings& s) {
            s.includeBitRate = 1;
            s.headerAndFooter = 0;
            s.singleList = single;
            s.byFolders = !single;
        });
        // A run adds its own entry, so without this the second round would find two.
        host.unreadCounts.clear();
        state.pathBatch.add(path("deep"));
        CreateList(state, host);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(host.status, QStringLiteral("Total: %1 files.  0.05 MB.").arg(chain.size()));
        // The count is reported once per run, even when it is 0.
        EXPECT_EQ(host.unreadCounts, std::vector<qint64>{0});
        ASSERT_EQ(state.records.size(), chain.size());
        const QStringList lines = listFile();
        const QString line = QStringLiteral("     %1     [128K]").arg(audio.size());
        for (const QString& folder : chain) {
            // The file line carries its full path in both styles, since includePath keeps its
            // default.
            EXPECT_TRUE(lines.contains(folder + "/song.mp3" + line)) << folder.size();
            if (!single)
                EXPECT_TRUE(lines.contains(folder + "/")) << folder.size(); // the block's heading
        }
        const auto data = LoadDataFile(path("Data/listl.dat"));
        ASSERT_EQ(data.records.size(), chain.size());
        QStringList directories;
        for (const CatalogueRecord& r : data.records)
            directories.append(r.Directory);
        // Only membership is checked, so the test does not depend on the order of the records in
        // the data file.
        for (const QString& folder : chain)
            EXPECT_TRUE(directories.contains(folder + "/"));
    }
}

// The folders a scan could not read are told beside the status line, which stays the list's own.
TEST_F(CreateListTest, TheFoldersThatCouldNotBeReadAreTold)
{
    // One locked folder lies directly in the root and one a level deeper, so both the start of the
    // scan and its descent are covered.
    writeFile("tunes/one.mp3", "abc");
    writeFile("tunes/Locked/two.mp3", "abc");
    writeFile("tunes/Sub/Locked/three.mp3", "abc");
    writeFile("tunes/Sub/four.mp3", "abc");
    const QByteArray locked[] = {QFile::encodeName(path("tunes/Locked")),
                                 QFile::encodeName(path("tunes/Sub/Locked"))};
    AsOrdinaryUser(dir.path(), [&] {
        for (const QByteArray& folder : locked)
            ASSERT_EQ(chmod(folder.constData(), 0), 0);
        for (bool single : {true, false}) {
            SCOPED_TRACE(single ? "one sorted list" : "by folders");
            useSettings([&](Settings& s) {
                s.headerAndFooter = 0;
                s.singleList = single;
                s.byFolders = !single;
            });
            host.unreadCounts.clear();
            state.pathBatch.add(path("tunes"));
            CreateList(state, host);
            EXPECT_TRUE(host.messages.empty());
            // The files inside the locked folders are missing from the total: one.mp3 and four.mp3
            // remain. An unreadable folder below a root does not stop the run, while a root that
            // does not exist does.
            EXPECT_EQ(host.status, "Total: 2 files.  0.00 MB.");
            // Folders are counted, not files: Locked and Sub/Locked make 2, told in one call.
            EXPECT_EQ(host.unreadCounts, std::vector<qint64>{2});
            EXPECT_EQ(state.records.size(), 2u);
        }
        // The rights are given back so that the temporary tree can be emptied and removed
        // afterwards.
        for (const QByteArray& folder : locked)
            chmod(folder.constData(), 0700);
    });
}

TEST_F(CreateListTest, OtherFileTypeIsNeverProbed)
{
    useSettings([](Settings& s) {
        // Upper case here still finds notes.txt, so the file type is matched with case ignored.
        s.fileType = "TXT";
        s.includeBitRate = 1;
        s.headerAndFooter = 0;
        s.summary = 0;
    });
    state.pathBatch.add(music());
    CreateList(state, host);
    // The line ends after the size although bit rates are switched on; for another file type there
    // is not even an [unknown].
    EXPECT_EQ(listFile(), QStringList({music("Rock/") + "notes.txt     1"}));
}

TEST_F(CreateListTest, EmptyBatchChangesNothing)
{
    makeOldList();
    CreateList(state, host);
    expectOneMessage("Create List", "No path selected. Click on Add button to select drive or folder.",
                     Icon::Exclamation);
    expectOldListOnDisk();
    // Records and lines in memory are emptied even on this early stop, while the table, the
    // caption and the files stay as they were.
    EXPECT_TRUE(state.records.empty());
    EXPECT_TRUE(state.listLines.isEmpty());
    EXPECT_EQ(state.table.rowCount(), 1);
    EXPECT_EQ(host.caption, "Marrowquill - old");
    // The batch is checked before the busy state is entered.
    EXPECT_EQ(host.maxBusyDepth, 0);
}

// One case of a missing frame text: the file to remove, given relative to the program folder, the
// playlist setting and the message expected.
struct MissingCase {
    const char* name;
    const char* removed;
    int playlist;
    const char* message;
};

// GoogleTest finds this by its argument type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture with a parameter, so the cases share its tree and helpers.
class MissingFrameText : public CreateListTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFrameText, StopsWithItsMessageAndKeepsTheBatch)
{
    makeOldList();
    useSettings([](Settings& s) { s.playlist = GetParam().playlist; });
    // Removed after the settings are written and before the run, so the missing file is the one
    // thing that can stop it.
    QFile::remove(path(GetParam().removed));
    state.pathBatch.add(music());
    CreateList(state, host);
    expectOneMessage("Create List", GetParam().message, Icon::Stop);
    expectOldListOnDisk();
    // The batch survives this stop, so the user can restore the text and try again without
    // choosing the folders anew. The stops with the general failure message empty it.
    EXPECT_EQ(state.pathBatch.entries(), QStringList({music()}));
    EXPECT_TRUE(state.records.empty());
    EXPECT_EQ(state.table.rowCount(), 1);
    EXPECT_EQ(host.caption, "Marrowquill - old");
}

// The last argument turns a case into the test's suffix, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Checks, MissingFrameText,
                         ::testing::Values(MissingCase{"header", "Header.txt", 0, "Header Text not found."},
                                           MissingCase{"footer", "Footer.txt", 0, "Footer Text not found."},
                                           // The check comes before the playlist override.
                                           MissingCase{"headerForPlaylist", "Header.txt", 1,
                                                       "Header Text not found."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreateListTest, MissingFrameTextsDoNotMatterWithTheFlagOff)
{
    QFile::remove(path("Header.txt"));
    QFile::remove(path("Footer.txt"));
    useSettings([](Settings& s) { s.headerAndFooter = 0; });
    state.pathBatch.add(music());
    CreateList(state, host);
    EXPECT_TRUE(host.messages.empty());
    // Four files, then the empty line, the separator and the summary.
    EXPECT_EQ(listFile().size(), 4 + 3);
}

// Four different causes must end the same way: one message, old files untouched, batch emptied and
// busy state left.
TEST_F(CreateListTest, UnreadablePathOrSettingsStopWithTheOneMessage)
{
    // The two cases that spoil lists.dat come last, so the first two can fail on their paths
    // alone.
    const std::function<void()> failures[] = {
        [&] { state.pathBatch.add(music("no such folder/")); },
        [&] {
            state.pathBatch.add(music());
            state.pathBatch.add(QString()); // an empty entry after the first
        },
        [&] {
            // The third line reads yes where the first two read True and False, and that is enough
            // to refuse the whole file.
            writeFile("Data/lists.dat", "True\nFalse\nyes\n1\n0\n1\n1\nmp3\n0\n0\n");
            state.pathBatch.add(music());
        },
        [&] {
            QFile::remove(path("Data/lists.dat"));
            state.pathBatch.add(music());
        },
    };
    for (const auto& prepare : failures) {
        host.messages.clear();
        makeOldList();
        // Runs after makeOldList(), so the old list is in place before the fault is prepared.
        prepare();
        CreateList(state, host);
        expectOneMessage("Create List", kFailure, Icon::Exclamation);
        expectOldListOnDisk();
        EXPECT_EQ(state.pathBatch.count(), 0);
        EXPECT_TRUE(state.records.empty());
        EXPECT_EQ(host.caption, "Marrowquill - old");
        EXPECT_EQ(host.busyDepth, 0);
        // makeOldList() appends its row, so the table is emptied before the next round. StartUp
        // then brings the state back to its beginning.
        state.table.clear();
        StartUp(state);
    }
}

TEST_F(CreateListTest, FailedWriteLeavesTheOldListWhole)
{
    // list.html cannot be replaced by a file. The page is written with the list and its data file
    // and replaces its old file with them, so none of the new files reaches the disk.
    makeOldList();
    useSettings([](Settings& s) { s.html = 1; });
    // The folder inside keeps list.html from being empty, so it can neither be overwritten by a
    // file nor removed as an empty folder.
    makeFolder("list.html/inside");
    state.pathBatch.add(music());
    CreateList(state, host);
    expectOneMessage("Create List", kFailure, Icon::Exclamation);
    EXPECT_EQ(state.pathBatch.count(), 0);
    // A failed write comes late: the table is already emptied, the caption already names the new
    // list and the batch is used up. The stops for a missing frame text leave all three alone.
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_EQ(host.caption, "Marrowquill - " + QDir::toNativeSeparators(path("list.txt")));
    EXPECT_EQ(host.busyDepth, 0);
    expectOldListOnDisk();
    EXPECT_TRUE(state.records.empty());

    // A list file that cannot be replaced: nothing of the new list reaches the disk.
    host.messages.clear();
    makeOldList();
    // The list file makes way for a folder with content, so it now resists replacement in the same
    // way as the page.
    QFile::remove(path("list.txt"));
    makeFolder("list.txt/inside");
    state.pathBatch.add(music());
    CreateList(state, host);
    expectOneMessage("Create List", kFailure, Icon::Exclamation);
    EXPECT_EQ(readBytes(path("Data/listl.dat")), "old data");
    EXPECT_TRUE(state.records.empty());
    // No temporary file is left beside the old ones (the list's database is made at the first try).
    EXPECT_EQ(QDir(path("Data")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"list.sqlite", "listl.dat", "lists.dat"}));
}

TEST_F(CreateListTest, AControlCharacterOfANameIsWrittenAsAQuestionMarkInEveryLineFormat)
{
    // A name can hold a line feed, and with it pose as a summary line of its own.
    const QString planted = QStringLiteral("x\nTotal: 99 files, 9.00 MB.  List created on then.mp3");
    writeFile("music/Rock/" + planted, "x");
    // Two control characters in one name show that each is replaced by one question mark and not
    // by a shared one.
    writeFile("music/Rock/tab\tand\rcr.mp3", "yy");
    // The escape ends after \x01 because v is not a hexadecimal digit. Here the control character
    // is in the folder's name, so headings are covered as well.
    writeFile("music/Li\x01ve/a.mp3", "zzz");
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single);
        useSettings([&](Settings& s) {
            s.headerAndFooter = 0;
            s.html = 1;
            // byFolders stays at its default, so false here means the style with blocks.
            s.singleList = single;
        });
        state.pathBatch.clear();
        state.pathBatch.add(music("Rock"));
        state.pathBatch.add(music("Li\x01ve"));
        CreateList(state, host);
        EXPECT_TRUE(host.messages.empty());
        const QStringList lines = listFile();
        EXPECT_EQ(state.listLines, lines);
        // The pattern is tied to the start of a line. If the line feed were written as it is, the
        // rest of the planted name would be a second match.
        EXPECT_EQ(lines.filter(QRegularExpression("^Total: ")).size(), 1) << lines.join("|").toStdString();
        EXPECT_TRUE(
            lines.contains(music("Rock/") + "x?Total: 99 files, 9.00 MB.  List created on then.mp3     1"));
        EXPECT_TRUE(lines.contains(music("Rock/") + "tab?and?cr.mp3     2"));
        EXPECT_TRUE(lines.contains(music("Li?ve/") + "a.mp3     3"));
        if (!single)
            EXPECT_TRUE(lines.contains(music("Li?ve/")));
        // Five files in both styles. Blocks add two headings, two separators and one empty line
        // between them. The last 3 are the closing empty line, separator and summary, giving 8 or
        // 13 lines.
        EXPECT_EQ(lines.size(), (single ? 5 : 5 + 2 + 2 + 1) + 3);
        const QStringList page = LoadTextLines(path("list.html"));
        EXPECT_EQ(page.size(), 7 + lines.size());
        EXPECT_TRUE(page.contains("<br>" + music("Rock/") + "tab?and?cr.mp3     2"));
        // The data file keeps the true names.
        QStringList names;
        for (const CatalogueRecord& record : LoadDataFile(path("Data/listl.dat")).records)
            names.append(record.Directory + record.FileName);
        // The replacement concerns the text alone. The record must keep the real characters, or
        // the file could no longer be found by its name.
        EXPECT_TRUE(names.contains(music("Rock/") + planted));
        EXPECT_TRUE(names.contains(music("Li\x01ve/") + "a.mp3"));
    }
}

TEST_F(CreateListTest, VolumesMountedBelowTheChosenFolderAreListedUnlessOfTypeOther)
{
    useSettings([](Settings& s) { s.headerAndFooter = 0; });
    const QString disk = makeFolder("music/Rock/Disk");
    const QString proc = makeFolder("music/Rock/Proc");
    MountedVolume removable(disk);
    MountedVolume other(proc);
    // Mounting needs rights that the account running the tests may lack; the test is then skipped,
    // not failed.
    if (!removable.mounted() || !other.mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    // Written after mounting, so the files land on the volumes; anything put there earlier would
    // be hidden by the mount.
    writeFile("music/Rock/Disk/Live/on disk.mp3", "d");
    writeFile("music/Rock/Proc/not a drive.mp3", "p");
    // The types come from this table and not from the system, so the same kind of mount can act
    // once as a removable drive and once as Other.
    state.volumes = [&] {
        return VolumeTable{
            {"/", DriveType::Fixed}, {disk + "/", DriveType::Removable}, {proc + "/", DriveType::Other}};
    };
    for (const QString& style : {QStringLiteral("single"), QStringLiteral("by folders")}) {
        SCOPED_TRACE(style.toStdString());
        state.pathBatch.clear();
        state.pathBatch.add(music("Rock"));
        // The second pass differs by its number of roots, not by a setting: one root takes the
        // recursive scan, two take the scan by folder list. Both have to treat the volumes alike.
        if (style != "single")
            state.pathBatch.add(music("Jazz"));
        CreateList(state, host);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(tableNames().contains("on disk.mp3")) << tableNames().join(", ").toStdString();
        EXPECT_FALSE(tableNames().contains("not a drive.mp3"));
    }
}

TEST_F(CreateListTest, PathBatchButtons)
{
    // The answers are used in order, and an empty one stands for a cancelled dialog. Rock comes
    // twice because the batch itself accepts duplicates; they are sorted out when the list is
    // made.
    host.folders = {music("Rock"), QString(), music("Jazz/"), music("Rock")};
    AddPath(state, host);
    AddPath(state, host); // cancelled
    AddPath(state, host);
    AddPath(state, host);
    // The separator is added where the chosen folder lacks one and is not doubled where it is
    // there, as with Jazz.
    EXPECT_EQ(state.pathBatch.entries(), QStringList({music("Rock/"), music("Jazz/"), music("Rock/")}));
    ASSERT_EQ(host.prompts.size(), 4u);
    EXPECT_EQ(host.prompts[0].title, "Choose Drive or Folder to Add to Batch");
    // The root folder already ends in its separator and must not get a second one.
    EXPECT_EQ(PathBatchEntry("/"), QDir::toNativeSeparators("/"));

    state.pathBatch.setSelectedIndex(1);
    DeletePath(state, host);
    EXPECT_EQ(state.pathBatch.entries(), QStringList({music("Rock/"), music("Rock/")}));
    // Two entries are left, so index 5 points at nothing. Deleting then changes nothing and shows
    // no message, unlike deleting from an empty batch at the end of this test.
    state.pathBatch.setSelectedIndex(5); // no longer an entry
    DeletePath(state, host);
    EXPECT_EQ(state.pathBatch.count(), 2);
    EXPECT_TRUE(host.messages.empty());

    ClearPaths(state, host);
    EXPECT_EQ(state.pathBatch.count(), 0);
    DeletePath(state, host);
    expectOneMessage("Delete Path", "Nothing to delete. ", Icon::Exclamation);
}

} // namespace

// Stops a scan at its first yield and checks that files, open list, caption and batch are as
// before. The cases pair the list open at the start with one or two roots, so that both kinds of
// scan are stopped.
TEST_F(CreateListTest, AStoppedScanWritesNothingAndShowsTheOldListAgain)
{
    // The list open before: a list of Rock, built, then opened under another name; or none.
    useSettings([](Settings& s) { s.headerAndFooter = 0; });
    state.pathBatch.add(music("Rock"));
    CreateList(state, host);
    ASSERT_TRUE(host.messages.empty());
    const RecordTable rock = state.records;
    const QStringList rockNames = tableNames();
    // A list consists of its text and two files in Data whose names add l.dat and s.dat to its
    // own. All three are copied, so other.txt can be opened as a list in its own right.
    QFile::copy(path("list.txt"), path("other.txt"));
    QFile::copy(path("Data/listl.dat"), path("Data/otherl.dat"));
    QFile::copy(path("Data/lists.dat"), path("Data/others.dat"));
    struct Case {
        const char* before; // the list open when the scan starts; nullptr for none
        int roots;          // one root: the recursive scan yields; two: the folder-list scan
    };
    const Case cases[] = {{"list.txt", 1}, {"list.txt", 2}, {"other.txt", 1}, {nullptr, 2}};
    // The bytes before the first stop are the reference for all rounds, so damage done in one
    // round would also show in the next.
    QHash<QString, QByteArray> files;
    for (const QString& name : {"list.txt", "Data/listl.dat", "Data/lists.dat", "other.txt"})
        files.insert(name, readBytes(path(name)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "no list");
        if (c.before) {
            // Queued as the answer OpenList gets when it asks the host for a file.
            host.fileNames.push_back(path(QString::fromLatin1(c.before)));
            OpenList(state, host);
        } else {
            CloseList(state, host);
        }
        // A copy, because CreateList may change state.openList while it works.
        const auto before = state.openList;
        const QString caption = host.caption;
        host.messages.clear();
        host.yields = 0;
        host.stopAfterYields = 1;
        // The same root twice is still two entries, which is enough to choose the scan by folder
        // list.
        for (int i = 0; i < c.roots; ++i)
            state.pathBatch.add(music());
        CreateList(state, host);
        // Switches the stop off again, so that opening a list in the next round is not cut short.
        host.stopAfterYields = -1;

        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(host.busyDepth, 0);
        // The scan stopped at the first chance: nothing after the first entry was looked at.
        EXPECT_EQ(host.yields, 1);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            EXPECT_EQ(readBytes(path(it.key())), it.value()) << it.key().toStdString();
        // No half-written file is left beside the old ones.
        EXPECT_EQ(QDir(path("Data")).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"list.sqlite", "listl.dat", "lists.dat", "otherl.dat", "others.dat"}));
        EXPECT_EQ(state.openList.path, before.path);
        EXPECT_EQ(state.openList.dataFileName, before.dataFileName);
        EXPECT_EQ(host.caption, caption);
        EXPECT_EQ(state.pathBatch.count(), c.roots); // kept for another try
        state.pathBatch.clear();
        if (c.before) {
            // The scan went over the whole music folder, so finding just Rock's records proves
            // that the earlier list is shown and not part of the new one.
            EXPECT_EQ(state.records, rock);
            EXPECT_EQ(state.listLines, LoadTextLines(path(QString::fromLatin1(c.before))));
            EXPECT_EQ(tableNames(), rockNames);
            EXPECT_TRUE(state.table.sortingEnabled());
            // The total after the notice belongs to the list shown again: Rock's 2 files.
            EXPECT_EQ(host.status, "Scan stopped.  Total: 2 files.  0.00 MB.");
        } else {
            EXPECT_TRUE(state.records.empty());
            EXPECT_EQ(state.table.rowCount(), 0);
            EXPECT_EQ(host.status, "Scan stopped.");
        }
    }
}
