#include "core/list/list_lines.h"
#include "maintenance/file_delete.h"
#include "maintenance/rename_file.h"
#include "open_list_fixture.h"
#include "support/qt_printers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Lists crafted so that another line holds the edited file's line text: Delete Selected Item and
// Rename Selected Item still take the file's own line, and the summary the list writer wrote.
class LineChoiceTest : public OpenListTest {
public:
    // A record of a file made on disk under `folder` (relative to the program folder).
    CatalogueRecord fileIn(const QString& relativeFolder, const QString& name, qint64 size)
    {
        writeFile(relativeFolder + QLatin1Char('/') + name, QByteArray(size, 'm'));
        return {QString(), QString(), folder(relativeFolder), name, size};
    }
};

struct ChoiceCase {
    const char* name;
    // The records, the one to edit first; their lines in the list's order, the edited one marked by
    // its index among the records.
    std::function<RecordTable(LineChoiceTest&)> records;
    std::vector<int> lineOrder; // record indexes, in the order their lines stand
    QStringList before;         // lines before the file lines
    Settings settings;
};

class LineChoiceCaseTest : public LineChoiceTest, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    // The list of the case: the lines before, the file lines, the summary block the writer makes.
    QStringList caseLines(const RecordTable& records) const
    {
        const ChoiceCase choice = GetParam();
        QStringList lines = choice.before;
        for (const int index : choice.lineOrder)
            lines << ComposeFileLine(records[size_t(index)], choice.settings);
        lines << QString() << kSeparator
              << QStringLiteral("Total: 2 files, 0.00 MB.  List created on 1/1/26");
        return lines;
    }
    // The list after the edit: the edited file's line replaced (or gone), the summary renewed.
    QStringList expected(const RecordTable& records, const std::optional<CatalogueRecord>& renamed,
                         int files) const
    {
        const ChoiceCase choice = GetParam();
        QStringList lines = choice.before;
        for (const int index : choice.lineOrder) {
            if (index != 0)
                lines << ComposeFileLine(records[size_t(index)], choice.settings);
            else if (renamed)
                lines << ComposeFileLine(*renamed, choice.settings);
        }
        lines << QString() << kSeparator << updated(files, "0.00");
        return lines;
    }
};

TEST_P(LineChoiceCaseTest, DeleteTakesTheFilesOwnLine)
{
    const ChoiceCase choice = GetParam();
    const RecordTable records = choice.records(*this);
    openList(records, caseLines(records), choice.settings);
    select(records[0].FileName);
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    EXPECT_EQ(listLines(), expected(records, std::nullopt, 1));
}

TEST_P(LineChoiceCaseTest, RenameTakesTheFilesOwnLine)
{
    const ChoiceCase choice = GetParam();
    const RecordTable records = choice.records(*this);
    openList(records, caseLines(records), choice.settings);
    select(records[0].FileName);
    host.answers = {Answer::Yes};
    host.inputs = {QStringLiteral("renamed.mp3")};
    RenameFile(state, host);
    CatalogueRecord renamed = records[0];
    renamed.FileName = QStringLiteral("renamed.mp3");
    EXPECT_EQ(listLines(), expected(records, renamed, 2));
}

Settings WithoutPaths()
{
    Settings settings;
    settings.includePath = 0;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LineChoiceCaseTest,
    ::testing::Values(
        // song.mp3 is edited; Song.mp3's line comes first and holds its text, case ignored.
        ChoiceCase{"NamesThatDifferInCase",
                   [](LineChoiceTest& t) {
                       return RecordTable{t.fileIn(QStringLiteral("lower"), QStringLiteral("song.mp3"), 2),
                                          t.fileIn(QStringLiteral("lower"), QStringLiteral("Song.mp3"), 1)};
                   },
                   {1, 0},
                   {},
                   WithoutPaths()},
        // A file whose name begins with "Total: " stands before the summary.
        ChoiceCase{"AFileNamedLikeTheSummary",
                   [](LineChoiceTest& t) {
                       return RecordTable{
                           t.fileIn(QStringLiteral("music"), QStringLiteral("a.mp3"), 3),
                           t.fileIn(QStringLiteral("music"), QStringLiteral("Total: 99 files.mp3"), 5)};
                   },
                   {1, 0},
                   {QStringLiteral("My music")},
                   WithoutPaths()},
        // The edited file's path ends inside the longer path of a file of another root.
        ChoiceCase{"APathInsideALongerPath",
                   [](LineChoiceTest& t) {
                       const QString inner = QStringLiteral("m");
                       const QString outer = QStringLiteral("a") + QDir::cleanPath(t.path(inner));
                       return RecordTable{t.fileIn(inner, QStringLiteral("b.mp3"), 3),
                                          t.fileIn(outer, QStringLiteral("b.mp3"), 7)};
                   },
                   {1, 0},
                   {},
                   Settings{}}),
    [](const auto& info) { return std::string(info.param.name); });

// A list edited by hand, where no line is the file's as the writer makes it: the first line that
// holds its path, case ignored, is still taken, and so is a summary without its separator.
TEST_F(LineChoiceTest, AHandEditedListFallsBackToTheFirstLineHoldingTheText)
{
    const RecordTable records = {fileIn(QStringLiteral("music"), QStringLiteral("a.mp3"), 3),
                                 fileIn(QStringLiteral("music"), QStringLiteral("b.mp3"), 4)};
    openList(records, {music().toUpper() + "A.MP3 (three bytes)", music() + "b.mp3     4",
                       "Total: 2 files, 0.00 MB.  List created on 1/1/26"});
    select(QStringLiteral("a.mp3"));
    host.answers = {Answer::Ok};
    FileDelete(state, host);
    EXPECT_EQ(listLines(), (QStringList{music() + "b.mp3     4", updated(1, "0.00")}));
}

} // namespace
