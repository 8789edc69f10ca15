/*
 * Checks FileDelete, which removes the selected row's file from the disk and then its record, its
 * table row and its line in the list text, and renews the summary. A test opens a list from
 * records and matching lines, selects a row by file name, queues the answers to the questions and
 * runs the command. The selection has to be made before the call, since it is the command's only
 * input besides the answers. The parameterised tests go through the ways it stops early, and the
 * last two through a disk or a list file that refuses the change.
 */
#include "core/list/data_file.h"
#include "core/list/list_lines.h"
#include "core/table/catalogue_table.h"
#include "maintenance/file_delete.h"
#include "open_list_fixture.h"
#include "support/qt_printers.h"
#include "support/table_texts.h"
#include "support/unwritable_place.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("Delete File");
const QString kDone = QStringLiteral("File has been deleted. List updated. Hit Refresh to reload.");

class FileDeleteTest : public OpenListTest {
public:
    using OpenListTest::state; // the table a case's setup changes

protected:
    // A list with paths and sizes of banana.mp3 and a.mp3, framed by a header and a footer.
    void openTwoFiles(const Settings& settings = {})
    {
        // banana.mp3 comes first on purpose: its name ends in "a.mp3", so a search for the bare
        // name would meet the wrong line before the right one.
        const RecordTable records = {musicFile(QStringLiteral("banana.mp3"), 2),
                                     musicFile(QStringLiteral("a.mp3"), 3)};
        QStringList lines = {QStringLiteral("My music"), QStringLiteral("")};
        // The lines are composed with the same settings the list is opened with, so they have the
        // form that belongs to those settings, with or without the path.
        for (const CatalogueRecord& record : records)
            lines << ComposeFileLine(record, settings);
        lines << QString() << kSeparator << QStringLiteral("Total: 2 files, 0.00 MB.  List created on 1/1/26")
              << QStringLiteral("The end");
        openList(records, lines, settings);
    }
};

TEST_F(FileDeleteTest, DeletesTheFileItsRecordItsRowAndItsLineAndRenewsTheSummary)
{
    openTwoFiles();
    select(QStringLiteral("a.mp3"));
    // One Ok, for the question whether to delete. A writable file brings no second one.
    host.answers = {Answer::Ok};
    FileDelete(state, host);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, kTitle);
    // The question names the full path. music() ends in a separator, so the name can follow %1
    // directly.
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("Are you sure to delete \"%1a.mp3\" from disk and list?").arg(music()));
    EXPECT_EQ(host.messages[0].icon, Icon::Question);
    EXPECT_EQ(host.messages[0].buttons, Buttons::OkCancel);
    EXPECT_FALSE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_TRUE(QFileInfo::exists(path("music/banana.mp3")));
    EXPECT_EQ(ColumnTexts(state.table), QStringList{"banana.mp3"});
    // Only banana.mp3's record is left, and it must be the same in memory and in the data file.
    const RecordTable left = {musicFile(QStringLiteral("banana.mp3"), 2, false)};
    EXPECT_EQ(state.records, left);
    EXPECT_EQ(LoadDataFile(state.openDataFilePath()).records, left);
    // Just one line goes. The blank lines, the rule, the header and the footer stay in place, and
    // the old summary is replaced where it stood.
    const QStringList expected = {"My music",         "",       music() + "banana.mp3     2", "", kSeparator,
                                  updated(1, "0.00"), "The end"};
    EXPECT_EQ(listLines(), expected);
    // The lines in memory must match the file, as the next delete in the same list has to find its
    // line after this one.
    EXPECT_EQ(state.listLines, expected);
    EXPECT_EQ(host.status, kDone);
    // The command was busy once, without nesting, and has ended it.
    EXPECT_EQ(host.maxBusyDepth, 1);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(FileDeleteTest, TakesTheFilesOwnLineNotAnEarlierOneThatHoldsItsName)
{
    // Without paths the name text is the bare name, which the earlier banana.mp3 holds too.
    Settings noPaths;
    noPaths.includePath = 0;
    openTwoFiles(noPaths);
    select(QStringLiteral("a.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    EXPECT_EQ(listLines(), (QStringList{"My music", "", "banana.mp3     2", "", kSeparator,
                                        updated(1, "0.00"), "The end"}));
    EXPECT_EQ(state.records, RecordTable{musicFile(QStringLiteral("banana.mp3"), 2, false)});
}

TEST_F(FileDeleteTest, AHeaderLineWithTotalColonStaysAndTheSummaryIsRenewed)
{
    const RecordTable records = {musicFile(QStringLiteral("a.mp3"), 3),
                                 musicFile(QStringLiteral("b.mp3"), 4)};
    // The first line holds "total:" in other letter case. Taking the first line with that text for
    // the summary would overwrite the user's header, so the summary at the end must be the one
    // renewed.
    const QStringList lines = {"Grand TOTAL: everything I own",
                               music() + "a.mp3     3",
                               music() + "b.mp3     4",
                               "",
                               kSeparator,
                               "Total: 2 files, 0.00 MB.  List created on 1/1/26"};
    openList(records, lines);
    select(QStringLiteral("b.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    EXPECT_EQ(listLines(), (QStringList{"Grand TOTAL: everything I own", music() + "a.mp3     3", "",
                                        kSeparator, updated(1, "0.00")}));
}

TEST_F(FileDeleteTest, AListWithoutASummaryEndsWithTheNewOneAndSaysSo)
{
    const RecordTable records = {musicFile(QStringLiteral("a.mp3"), 3),
                                 musicFile(QStringLiteral("b.mp3"), 1048576)};
    // No blank line, rule or summary here: the new summary has no line to replace and goes to the
    // end. The remaining 1048576 bytes are exactly 1.00 MB.
    openList(records, {music() + "a.mp3     3", music() + "b.mp3     1048576"});
    select(QStringLiteral("a.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    EXPECT_EQ(listLines(), (QStringList{music() + "b.mp3     1048576", updated(1, "1.00")}));
    // All statuses are compared in order: the note about the summary comes first and does not stop
    // the command, which still ends with kDone.
    EXPECT_EQ(host.statuses, (QStringList{"No summary info found on list.", kDone}));
}

TEST_F(FileDeleteTest, TwoDeletesInARowTakeOneLineEachAndAddNoBlankLines)
{
    openTwoFiles();
    // The second round works on the list text that the first one wrote, so a blank line added or a
    // line too many taken by a rewrite would show in the result.
    for (const QString& name : {QStringLiteral("a.mp3"), QStringLiteral("banana.mp3")}) {
        select(name);
        host.answers = {Answer::Ok};
        FileDelete(state, host);
    }
    // The two blank lines were there from the start, one before and one after the files. With the
    // files gone they stand next to each other.
    EXPECT_EQ(listLines(), (QStringList{"My music", "", "", kSeparator, updated(0, "0.00"), "The end"}));
    // The bytes are checked because split lines do not show the line ends: CR LF after the summary
    // and after the footer, and nothing more. The renewed summary has one blank after "MB.", where
    // the line written by openTwoFiles has two.
    EXPECT_TRUE(readBytes(state.openList.path)
                    .endsWith("0 MB. List updated on " + GeneralDateText(state.clock()).toUtf8() +
                              "\r\nThe end\r\n"));
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_TRUE(LoadDataFile(state.openDataFilePath()).records.empty());
}

TEST_F(FileDeleteTest, AReadOnlyFileIsDeletedAfterTheSecondOk)
{
    openTwoFiles();
    // Without write permission the file counts as read-only. It can still be removed, because on
    // Unix that takes the right to write to the folder, not to the file.
    QFile::setPermissions(path("music/a.mp3"), QFile::ReadOwner | QFile::ReadGroup);
    select(QStringLiteral("a.mp3"));
    // The first Ok answers the usual question, the second the one about the read-only file.
    host.answers = {Answer::Ok, Answer::Ok};
    FileDelete(state, host);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, QStringLiteral("This file is Read Only. Delete it anyway?"));
    EXPECT_EQ(host.messages[1].icon, Icon::Question);
    EXPECT_EQ(host.messages[1].buttons, Buttons::OkCancel);
    EXPECT_FALSE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_EQ(host.status, kDone);
}

TEST_F(FileDeleteTest, ANameWithAControlCharacterIsFoundAsTheListWritesIt)
{
    const RecordTable records = {musicFile(QStringLiteral("tab\there.mp3"), 3),
                                 musicFile(QStringLiteral("b.mp3"), 4)};
    // The record keeps the real name with its tab, while the composed line has "?" in its place.
    // The command needs both: the real name to find the file, the written form to find the line.
    openList(records, {ComposeFileLine(records[0], Settings{}), ComposeFileLine(records[1], Settings{})});
    ASSERT_EQ(listLines().first(), music() + "tab?here.mp3     3");
    select(QStringLiteral("tab\there.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    EXPECT_FALSE(QFileInfo::exists(path("music/tab\there.mp3")));
    EXPECT_EQ(listLines(), (QStringList{music() + "b.mp3     4", updated(1, "0.00")}));
}

TEST_F(FileDeleteTest, TheOnlyFileOfAFolderLeavesItsHeadingInAByFolderList)
{
    Settings byFolders;
    byFolders.singleList = false;
    byFolders.byFolders = true;
    const RecordTable records = {musicFile(QStringLiteral("a.mp3"), 3),
                                 musicFile(QStringLiteral("b.mp3"), 4)};
    // The first rule belongs to the folder's heading, the second comes before the summary.
    const QStringList lines = {music(),
                               kSeparator,
                               ComposeFileLine(records[0], byFolders),
                               ComposeFileLine(records[1], byFolders),
                               "",
                               kSeparator,
                               "Total: 2 files, 0.00 MB.  List created on 1/1/26"};
    openList(records, lines, byFolders);
    for (const QString& name : {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}) {
        select(name);
        host.answers = {Answer::Ok};
        FileDelete(state, host);
    }
    // Both file lines are gone, yet the heading and its rule stay: a delete takes the file's own
    // line and does not tidy up an empty block.
    EXPECT_EQ(listLines(), (QStringList{music(), kSeparator, "", kSeparator, updated(0, "0.00")}));
}

// Every way the command stops before it changes anything: what the user sees, and the list's files
// and the music file as they were.
struct Stop {
    const char* what;
    std::function<void(FileDeleteTest&)> arrange; // after the list is open
    std::deque<Answer> answers;
    QString text; // the one message after the questions; empty: none
    Icon icon;
};

// The parameter is an index into Stops() and not the Stop itself.
class FileDeleteStopTest : public FileDeleteTest, public ::testing::WithParamInterface<int> {};

const QString kNotValid =
    QStringLiteral("Not a valid file. If file is on a removeable disk, please make sure it's in the drive.");

const std::vector<Stop>& Stops()
{
    // Built at the first call and kept until the program ends, so references to its entries stay
    // valid. It uses kNotValid, which therefore has to be defined above it.
    static const std::vector<Stop> stops = {
        {"no row selected", [](FileDeleteTest&) {}, {}, {}, Icon::None},
        {"a separator row",
         [](FileDeleteTest& test) {
             CatalogueTable& table = test.state.table;
             table.appendBlank();
             // The blank row is looked for with isSeparator, so the case does not depend on where
             // the table puts it.
             for (int row = 0; row < table.rowCount(); ++row)
                 if (table.isSeparator(row))
                     table.setSelectedRow(row);
         },
         {},
         QStringLiteral("Nothing to delete!"),
         Icon::Exclamation},
        {"no file on the disk",
         [](FileDeleteTest& test) {
             QFile::remove(test.path("music/a.mp3"));
             test.select(QStringLiteral("a.mp3"));
         },
         {},
         kNotValid,
         Icon::Stop},
        {"cancel at the question",
         [](FileDeleteTest& test) { test.select(QStringLiteral("a.mp3")); },
         {Answer::Cancel},
         {},
         Icon::None},
        {"cancel at the read-only question",
         [](FileDeleteTest& test) {
             // The file becomes read-only, so the first Ok leads to the second question and it is
             // that one which is cancelled.
             QFile::setPermissions(test.path("music/a.mp3"), QFile::ReadOwner);
             test.select(QStringLiteral("a.mp3"));
         },
         {Answer::Ok, Answer::Cancel},
         {},
         Icon::None},
    };
    return stops;
}

TEST_P(FileDeleteStopTest, ShowsItsMessageAndChangesNothing)
{
    const Stop& stop = Stops()[size_t(GetParam())];
    SCOPED_TRACE(stop.what);
    openTwoFiles();
    // The state to compare with is taken before arrange, which may delete the file or add a row to
    // the table.
    const ListBytes before = listBytes();
    // This local holds the file's bytes and hides the fixture's music() in this test.
    const QByteArray music = readBytes(path("music/a.mp3"));
    const QStringList names = ColumnTexts(state.table);
    stop.arrange(*this);
    const qsizetype questions = qsizetype(stop.answers.size());
    host.answers = stop.answers;
    FileDelete(state, host);

    // For example, the cancel at the read-only question has two answers and no text, so two
    // messages; the missing file has no answer but a text, so one.
    ASSERT_EQ(qsizetype(host.messages.size()), questions + (stop.text.isEmpty() ? 0 : 1));
    if (!stop.text.isEmpty()) {
        EXPECT_EQ(host.messages.back().title, kTitle);
        EXPECT_EQ(host.messages.back().text, stop.text);
        EXPECT_EQ(host.messages.back().icon, stop.icon);
    }
    EXPECT_EQ(listBytes(), before);
    // Made a std::string so that the text is compared and not the pointers. In this case arrange
    // itself removed the file, so there are no bytes to compare.
    if (stop.what != std::string("no file on the disk")) {
        EXPECT_EQ(readBytes(path("music/a.mp3")), music);
    }
    EXPECT_EQ(state.records.size(), 2u);
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_TRUE(host.statuses.isEmpty());
    // The separator case is left out because its arrange added a row.
    if (stop.what != std::string("a separator row")) {
        EXPECT_EQ(ColumnTexts(state.table), names);
    }
}

// The upper end is not included, so five stops give the indexes 0 to 4. A case added to Stops() is
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Stops, FileDeleteStopTest, ::testing::Range(0, int(Stops().size())));

TEST_F(FileDeleteTest, AHiddenFileCountsAsMissing)
{
    // On Unix a name that begins with a dot is hidden. The file is there, but the command turns it
    // down before asking, which is why no answer is queued.
    const RecordTable records = {musicFile(QStringLiteral(".a.mp3"), 3)};
    openList(records, {music() + ".a.mp3     3"});
    const ListBytes before = listBytes();
    select(QStringLiteral(".a.mp3"));
    FileDelete(state, host);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kNotValid);
    EXPECT_TRUE(QFileInfo::exists(path("music/.a.mp3")));
    EXPECT_EQ(listBytes(), before);
}

TEST_F(FileDeleteTest, AFileThatCannotBeDeletedIsToldAndTheListStaysAsItWas)
{
    openTwoFiles();
    // Mounted after openTwoFiles, which needs to write into the folder first.
    ReadOnlyMount medium(path("music"));
    if (!medium.available())
        GTEST_SKIP() << medium.why.toStdString();
    const ListBytes before = listBytes();
    select(QStringLiteral("a.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    // The question and then the error. The list must keep its line and record, since the file they
    // stand for is still there.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].title, kTitle);
    EXPECT_EQ(host.messages[1].text, QStringLiteral("An error has ocurred. File Can not be deleted."));
    EXPECT_EQ(host.messages[1].icon, Icon::Stop);
    EXPECT_TRUE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_EQ(listBytes(), before);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(FileDeleteTest, AListTextFileThatCannotBeReplacedKeepsItsBytesAndTheDataFileToo)
{
    openTwoFiles();
    const QByteArray list = readBytes(state.openList.path);
    const QByteArray data = readBytes(state.openDataFilePath());
    ImmutableFile locked(state.openList.path);
    if (!locked.available())
        GTEST_SKIP() << locked.why.toStdString();
    // Only the list text is locked, not the folder with the music, so the file itself can be
    // deleted and the command fails at the later step.
    select(QStringLiteral("a.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    ASSERT_EQ(host.messages.size(), 2u);
    // The same text as for a file that could not be deleted, although here the file is gone and
    // only the list could not be written.
    EXPECT_EQ(host.messages[1].text, QStringLiteral("An error has ocurred. File Can not be deleted."));
    // The file is deleted as asked and the list in memory goes without it; the list text file and
    // the data file, which replace their old ones only together, keep their bytes.
    EXPECT_EQ(readBytes(state.openList.path), list);
    EXPECT_EQ(readBytes(state.openDataFilePath()), data);
    EXPECT_FALSE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_EQ(ColumnTexts(state.table), QStringList{"banana.mp3"});
    EXPECT_EQ(state.records.size(), 1u);
}

} // namespace
