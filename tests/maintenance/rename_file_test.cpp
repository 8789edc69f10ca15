/*
 * Runs the Rename File command on a small open list and compares the questions asked, the file on
 * disk, the list's files, the records and the table with what is expected. openTwoFiles or
 * openList has to come first, since rename selects a row of the open list, queues the answers and
 * the new name, and then runs the command. The refusals stand in one table and share a
 * parameterized test. The last two tests block the disk, once for the renamed file and once for
 * the list, and expect the old state in both cases.
 */
#include "core/list/data_file.h"
#include "core/list/list_lines.h"
#include "core/table/catalogue_table.h"
#include "maintenance/rename_file.h"
#include "open_list_fixture.h"
#include "support/qt_printers.h"
#include "support/table_texts.h"
#include "support/unwritable_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("Rename File");
const QString kDone = QStringLiteral("File on disk has been renamed, list updated.");
const QString kGeneral =
    QStringLiteral("An error has occured. It has the following possibilities: you are trying "
                   "to write to a read only drive, you are trying to access an unavailable device.");
const QString kIllegal = QStringLiteral("File name can not contain illegal characters.");

class RenameFileTest : public OpenListTest {
protected:
    // a.mp3 and c.mp3 in a list with paths, sizes and bit rates and no footer.
    void openTwoFiles()
    {
        // Set before the lines are composed and the list is opened, so that the text file and the
        // saved settings agree on the columns.
        settings.includeBitRate = 1;
        const RecordTable records = {
            musicFile(QStringLiteral("a.mp3"), 3, true, QStringLiteral("[128K]")),
            musicFile(QStringLiteral("c.mp3"), 5, true, QStringLiteral("[unknown]"))};
        QStringList lines = {QStringLiteral("My music")};
        for (const CatalogueRecord& record : records)
            lines << ComposeFileLine(record, settings);
        // The ending differs from what updated() gives, so a rewritten summary can be told from
        // this one even when the counts are the same.
        lines << QString() << kSeparator
              << QStringLiteral("Total: 2 files, 0.00 MB.  List created on 1/1/26");
        openList(records, lines, settings);
    }
    // One Yes answers the "Are you sure" question. A test that reaches the replace question has to
    // pass a second answer.
    void rename(const QString& from, const QString& to, std::deque<Answer> answers = {Answer::Yes})
    {
        select(from);
        host.answers = std::move(answers);
        host.inputs = {to};
        RenameFile(state, host);
    }

    // Saved with the list by openTwoFiles, so a test that needs other values changes them before
    // the list is opened.
    Settings settings;
};

TEST_F(RenameFileTest, RenamesTheFileItsRecordItsRowAndRebuildsItsLine)
{
    openTwoFiles();
    rename(QStringLiteral("a.mp3"), QStringLiteral("b.mp3"));

    // Only the question appears as a message; success is told in the status line.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, kTitle);
    EXPECT_EQ(host.messages[0].text, QStringLiteral("Are you sure to rename \"%1a.mp3\" ?").arg(music()));
    EXPECT_EQ(host.messages[0].icon, Icon::Question);
    EXPECT_EQ(host.messages[0].buttons, Buttons::YesNo);
    ASSERT_EQ(host.prompts.size(), 2u); // Open's dialog, then the name
    EXPECT_EQ(host.prompts[1].title, kTitle);
    EXPECT_EQ(host.prompts[1].prompt, QStringLiteral("Enter new name. Legal characters only!"));
    EXPECT_EQ(host.prompts[1].proposed, QStringLiteral("a.mp3"));

    EXPECT_FALSE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_EQ(readBytes(path("music/b.mp3")), QByteArray(3, 'm'));
    // Only the renamed file's line and the summary change. The two files hold 3 + 5 = 8 bytes,
    // which shows as 0.00 MB.
    const QStringList expected = {"My music",
                                  music() + "b.mp3     3     [128K]",
                                  music() + "c.mp3     5     [unknown]",
                                  "",
                                  kSeparator,
                                  updated(2, "0.00")};
    EXPECT_EQ(listLines(), expected);
    EXPECT_EQ(state.listLines, expected);
    const RecordTable records = {{"[128K]", "", music(), "b.mp3", 3}, {"[unknown]", "", music(), "c.mp3", 5}};
    EXPECT_EQ(state.records, records);
    EXPECT_EQ(LoadDataFile(state.openDataFilePath()).records, records);
    EXPECT_EQ(ColumnTexts(state.table), (QStringList{"b.mp3", "c.mp3"}));
    EXPECT_EQ(state.table.selectedRow(), 0);
    EXPECT_EQ(host.status, kDone);
    // A depth of 1 shows that the busy state was entered and not nested; the 0 below shows that it
    // was left again.
    EXPECT_EQ(host.maxBusyDepth, 1);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(RenameFileTest, TheRowKeepsItsPlaceAndTheTableIsNotSortedAgain)
{
    openTwoFiles();
    rename(QStringLiteral("a.mp3"), QStringLiteral("z.mp3"));
    // Sorted by name, z.mp3 would come after c.mp3; it stays first because its row is only given
    // the new text.
    EXPECT_EQ(ColumnTexts(state.table), (QStringList{"z.mp3", "c.mp3"}));
}

TEST_F(RenameFileTest, TheRebuiltLineHasTheColumnsTheListWasWrittenWith)
{
    // A list of type "MP3" was written without bit rates, whatever its settings file says.
    settings.fileType = QStringLiteral("MP3");
    settings.includeBitRate = 1;
    // Without the path a line begins with the file name, as in "a.MP3     3".
    settings.includePath = 0;
    const RecordTable records = {musicFile(QStringLiteral("a.MP3"), 3, true, QString())};
    openList(records, {"a.MP3     3", "Total: 1 files, 0.00 MB.  List created on 1/1/26"}, settings);
    rename(QStringLiteral("a.MP3"), QStringLiteral("b.MP3"));
    EXPECT_EQ(listLines(), (QStringList{"b.MP3     3", updated(1, "0.00")}));
}

// Where the file system ignores letter case, looking up A.mp3 finds a.mp3 itself. Treating that as
// another file in the way would ask to replace it and could delete the very file being renamed.
TEST_F(RenameFileTest, ANewNameThatDiffersInLetterCaseOnlyAsksNothingAndLosesNoFile)
{
    openTwoFiles();
    rename(QStringLiteral("a.mp3"), QStringLiteral("A.mp3"));
    EXPECT_EQ(host.messages.size(), 1u); // only "Are you sure"
    EXPECT_EQ(QDir(path("music")).entryList(QDir::Files), (QStringList{"A.mp3", "c.mp3"}));
    EXPECT_EQ(readBytes(path("music/A.mp3")), QByteArray(3, 'm'));
    EXPECT_EQ(listLines().at(1), music() + "A.mp3     3     [128K]");
    EXPECT_EQ(host.status, kDone);
}

TEST_F(RenameFileTest, TheOldNameAgainRewritesTheListAndKeepsTheFile)
{
    openTwoFiles();
    rename(QStringLiteral("a.mp3"), QStringLiteral("a.mp3"));
    // The target exists here, but it is the source itself, so it must not be removed to make room.
    EXPECT_EQ(readBytes(path("music/a.mp3")), QByteArray(3, 'm'));
    EXPECT_EQ(listLines().last(), updated(2, "0.00"));
    EXPECT_EQ(host.status, kDone);
}

TEST_F(RenameFileTest, OntoAnotherFileAfterYesReplacesItAndKeepsItsRecord)
{
    openTwoFiles();
    rename(QStringLiteral("a.mp3"), QStringLiteral("c.mp3"), {Answer::Yes, Answer::Yes});
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text,
              QStringLiteral("The file with the same name exist. Do you want to replace it?"));
    EXPECT_EQ(host.messages[1].icon, Icon::Question);
    EXPECT_EQ(host.messages[1].buttons, Buttons::YesNo);
    EXPECT_EQ(QDir(path("music")).entryList(QDir::Files), QStringList{"c.mp3"});
    // a.mp3 had 3 bytes and c.mp3 had 5, so the length tells which file survived.
    EXPECT_EQ(readBytes(path("music/c.mp3")), QByteArray(3, 'm'));
    // The replaced file's record is not removed, so two rows now carry the same name.
    EXPECT_EQ(ColumnTexts(state.table), (QStringList{"c.mp3", "c.mp3"}));
    EXPECT_EQ(state.records.size(), 2u);
}

TEST_F(RenameFileTest, AListWithoutASummarySaysSoAndGainsNone)
{
    const RecordTable records = {musicFile(QStringLiteral("a.mp3"), 3)};
    openList(records, {"My music", music() + "a.mp3     3"});
    rename(QStringLiteral("a.mp3"), QStringLiteral("b.mp3"));
    EXPECT_EQ(listLines(), (QStringList{"My music", music() + "b.mp3     3"}));
    // Both statuses are expected in this order: the missing summary is reported, yet the rename
    // still completes.
    EXPECT_EQ(host.statuses, (QStringList{"Summary Info not found in list.", kDone}));
}

// Every way the command stops before it changes anything.
struct Stop {
    // Names the case in a failure, and the stop test also compares it with "no file on the disk",
    // so that text must stay the same in both places.
    const char* what;
    std::function<void(RenameFileTest&)> arrange; // after the list is open
    // Their number is also the number of questions the case must ask.
    std::deque<Answer> answers;
    // Queued in every case, even when the command stops before it asks for a name.
    QString newName;
    QString text; // the one message after the questions; empty: none
};

// The backslash case is built on Windows only, where that character separates folders; elsewhere
// it may be part of a file name.
const std::vector<Stop>& Stops()
{
    // Rows hold copies of this lambda, as the static table outlives the call that fills it.
    const auto selectA = [](RenameFileTest& test) { test.select(QStringLiteral("a.mp3")); };
    static const std::vector<Stop> stops = {
        {"no row selected", [](RenameFileTest&) {}, {}, "b.mp3", kGeneral},
        {"no file on the disk",
         [=](RenameFileTest& test) {
             // Only the file goes; its record and row stay, so the row can still be selected.
             QFile::remove(test.path("music/a.mp3"));
             selectA(test);
         },
         {},
         "b.mp3",
         QStringLiteral("File does not exist on path specified.")},
        {"no at the question", selectA, {Answer::No}, "b.mp3", {}},
        {"no new name", selectA, {Answer::Yes}, "", {}},
        {"a bar", selectA, {Answer::Yes}, "a|b.mp3", kIllegal},
        {"a double quote", selectA, {Answer::Yes}, "a\"b.mp3", kIllegal},
        {"a colon", selectA, {Answer::Yes}, "a:b.mp3", kIllegal},
        {"a star", selectA, {Answer::Yes}, "*.mp3", kIllegal},
        {"a question mark", selectA, {Answer::Yes}, "a?.mp3", kIllegal},
        {"angle brackets", selectA, {Answer::Yes}, "<a>.mp3", kIllegal},
        {"a slash into a sub-folder", selectA, {Answer::Yes}, "sub/b.mp3", kIllegal},
        {"the folder above", selectA, {Answer::Yes}, "..", kIllegal},
        {"the folder itself", selectA, {Answer::Yes}, ".", kIllegal},
#ifdef _WIN32
        {"a backslash", selectA, {Answer::Yes}, "..\\b.mp3", kIllegal},
#endif
        {"no at the replace question", selectA, {Answer::Yes, Answer::No}, "c.mp3", {}},
    };
    return stops;
}

// The parameter is an index into Stops().
class RenameFileStopTest : public RenameFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenameFileStopTest, ShowsItsMessageAndChangesNothing)
{
    const Stop& stop = Stops()[size_t(GetParam())];
    SCOPED_TRACE(stop.what);
    openTwoFiles();
    // Gives "sub/b.mp3" a folder that exists, so that the name check has to stop it and not a
    // missing folder. It is made before the listing below, which therefore includes it.
    makeFolder("music/sub");
    const ListBytes before = listBytes();
    const QStringList files = QDir(path("music")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray other = readBytes(path("music/c.mp3"));
    stop.arrange(*this);
    const qsizetype questions = qsizetype(stop.answers.size());
    host.answers = stop.answers;
    host.inputs = {stop.newName};
    RenameFile(state, host);

    // For "a|b.mp3" this is one question and one error, 2 in all; for No at the replace question
    // it is two questions and no error, also 2.
    ASSERT_EQ(qsizetype(host.messages.size()), questions + (stop.text.isEmpty() ? 0 : 1));
    if (!stop.text.isEmpty()) {
        EXPECT_EQ(host.messages.back().title, kTitle);
        EXPECT_EQ(host.messages.back().text, stop.text);
        EXPECT_EQ(host.messages.back().icon, Icon::Stop);
    }
    EXPECT_EQ(listBytes(), before);
    EXPECT_EQ(readBytes(path("music/c.mp3")), other);
    // That case deletes a.mp3 itself after the listing was taken, so the folder cannot match.
    if (stop.what != std::string("no file on the disk")) {
        EXPECT_EQ(QDir(path("music")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
    }
    EXPECT_TRUE(QDir(path("music/sub")).isEmpty());
    EXPECT_EQ(ColumnTexts(state.table), (QStringList{"a.mp3", "c.mp3"}));
    EXPECT_EQ(host.busyDepth, 0);
    // Opening the list cleared the statuses, so one found here would come from the stopped
    // command.
    EXPECT_TRUE(host.statuses.isEmpty());
}

// The range ends at the size of the table, so a new row there becomes a test of its own.
INSTANTIATE_TEST_SUITE_P(Stops, RenameFileStopTest, ::testing::Range(0, int(Stops().size())));

TEST_F(RenameFileTest, ARenameThatFailsIsToldAndTheListStaysAsItWas)
{
    openTwoFiles();
    // Covers only music/, after its files have been written. The list's own files lie outside it,
    // so the failure comes from renaming the file.
    ReadOnlyMount medium(path("music"));
    if (!medium.available())
        GTEST_SKIP() << medium.why.toStdString();
    const ListBytes before = listBytes();
    rename(QStringLiteral("a.mp3"), QStringLiteral("b.mp3"));
    // The confirmation comes first, then the error.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, kGeneral);
    EXPECT_EQ(host.messages[1].icon, Icon::Stop);
    EXPECT_TRUE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_EQ(listBytes(), before);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(RenameFileTest, AListThatCannotTakeItsPlaceRenamesTheFileBack)
{
    openTwoFiles();
    const ListBytes before = listBytes();
    // Taken before the command, to show afterwards that the lines in memory did not change either.
    const QStringList lines = state.listLines.lines();
    // Blocks the list's text file while music/ stays writable, so the file itself can be renamed
    // and has to get its old name back.
    ImmutableFile locked(state.openList.path);
    if (!locked.available())
        GTEST_SKIP() << locked.why.toStdString();
    rename(QStringLiteral("a.mp3"), QStringLiteral("b.mp3"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, kGeneral);
    EXPECT_EQ(QDir(path("music")).entryList(QDir::Files), (QStringList{"a.mp3", "c.mp3"}));
    // Covers the data file too: it must not keep the new name while the text file has the old one.
    EXPECT_EQ(listBytes(), before);
    EXPECT_EQ(state.listLines, lines);
    EXPECT_EQ(state.records[0].FileName, QStringLiteral("a.mp3"));
    EXPECT_EQ(ColumnTexts(state.table), (QStringList{"a.mp3", "c.mp3"}));
}

} // namespace
