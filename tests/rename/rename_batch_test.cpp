/*
 * Exercises the renaming of a batch of MP3 files on real files. StageRenames turns old and new
 * names into full paths or refuses the whole batch, ApplyRenames then carries out the staged
 * renames in order and stops at the first failure, and FirstNameClash predicts from the staged
 * list where a name would be taken. The fixture writes into each file its own original name, so
 * that a listing of names and contents shows which file went where and whether one was
 * overwritten.
 */
#include "platform/folder_listing.h"
#include "rename/rename_batch.h"
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class RenameBatchTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        folder = makeFolder(QStringLiteral("music")) + QLatin1Char('/');
    }

    // The file's content is its own name, which contents() later reads back: "One.mp3=a.mp3" means
    // that the file once called a.mp3 is now One.mp3.
    QString put(const QString& fileName)
    {
        return writeFile(QStringLiteral("music/") + fileName, fileName.toUtf8());
    }

    // The folder's files, each with what it holds: which file's bytes ended up under which name.
    QStringList contents() const
    {
        // Sorted by name with case respected, so capitals come before small letters in the
        // expected lists: "Two.mp3" stands before "a.mp3".
        QStringList result;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            result << name + QStringLiteral("=") + QString::fromUtf8(readBytes(folder + name));
        return result;
    }

    // Stages and applies in one step, for batches that staging must accept. A refused batch fails
    // the test here and returns a default outcome, so the optional is not dereferenced empty.
    RenameOutcome rename(const QStringList& oldNames, const QStringList& newNames)
    {
        const auto staged = StageRenames(folder, oldNames, newNames);
        EXPECT_TRUE(staged.has_value());
        return staged ? ApplyRenames(*staged) : RenameOutcome{};
    }

    QString folder;
};

} // namespace

// Unusable are the empty name, "." and "..", and names holding a separator or a NUL character.
// Three dots or a single space are ordinary file names and pass.
TEST(RenameBatch, UsableNewNames)
{
    const struct {
        QString name;
        bool usable;
    } cases[] = {
        {"Song", true},
        {" ", true},
        {"...", true},
        {".hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/", false},
        {"../up", false},
        {QStringLiteral("a") + QChar(u'\0') + "b", false},
        {QString(QChar(kNativeSeparator)) + "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUsableNewName(c.name), c.usable) << c.name.toStdString();
}

TEST_F(RenameBatchTest, RenamesEveryFileAndWritesTheExtensionInLowerCase)
{
    put("a.mp3");
    put("b.MP3");
    put("c.Mp3");
    // "c" can take the name "a" because the first rename has already moved a.mp3 to One.mp3; the
    // batch runs in the order given.
    const RenameOutcome outcome = rename({"a", "b", "c"}, {"One", "Two", "a"});
    EXPECT_EQ(outcome.stop, RenameStop::None);
    EXPECT_EQ(outcome.renamed, 3);
    EXPECT_EQ(contents(), QStringList({"One.mp3=a.mp3", "Two.mp3=b.MP3", "a.mp3=c.Mp3"}));
}

TEST_F(RenameBatchTest, AnUnusableNewNameIsRefusedBeforeAnyFileIsTouched)
{
    put("a.mp3");
    put("b.mp3");
    for (const QString& bad : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../b"),
                               QStringLiteral("sub/b")}) {
        // The bad name comes second, after a good one: a single unusable name refuses the batch as
        // a whole, so "a" is not renamed to "fine" either.
        EXPECT_FALSE(StageRenames(folder, {"a", "b"}, {"fine", bad}).has_value()) << bad.toStdString();
    }
    EXPECT_EQ(contents(), QStringList({"a.mp3=a.mp3", "b.mp3=b.mp3"}));
}

TEST_F(RenameBatchTest, SwappingTwoNamesStopsAtTheFirstClashAndDestroysNothing)
{
    put("a.mp3");
    put("b.mp3");
    // Renaming a to b meets b.mp3, which has not moved yet, so the batch stops with nothing
    // renamed. A swap is not resolved through a temporary name.
    const RenameOutcome outcome = rename({"a", "b"}, {"b", "a"});
    EXPECT_EQ(outcome.stop, RenameStop::Silent);
    EXPECT_EQ(outcome.renamed, 0);
    EXPECT_EQ(contents(), QStringList({"a.mp3=a.mp3", "b.mp3=b.mp3"}));
}

TEST_F(RenameBatchTest, AFailureOnTheThirdOfFiveKeepsTheFirstTwoRenamed)
{
    for (const char* name : {"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "taken.mp3"})
        put(QString::fromLatin1(name));
    // "taken.mp3" exists, so the third rename fails. The two before it are not rolled back and the
    // two after it are not tried, which is why renamed is 2.
    const RenameOutcome outcome = rename({"1", "2", "3", "4", "5"}, {"one", "two", "taken", "four", "five"});
    EXPECT_EQ(outcome.stop, RenameStop::Silent);
    EXPECT_EQ(outcome.renamed, 2);
    EXPECT_EQ(contents(), QStringList({"3.mp3=3.mp3", "4.mp3=4.mp3", "5.mp3=5.mp3", "one.mp3=1.mp3",
                                       "taken.mp3=taken.mp3", "two.mp3=2.mp3"}));
}

TEST_F(RenameBatchTest, ACaseOnlyRenameChangesTheNameAndKeepsTheFile)
{
    put("song.mp3");
    put("Loud.MP3");
    // "Loud" keeps its name but still counts as a change of case only, because the extension goes
    // from .MP3 to .mp3.
    const RenameOutcome outcome = rename({"song", "Loud"}, {"Song", "Loud"});
    EXPECT_EQ(outcome.stop, RenameStop::None);
    EXPECT_EQ(contents(), QStringList({"Loud.mp3=Loud.MP3", "Song.mp3=song.mp3"}));
}

TEST_F(RenameBatchTest, ACaseOnlyRenameOntoAnotherFileIsRefused)
{
    // Two files whose names differ only in case exist where the file system tells case apart.
    put("song.mp3");
    put("Song.mp3");
    if (QDir(folder).entryList(QDir::Files).size() != 2)
        GTEST_SKIP() << "this file system ignores letter case";
    // Here Song.mp3 is a different file from song.mp3, so the allowance for case-only renames must
    // not overwrite it.
    const RenameOutcome outcome = rename({"song"}, {"Song"});
    EXPECT_EQ(outcome.stop, RenameStop::Silent);
    EXPECT_EQ(contents(), QStringList({"Song.mp3=Song.mp3", "song.mp3=song.mp3"}));
}

TEST_F(RenameBatchTest, FindsTheOldFileWhateverTheCaseOfItsExtension)
{
    put("Song.MP3");
    put("twin.mp3");
    put("twin.MP3");
    put("glued mp3"); // ends in "mp3" without a dot: the old box shows "glued"
    // The old name "twin" is given twice and fits two files. Each use has to take a different one:
    // the first gets twin.mp3, the second twin.MP3.
    const RenameOutcome outcome =
        rename({"Song", "twin", "twin", "glued"}, {"Tune", "first", "second", "Glue"});
    EXPECT_EQ(outcome.stop, RenameStop::None);
    EXPECT_EQ(contents(), QStringList({"Glue.mp3=glued mp3", "Tune.mp3=Song.MP3", "first.mp3=twin.mp3",
                                       "second.mp3=twin.MP3"}));
}

TEST_F(RenameBatchTest, ANameThatIsNotUtf8IsRenamedByItsOwnBytes)
{
    // The byte E9 alone is not valid UTF-8. In a QString it is carried as the lone surrogate
    // U+DCE9, that is DC00 plus the byte, so that the same byte can be written back to disk.
    const QString old = writeNativeFile("music/caf\xe9.mp3", "latin");
    const QString name = QFileInfo(old).fileName().chopped(4);
    ASSERT_EQ(name, QStringLiteral("caf") + QChar(0xDCE9));
    EXPECT_EQ(rename({name}, {name + "-2"}).stop, RenameStop::None);
    EXPECT_EQ(readBytes(path("music/") + name + "-2.mp3"), "latin");
    EXPECT_EQ(ListFiles(folder).size(), 1u);
    // A case-only rename goes through a temporary name, also for such a name.
    writeNativeFile("music/\xc9t\xe9.mp3", "second");
    const QString second = QChar(0xDCC9) + QStringLiteral("t") + QChar(0xDCE9);
    EXPECT_EQ(rename({second}, {second + "X"}).stop, RenameStop::None);
    EXPECT_EQ(readBytes(path("music/") + second + "X.mp3"), "second");
}

TEST_F(RenameBatchTest, AnUnchangedNameIsNoFailure)
{
    put("same.mp3");
    put("other.mp3");
    // "same" to "same" finds its own file under the wanted name. That is counted as done and not
    // as a clash, so renamed is 2.
    const RenameOutcome outcome = rename({"other", "same"}, {"Other", "same"});
    EXPECT_EQ(outcome.stop, RenameStop::None);
    EXPECT_EQ(outcome.renamed, 2);
    EXPECT_EQ(contents(), QStringList({"Other.mp3=other.mp3", "same.mp3=same.mp3"}));
}

TEST_F(RenameBatchTest, AMissingOldFileStopsSilentlyAndAMissingFolderIsAnAccessError)
{
    put("a.mp3");
    // The missing file stands first, and the batch stops there, so a.mp3 keeps its name although
    // its own rename would have worked.
    RenameOutcome outcome = rename({"gone", "a"}, {"x", "y"});
    EXPECT_EQ(outcome.stop, RenameStop::Silent);
    EXPECT_EQ(contents(), QStringList({"a.mp3=a.mp3"}));

    // Staged while the folder still exists and applied after it is gone, so it is ApplyRenames
    // that meets the missing folder.
    const auto staged = StageRenames(folder, {"a"}, {"x"});
    ASSERT_TRUE(staged);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    outcome = ApplyRenames(*staged);
    EXPECT_EQ(outcome.stop, RenameStop::AccessError);
    EXPECT_EQ(outcome.renamed, 0);
}

TEST_F(RenameBatchTest, AReadOnlyFileIsRenamedAndLosesItsReadOnlyFlag)
{
    const QString file = put("locked.mp3");
    // Leaves the owner read permission only; the check below expects write permission to be back
    // after the rename.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    EXPECT_EQ(rename({"locked"}, {"open"}).stop, RenameStop::None);
    EXPECT_TRUE(QFileInfo(folder + "open.mp3").permissions().testFlag(QFileDevice::WriteOwner));
}

TEST(FirstNameClash, NamesFreedEarlierInTheBatchAreFreeAndTakenOnesAreFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "other.mp3"}) {
        QFile file(folder + QLatin1String(name));
        // Opening for writing is enough to create the empty file, which is closed as the QFile
        // goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Builds staged renames straight from file names, without StageRenames, so the cases give full
    // file names with their extensions.
    const auto batch = [&](std::initializer_list<std::pair<const char*, const char*>> renames) {
        std::vector<StagedRename> staged;
        for (const auto& [from, to] : renames)
            staged.push_back({folder + QLatin1String(from), folder + QLatin1String(to)});
        return staged;
    };
    struct Case {
        std::vector<StagedRename> renames;
        // The position is the index of the rename that cannot be done. The second number is the
        // index of the earlier rename that took the name, or -1 when a file on disk holds it.
        std::optional<std::pair<qsizetype, qsizetype>> clash; // position, earlier
    };
    // In the fifth case a.mp3 is freed by rename 0 and taken by rename 1, so rename 2 clashes with
    // 1. In the last, b.mp3 is freed only by rename 1, too late for rename 0, so the clash is with
    // the disk.
    const Case cases[] = {
        {batch({{"a.mp3", "x.mp3"}, {"b.mp3", "y.mp3"}}), std::nullopt},
        {batch({{"a.mp3", "x.mp3"}, {"b.mp3", "x.mp3"}}), std::pair<qsizetype, qsizetype>{1, 0}},
        {batch({{"a.mp3", "other.mp3"}}), std::pair<qsizetype, qsizetype>{0, -1}},
        // b's name is free once b has moved on; a unchanged name is no clash.
        {batch({{"b.mp3", "z.mp3"}, {"a.mp3", "b.mp3"}, {"c.mp3", "c.mp3"}}), std::nullopt},
        // A name taken back by a later rename of the batch.
        {batch({{"a.mp3", "x.mp3"}, {"b.mp3", "a.mp3"}, {"c.mp3", "a.mp3"}}),
         std::pair<qsizetype, qsizetype>{2, 1}},
        // The wrong order: b is still there when a wants its name.
        {batch({{"a.mp3", "b.mp3"}, {"b.mp3", "z.mp3"}}), std::pair<qsizetype, qsizetype>{0, -1}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const std::optional<NameClash> clash = FirstNameClash(cases[i].renames);
        // Ends the test on a mismatch, so that the expected clash is not read below when the case
        // has none.
        ASSERT_EQ(clash.has_value(), cases[i].clash.has_value());
        if (clash) {
            EXPECT_EQ(clash->position, cases[i].clash->first);
            EXPECT_EQ(clash->earlier, cases[i].clash->second);
        }
    }
}
