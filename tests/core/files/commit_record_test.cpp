#include "core/files/buffered_save_file.h"
#include "core/files/commit_record.h"
#include "core/files/commit_together.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A list's pair, its text file under a name that needs the record's escapes.
class CommitPairTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = writeFile(QStringLiteral("odd\\ \nlist.txt"), "old list");
        data = writeFile(QStringLiteral("Data/odd listl.dat"), "old data");
        record = CommitRecordPath(data);
    }

    // The names in the two folders other than the pair and the record.
    QStringList litter() const
    {
        QStringList names;
        for (const QString& folder : {dir.path(), QFileInfo(data).absolutePath()})
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (QDir(folder).filePath(name) != list && QDir(folder).filePath(name) != data)
                    names.append(name);
        return names;
    }

    // Commits the new pair and ends the process after `step`.
    void commitKilledAfter(int step) const
    {
        BufferedSaveFile newData(data);
        BufferedSaveFile newList(list);
        newData.write("new data");
        newList.write("new list");
        CommitTogether({&newData, &newList}, record, [&](int done) {
            if (done == step)
                _exit(0); // no destructor runs, as under a kill
        });
        _exit(1);
    }

    std::pair<QByteArray, QByteArray> pair() const { return {readBytes(list), readBytes(data)}; }

    QString list, data, record;
};

const std::pair<QByteArray, QByteArray> kOld{"old list", "old data"};
const std::pair<QByteArray, QByteArray> kNew{"new list", "new data"};

// Killed after step k of the commit (0: before it began), then recovered.
struct CrashCase {
    int step;
    bool newPair;
    bool clean; // nothing but the pair is left after recovery
};

class CrashedCommitTest : public CommitPairTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashedCommitTest, RecoveryLeavesTheOldPairOrTheNewPairNeverAMix)
{
    const CrashCase crash = GetParam();
    // The child is a fork, so it writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(commitKilledAfter(crash.step), ::testing::ExitedWithCode(0), "");

    FinishInterruptedCommit(record, {data, list, {}});
    EXPECT_EQ(pair(), crash.newPair ? kNew : kOld);
    EXPECT_FALSE(QFileInfo::exists(record));
    if (crash.clean) {
        EXPECT_EQ(litter(), QStringList());
    }
    // Recovery again finds nothing to do.
    FinishInterruptedCommit(record, {data, list, {}});
    EXPECT_EQ(pair(), crash.newPair ? kNew : kOld);
}

// Steps: 1 files finished, 2 old files kept, 3 record written, 4 and 5 the renames, 6 kept names
// removed, 7 record removed. Before the record the new files are litter a record never named.
INSTANTIATE_TEST_SUITE_P(EveryStep, CrashedCommitTest,
                         ::testing::Values(CrashCase{0, false, false}, CrashCase{1, false, false},
                                           CrashCase{2, false, false}, CrashCase{3, true, true},
                                           CrashCase{4, true, true}, CrashCase{5, true, true},
                                           CrashCase{6, true, true}, CrashCase{7, true, true}));

// A record with the new files complete beside the old pair, as the commit writes it.
class RecordedCommitTest : public CommitPairTest {
protected:
    void SetUp() override
    {
        CommitPairTest::SetUp();
        newList = writeFile(QStringLiteral("odd\\ \nlist.txt.new0000abcd"), "new list");
        newData = writeFile(QStringLiteral("Data/odd listl.dat.new0000abcd"), "new data");
        keptList = path(QStringLiteral("odd\\ \nlist.txt.old0000abcd"));
        QFile::copy(list, keptList);
        entries = {{newData, data, {}}, {newList, list, keptList}};
    }

    // Writes the record, then lets `tear` cut or spoil its bytes, as an interrupted write leaves it.
    void writeTornRecord(const std::function<void(QByteArray&)>& tear) const
    {
        WriteCommitRecord(record, entries);
        QByteArray bytes = readBytes(record);
        tear(bytes);
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QString newList, newData, keptList;
    std::vector<CommitEntry> entries;
};

TEST_F(RecordedCommitTest, ARecordWithSomeRenamesDoneIsRolledForward)
{
    WriteCommitRecord(record, entries);
    QFile::remove(data);
    ASSERT_TRUE(QFile::rename(newData, data)); // the first rename happened before the crash
    FinishInterruptedCommit(record, {data, list, {}});
    EXPECT_EQ(pair(), kNew);
    EXPECT_EQ(litter(), QStringList());
}

// Records cut short or spoiled: the renames never began, so the old pair stays and the new files
// named on whole lines go.
struct TornCase {
    const char* name;
    int keptBytes; // of the whole record; -1: the whole record with `tail` appended
    const char* tail;
    bool namesNewData; // on a whole line, so that it goes
};

class TornRecordTest : public RecordedCommitTest, public ::testing::WithParamInterface<TornCase> {};

TEST_P(TornRecordTest, LeavesTheOldPair)
{
    const TornCase torn = GetParam();
    ASSERT_NO_FATAL_FAILURE(writeTornRecord([&](QByteArray& bytes) {
        if (torn.keptBytes >= 0)
            bytes.truncate(torn.keptBytes);
        else
            bytes.append(torn.tail);
    }));
    FinishInterruptedCommit(record, {data, list, {}});
    EXPECT_EQ(pair(), kOld);
    EXPECT_FALSE(QFileInfo::exists(record));
    EXPECT_EQ(QFileInfo::exists(newData), !torn.namesNewData);
}

INSTANTIATE_TEST_SUITE_P(Cuts, TornRecordTest,
                         ::testing::Values(TornCase{"InsideTheFirstTarget", 120, "", true},
                                           TornCase{"WithMoreAfterItsEndLine", -1, "new x\n", true},
                                           TornCase{"AfterTheFirstLine", 28, "", false},
                                           TornCase{"Empty", 0, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordedCommitTest, ATornRecordNamingOnlySomeFilesKeepsTheOldPair)
{
    ASSERT_NO_FATAL_FAILURE(
        writeTornRecord([](QByteArray& bytes) { bytes.truncate(bytes.indexOf("target")); }));
    FinishInterruptedCommit(record, {data, list, {}});
    EXPECT_EQ(pair(), kOld);
    EXPECT_FALSE(QFileInfo::exists(newData));
    EXPECT_TRUE(QFileInfo::exists(newList)); // named by no whole line: left as it is
}

} // namespace
