#include "core/files/commit_record.h"
#include "core/files/list_lock.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Two programs on one list: each has its own locks, as two processes have, so a test of one
// process shows what two of them do.
class ListLockTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = writeFile(QStringLiteral("list.txt"), "list");
        data = writeFile(QStringLiteral("Data/listl.dat"), "data");
        files = {data, list, {}};
        for (ListLocks* locks : {mine.get(), theirs.get()}) {
            locks->patience = 60ms;
            locks->pollInterval = 2ms;
        }
    }

    QStringList dataFolder() const { return QDir(path("Data")).entryList(QDir::Files | QDir::Hidden); }

    QString list, data;
    ListOwnFiles files;
    std::shared_ptr<ListLocks> mine = std::make_shared<ListLocks>();
    std::shared_ptr<ListLocks> theirs = std::make_shared<ListLocks>();
};

using Outcome = ListHoldResult::Outcome;

struct AccessCase {
    const char* name;
    ListUse first;
    ListUse second;
    Outcome secondGets;
};

class ListLockAccessTest : public ListLockTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(ListLockAccessTest, ReadersShareAndAWriterHasTheListAlone)
{
    const AccessCase access = GetParam();
    ListHoldResult first = theirs->hold(files, access.first);
    ASSERT_EQ(first.outcome, Outcome::Held);
    int waits = 0;
    ListHoldResult second = mine->hold(files, access.second, [&] { ++waits; });
    EXPECT_EQ(second.outcome, access.secondGets);
    // The one turned away waited the whole time, letting events through.
    EXPECT_EQ(waits > 0, access.secondGets == Outcome::Busy);

    // Once the first lets go, the second has it; once both have, nothing is left in Data.
    first.hold = {};
    EXPECT_EQ(mine->hold(files, access.second).outcome, Outcome::Held);
    EXPECT_FALSE(theirs->holds(data));
    second = {};
    EXPECT_EQ(dataFolder(), QStringList{"listl.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ListLockAccessTest,
    ::testing::Values(AccessCase{"ReadThenRead", ListUse::Read, ListUse::Read, Outcome::Held},
                      AccessCase{"ReadThenWrite", ListUse::Read, ListUse::Write, Outcome::Busy},
                      AccessCase{"WriteThenRead", ListUse::Write, ListUse::Read, Outcome::Busy},
                      AccessCase{"WriteThenWrite", ListUse::Write, ListUse::Write, Outcome::Busy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListLockTest, HoldsOfOneProgramShareTheLockAndAWriteHoldMakesItExclusive)
{
    ListHoldResult outer = mine->hold(files, ListUse::Read);
    ASSERT_EQ(outer.outcome, Outcome::Held);
    EXPECT_FALSE(mine->holdsExclusively(data));
    {
        const ListHoldResult inner = mine->hold(files, ListUse::Write);
        ASSERT_EQ(inner.outcome, Outcome::Held);
        EXPECT_TRUE(mine->holdsExclusively(data));
    }
    // The inner hold's end leaves the outer one holding.
    EXPECT_TRUE(mine->holds(data));
    EXPECT_EQ(theirs->hold(files, ListUse::Read).outcome, Outcome::Busy);
    outer.hold = {};
    EXPECT_FALSE(mine->holds(data));
    EXPECT_EQ(theirs->hold(files, ListUse::Write).outcome, Outcome::Held);
}

// Another program's hold, as the system's own flock tool takes it; a kill ends it at once.
TEST_F(ListLockTest, AKilledHolderLeavesTheListFree)
{
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "no flock tool";
    // One process holds it: the shell turns into the sleep with the locked file open.
    QProcess holder;
    holder.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$0\" && flock 9 && exec sleep 30"),
                  ListLockPath(data)});
    ASSERT_TRUE(holder.waitForStarted());
    mine->patience = 2s;
    ListHoldResult refused;
    for (int look = 0; look < 200 && refused.outcome != Outcome::Busy; ++look) {
        mine->patience = 0ms;
        refused = mine->hold(files, ListUse::Write);
        if (refused.outcome == Outcome::Held) {
            refused = {};
            QThread::msleep(10); // the tool has not taken it yet
        }
    }
    ASSERT_EQ(refused.outcome, Outcome::Busy);
    holder.kill();
    holder.waitForFinished();
    mine->patience = 2s;
    EXPECT_EQ(mine->hold(files, ListUse::Write).outcome, Outcome::Held);
}

// A save cut short after its record was written: the new data file waits beside the old one.
class InterruptedSaveTest : public ListLockTest {
protected:
    void cutShort()
    {
        newData = writeFile(QStringLiteral("Data/listl.dat.new0123abcd"), "new data");
        WriteCommitRecord(CommitRecordPath(data), {{newData, data, {}}});
    }
    QString newData;
};

TEST_F(InterruptedSaveTest, AReaderFinishesItOnlyOnceNoOtherProgramHoldsTheList)
{
    // Another reader may be a writer's own Open in the middle of the save: the reader waits.
    ListHoldResult other = theirs->hold(files, ListUse::Read);
    ASSERT_EQ(other.outcome, Outcome::Held);
    cutShort();
    EXPECT_EQ(mine->hold(files, ListUse::Read).outcome, Outcome::Busy);
    EXPECT_EQ(readBytes(data), "data");
    other = {};

    const ListHoldResult reader = mine->hold(files, ListUse::Read);
    ASSERT_EQ(reader.outcome, Outcome::Held);
    EXPECT_EQ(readBytes(data), "new data");
    EXPECT_FALSE(QFileInfo::exists(CommitRecordPath(data)));
}

// Records that name what no save of this list names: nothing of them is done, the record stays,
// and the reason names the path.
struct PlantedCase {
    const char* name;
    const char* temporary; // relative to the program folder
    const char* target;
};

class PlantedRecordTest : public ListLockTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedRecordTest, IsRefusedAndTouchesNothing)
{
    const PlantedCase planted = GetParam();
    const QString outside = writeFile(QStringLiteral("outside/precious.txt"), "precious");
    const QString temporary = writeFile(QString::fromLatin1(planted.temporary), "planted");
    const QString target = path(QString::fromLatin1(planted.target));
    const QString record = CommitRecordPath(data);
    WriteCommitRecord(record, {{temporary, target, {}}});
    const QByteArray recordBytes = readBytes(record);

    for (const ListUse use : {ListUse::Read, ListUse::Write}) {
        const ListHoldResult result = mine->hold(files, use);
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_TRUE(result.reason.contains(QStringLiteral("which is not a file of the list")))
            << result.reason.toStdString();
    }
    EXPECT_EQ(readBytes(outside), "precious");
    EXPECT_EQ(readBytes(temporary), "planted");
    EXPECT_EQ(readBytes(data), "data");
    EXPECT_EQ(readBytes(list), "list");
    EXPECT_EQ(readBytes(record), recordBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PlantedRecordTest,
    ::testing::Values(PlantedCase{"AFileElsewhere", "outside/precious.txt.new0123abcd",
                                  "outside/precious.txt"},
                      PlantedCase{"AnotherListsDataFile", "Data/otherl.dat.new0123abcd", "Data/otherl.dat"},
                      PlantedCase{"AnyFileAsTheNewOne", "outside/other.txt", "Data/listl.dat"},
                      PlantedCase{"ANewFileOfAnotherName", "Data/listl.dat.new0123abcdx", "Data/listl.dat"},
                      PlantedCase{"AStepOutOfTheFolder", "Data/../outside/precious.txt.new0123abcd",
                                  "Data/../outside/precious.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListLockTest, AHolderAloneRemovesTheTemporariesAKilledWriterLeftOfItsListOnly)
{
    const QStringList dead = {"Data/listl.dat.new0123abcd", "Data/listl.dat.old89abcdef",
                              "Data/listl.dat.commit.new00000000", "list.txt.newdeadbeef"};
    const QStringList kept = {"Data/listl.dat.new0123abc",   "Data/listl.dat.newABCDEF12",
                              "Data/otherl.dat.new0123abcd", "Data/listl.dat.bak",
                              "list.txt.new0123abcd.txt",    "other.txt.new0123abcd"};
    for (const ListUse use : {ListUse::Read, ListUse::Write}) {
        {
            // A reader beside another one cannot have the list alone, so it leaves them.
            const ListHoldResult other = theirs->hold(files, ListUse::Read);
            for (const QString& name : dead + kept)
                writeFile(name, "x");
            const ListHoldResult reader = mine->hold(files, ListUse::Read);
            ASSERT_EQ(reader.outcome, Outcome::Held);
            for (const QString& name : dead)
                EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
        }
        // A writer killed while it held the list leaves its lock file.
        writeFile("Data/listl.dat.lock");
        const ListHoldResult alone = mine->hold(files, use);
        ASSERT_EQ(alone.outcome, Outcome::Held);
        for (const QString& name : dead)
            EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
        for (const QString& name : kept)
            EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
    }
}

} // namespace
