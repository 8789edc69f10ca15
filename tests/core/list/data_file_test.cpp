#include "core/list/data_file.h"
#include "core/list/data_file_writer.h"
#include "platform/failure.h"
#include "platform/system_codec.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/written_data_file.h"

#include <QFile>

#include <gtest/gtest.h>
#include <set>

namespace {

class DataFileTest : public ProgramFolderTest {};

CatalogueRecord rec(const QString& bitRate, const QString& label, const QString& dir, const QString& name,
                    qint64 size)
{
    return CatalogueRecord{bitRate, label, dir, name, size};
}

TEST_F(DataFileTest, EncodesTheExampleRecordByteForByte)
{
    const QByteArray expected = QByteArray::fromHex("06005B3132384B5D"
                                                    "0000"
                                                    "0900433A5C4D757369635C"
                                                    "0500612E6D7033"
                                                    "20030000");
    ASSERT_EQ(expected.size(), 32);
    EXPECT_EQ(EncodeRecord(rec("[128K]", "", "C:\\Music\\", "a.mp3", 800)), expected);

    const QString file = writeFile("Data/listl.dat", expected);
    const DataFileLoad load = LoadDataFile(file);
    EXPECT_FALSE(load.damaged);
    ASSERT_EQ(load.records.size(), 1u);
    EXPECT_EQ(load.records[0], rec("[128K]", "", "C:\\Music\\", "a.mp3", 800));
}

TEST_F(DataFileTest, RoundTripsEveryKindOfRecord)
{
    const RecordTable records = {
        rec("", "", "", "only-a-name.mp3", 0),
        rec("[unknown]", "CD 7", "/music/Björk/Début/", "Human Behaviour – ½.mp3", 123456),
        rec("", "", "/music/", "exact-2GiB-less-one.mp3", 0x7FFFFFFF),
        rec("", "", "/music/", "exact-2GiB.mp3", 0x80000000LL),
        rec("[VBR]", "", "/music/", "huge.mp3", 5'000'000'000LL),
        rec("", "", "/music/", "あいう.mp3", 1),
    };
    const QString file = path("Data/listl.dat");
    makeFolder("Data");
    WriteDataFile(file, records);
    const DataFileLoad load = LoadDataFile(file);
    EXPECT_FALSE(load.damaged);
    EXPECT_EQ(load.records, records);

    // An empty text is its two length bytes; only sizes of 2 GiB and more take the long form.
    EXPECT_EQ(EncodeRecord(records[0]), QByteArray::fromHex("000000000000") + QByteArray("\x0f\x00", 2) +
                                            "only-a-name.mp3" + QByteArray(4, '\0'));
    EXPECT_TRUE(EncodeRecord(records[2]).endsWith(QByteArray::fromHex("FFFFFF7F")));
    EXPECT_TRUE(EncodeRecord(records[3]).endsWith(QByteArray::fromHex("FFFFFFFF0000008000000000")));
}

TEST_F(DataFileTest, EmptyFileLoadsAsEmptyList)
{
    const DataFileLoad load = LoadDataFile(writeFile("Data/listl.dat"));
    EXPECT_TRUE(load.records.empty());
    EXPECT_FALSE(load.damaged);
}

TEST_F(DataFileTest, FileCutInsideARecordKeepsEveryWholeRecordAndSaysSo)
{
    const QByteArray first = EncodeRecord(rec("", "", "/a/", "one.mp3", 1));
    const QByteArray second = EncodeRecord(rec("[128K]", "L", "/a/", "two.mp3", 5'000'000'000LL));
    // Every cut inside the second record, including inside its long size field.
    for (qsizetype cut = 1; cut < second.size(); ++cut) {
        const QString file = writeFile("Data/cut.dat", first + second.left(cut));
        const DataFileLoad load = LoadDataFile(file);
        EXPECT_TRUE(load.damaged) << cut;
        ASSERT_EQ(load.records.size(), 1u) << cut;
        EXPECT_EQ(load.records[0].FileName, "one.mp3");
    }
}

TEST_F(DataFileTest, LoadsRecordsAcrossReadBlocksAndSharesRepeatedTexts)
{
    // Enough records for several read blocks, so records straddle block ends, and for a table
    // larger than the room a load maps on one thread.
    RecordTable records;
    for (int i = 0; i < 100000; ++i)
        records.push_back(rec(i % 3 ? "[128K]" : "[VBR]", "Disk",
                              QStringLiteral("/music/folder %1/").arg(i / 100),
                              QStringLiteral("track %1.mp3").arg(i), i));
    makeFolder("Data");
    WriteDataFile(path("Data/big.dat"), records);
    const DataFileLoad load = LoadDataFile(path("Data/big.dat"));
    ASSERT_EQ(load.records, records);
    EXPECT_EQ(load.records[0].Directory.constData(), load.records[99].Directory.constData());
    EXPECT_EQ(load.records[1].BitRate.constData(), load.records[4].BitRate.constData());
    EXPECT_EQ(load.records[0].DiskLabel.constData(), load.records[5000].DiskLabel.constData());
    // Pieces of records decoded on several threads keep texts of their own: a handful of copies
    // of one text in all, not one a record.
    std::set<const QChar*> labels;
    for (const CatalogueRecord& record : load.records)
        labels.insert(record.DiskLabel.constData());
    EXPECT_LE(labels.size(), 16u);
}

// The loaded names share their room; each must still behave as a string of its own.
TEST_F(DataFileTest, ALoadedNameChangesAndOutlivesTheOthersAlone)
{
    const QString stray = DecodeText("caf\xe9.mp3", 8);
    const QStringList names = {"first.mp3", QString::fromUtf8("Björk – Jóga.mp3"), "a", stray,
                               QString::fromUtf8("𝄞 last.mp3")};
    RecordTable records;
    for (const QString& name : names)
        records.push_back(rec("", "", "/music/", name, 1));
    makeFolder("Data");
    WriteDataFile(path("Data/names.dat"), records);
    DataFileLoad load = LoadDataFile(path("Data/names.dat"));
    ASSERT_EQ(load.records, records);

    QString kept = load.records[4].FileName;
    load.records[0].FileName.append(QStringLiteral(" (2)"));
    load.records[1].FileName[0] = QLatin1Char('b');
    load.records[3].FileName.truncate(2);
    EXPECT_EQ(load.records[0].FileName, "first.mp3 (2)");
    EXPECT_EQ(load.records[1].FileName, QString::fromUtf8("björk – Jóga.mp3"));
    EXPECT_EQ(load.records[2].FileName, "a");
    EXPECT_EQ(load.records[3].FileName, "ca");
    EXPECT_EQ(load.records[4].FileName, names[4]);

    load.records = RecordTable();
    EXPECT_EQ(kept, names[4]);
    kept.append(QString(40, QLatin1Char('z')));
    EXPECT_EQ(kept, names[4] + QString(40, QLatin1Char('z')));
}

// A record without a file name is the end of the records: what follows it is never made, however
// much of it the file claims (a file of zeros is one such record after another).
TEST_F(DataFileTest, LoadingStopsAtTheFirstRecordWithoutAFileName)
{
    makeFolder("Data");
    const RecordTable records = {rec("", "", "/music/", "a.mp3", 1), rec("", "", "/music/", "", 2),
                                 rec("", "", "/music/", "c.mp3", 3)};
    WriteDataFile(path("Data/ended.dat"), records);
    const DataFileLoad load = LoadDataFile(path("Data/ended.dat"));
    EXPECT_EQ(load.records, RecordTable{records[0]});
    EXPECT_EQ(load.totalSize, 1);
    EXPECT_FALSE(load.damaged);

    QFile zeros(path("Data/zeros.dat"));
    ASSERT_TRUE(zeros.open(QIODevice::WriteOnly));
    ASSERT_TRUE(zeros.resize(qint64(256) << 20));
    zeros.close();
    const DataFileLoad none = LoadDataFile(zeros.fileName());
    EXPECT_TRUE(none.records.empty());
    EXPECT_EQ(none.records.capacity(), 0u);
    EXPECT_FALSE(none.damaged);
}

TEST_F(DataFileTest, MissingFileFails)
{
    EXPECT_THROW(LoadDataFile(path("Data/none.dat")), CommandFailure);
}

TEST_F(DataFileTest, FailedWriteLeavesTheOldFileWhole)
{
    const QByteArray old = EncodeRecord(rec("", "", "/a/", "old.mp3", 1));
    const QString file = writeFile("Data/listl.dat", old);
    {
        DataFileWriter writer(file);
        writer.append(rec("", "", "/b/", "new.mp3", 2));
        // dropped without commit, as when a scan fails
    }
    EXPECT_EQ(readBytes(file), old);

    // A text that does not fit the 16-bit length field fails the write instead of being cut.
    const CatalogueRecord tooLong = rec("", QString(70000, QLatin1Char('x')), "/a/", "x.mp3", 1);
    EXPECT_THROW(WriteDataFile(file, {tooLong}), CommandFailure);
    EXPECT_EQ(readBytes(file), old);

    // A folder that cannot hold the file.
    EXPECT_THROW(WriteDataFile(path("missing/listl.dat"), {}), CommandFailure);
}

struct CompanionCase {
    const char* listPath;
    const char* dataFile;
    const char* settingsFile;
};

void PrintTo(const CompanionCase& c, std::ostream* os)
{
    *os << c.listPath;
}

class CompanionNameRule : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(CompanionNameRule, DropTheLastFourCharactersOfTheName)
{
    const CompanionCase& c = GetParam();
    const auto names = CompanionNamesFor(QString::fromUtf8(c.listPath));
    EXPECT_EQ(names.dataFileName, QString::fromUtf8(c.dataFile));
    EXPECT_EQ(names.settingsFileName, QString::fromUtf8(c.settingsFile));
}

INSTANTIATE_TEST_SUITE_P(Rule, CompanionNameRule,
                         ::testing::Values(CompanionCase{"/prog/list.txt", "listl.dat", "lists.dat"},
                                           CompanionCase{"/lists/jazz.txt", "jazzl.dat", "jazzs.dat"},
                                           CompanionCase{"/lists/a.text", "a.l.dat", "a.s.dat"},
                                           CompanionCase{"/lists/my.list.txt", "my.listl.dat",
                                                         "my.lists.dat"},
                                           CompanionCase{"/lists/Été.txt", "Étél.dat", "Étés.dat"},
                                           CompanionCase{"/lists/abc", "l.dat", "s.dat"},
                                           CompanionCase{"/lists/a𝄞xyz", "al.dat", "as.dat"},
                                           CompanionCase{"/lists/𝄞𝄞.txt", "𝄞𝄞l.dat", "𝄞𝄞s.dat"},
                                           CompanionCase{"jazz.txt", "jazzl.dat", "jazzs.dat"}));

} // namespace

// A long list is read again and decoded in pieces on several threads: every kind of record, in
// every place of a piece, must come back as the pass in order gives it, and a cut anywhere must
// keep exactly the whole records before it.
TEST_F(DataFileTest, ALongListLoadsInPiecesAsInOrder)
{
    const QString stray = DecodeText("caf\xe9.mp3", 8);
    const QStringList names = {
        "track.mp3", QString::fromUtf8("Björk – Jóga.mp3"), "",
        stray,       QString::fromUtf8("𝄞 last.mp3"),       QString(300, QLatin1Char('n'))};
    const QStringList directories = {"/music/a/", QString::fromUtf8("/música/ü/"), "",
                                     DecodeText("/d\xfc/", 4)};
    const QString longest(65535, QLatin1Char('d'));
    RecordTable records;
    qint64 total = 0;
    for (int i = 0; i < 70000; ++i) {
        const qint64 size = i % 97 == 0 ? 5'000'000'000LL + i : i;
        records.push_back(rec(i % 5 ? "[128K]" : "",
                              i % 1000 < 3 ? QStringLiteral("Disk %1").arg(i / 1000) : "",
                              // Two pieces far larger than the others, which read beyond the room foreseen.
                              i / 100 == 200 || i / 100 == 500
                                  ? longest
                                  : directories[(i / 7) % directories.size()] + QString::number(i / 50),
                              names[i % names.size()] + QString::number(i % 13), size));
        total += size;
    }
    makeFolder("Data");
    const QString file = path("Data/long.dat");
    WriteDataFile(file, records);
    const DataFileLoad load = LoadDataFile(file);
    EXPECT_FALSE(load.damaged);
    ASSERT_EQ(load.records, records);
    EXPECT_EQ(load.totalSize, total);

    // Cuts in the first piece, at a piece's end, inside a long record, and in the last piece.
    QByteArray bytes = readBytes(file);
    qsizetype offset = 0;
    std::vector<qsizetype> starts; // of each record
    for (const CatalogueRecord& record : records) {
        starts.push_back(offset);
        offset += EncodeRecord(record).size();
    }
    ASSERT_EQ(offset, bytes.size());
    for (const auto& [record, into] : std::vector<std::pair<size_t, qsizetype>>{
             {10, 3}, {8192, 0}, {8192, 1}, {16384 + 97 * 3, 25}, {69999, 5}}) {
        const QString cutFile = writeFile("Data/cut.dat", bytes.left(starts[record] + into));
        const DataFileLoad cut = LoadDataFile(cutFile);
        EXPECT_EQ(cut.damaged, into > 0) << record;
        ASSERT_EQ(cut.records.size(), record) << record;
        EXPECT_TRUE(std::equal(cut.records.begin(), cut.records.end(), records.begin())) << record;
        qint64 kept = 0;
        for (size_t i = 0; i < record; ++i)
            kept += records[i].Size;
        EXPECT_EQ(cut.totalSize, kept) << record;
    }

    // The names outlive the records they came with, and change alone.
    DataFileLoad again = LoadDataFile(file);
    QString kept = again.records[69998].FileName;
    again.records[1].FileName.append(QStringLiteral(" (2)"));
    EXPECT_EQ(again.records[1].FileName, records[1].FileName + QStringLiteral(" (2)"));
    EXPECT_EQ(again.records[2].FileName, records[2].FileName);
    again.records = RecordTable();
    EXPECT_EQ(kept, records[69998].FileName);
}
