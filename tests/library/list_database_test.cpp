/*
 * Runs the list database against files on disk: where it sits, when it may be made, what outlives
 * a reopen or a rollback, which files are refused and what a copy holds. All but the path test
 * make the Data folder first and then open through OpenListDatabase. That call answers null when
 * Existing mode finds no file and throws CommandFailure for a file it will not take.
 * DatabaseStatement and DatabaseTransaction then work on the opened handle.
 */
#include "library/list_schema.h"
#include "platform/failure.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class ListDatabaseTest : public ProgramFolderTest {
protected:
    QString dbPath() { return path("Data/list.sqlite"); }

    // Another program's hand on the file: plain SQL through SQLite itself.
    void rawSql(const QString& file, const char* sql)
    {
        // sqlite3_open makes the file when it is missing, which the foreign database case below
        // relies on. A failed ASSERT leaves only this helper, so the calling test still runs on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(ListDatabaseTest, PathSitsBesideTheDataFileUnderTheListsName)
{
    // The data file's name loses its extension and its final l: musicl.dat gives music.sqlite in
    // the same folder.
    EXPECT_EQ(ListDatabase::PathForDataFile(QStringLiteral("/p/Data/musicl.dat")),
              QStringLiteral("/p/Data/music.sqlite"));
}

TEST_F(ListDatabaseTest, ExistingModeMakesNothingWhereThereIsNone)
{
    // With the folder in place, the null can only come from the missing file.
    makeFolder(QStringLiteral("Data"));
    EXPECT_EQ(OpenListDatabase(dbPath(), ListDatabase::Open::Existing), nullptr);
    EXPECT_FALSE(QFileInfo::exists(dbPath()));
}

TEST_F(ListDatabaseTest, IsMadeAtTheCurrentSchemaAndKeepsWhatWasWritten)
{
    makeFolder(QStringLiteral("Data"));
    {
        // The inner scope closes this connection before the file is opened again, so the later
        // read shows what reached the disk.
        auto opened = OpenListDatabase(dbPath(), ListDatabase::Open::CreateWhenMissing);
        ASSERT_TRUE(opened);
        ListDatabase& db = *opened;
        EXPECT_EQ(db.value("PRAGMA user_version;"), CurrentSchemaVersion());
        DatabaseTransaction transaction(db);
        // 0xDC00 + 0xE9 is a lone surrogate, which plain UTF-8 text cannot carry, so the value
        // must go in by bindName and come out by name. It follows a proper é, so both forms share
        // one value.
        DatabaseStatement(db, "INSERT INTO list_info VALUES (?, ?)")
            .bind(1, QStringLiteral("note"))
            .bindName(2, QString::fromUtf8("caf\xc3\xa9 ") + QChar(0xDC00 + 0xE9)) // a stray byte of a name
            .run();
        transaction.commit();
    }
    auto again = OpenListDatabase(dbPath(), ListDatabase::Open::Existing);
    ASSERT_TRUE(again);
    DatabaseStatement read(*again, "SELECT value FROM list_info WHERE key = 'note'");
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.name(0), QString::fromUtf8("caf\xc3\xa9 ") + QChar(0xDC00 + 0xE9));
}

TEST_F(ListDatabaseTest, ATransactionDroppedWithoutCommitLeavesNothing)
{
    makeFolder(QStringLiteral("Data"));
    auto opened = OpenListDatabase(dbPath(), ListDatabase::Open::CreateWhenMissing);
    ListDatabase& db = *opened;
    {
        // Leaving this scope without commit rolls the insert back while the connection stays open.
        DatabaseTransaction transaction(db);
        DatabaseStatement(db, "INSERT INTO list_info VALUES ('a', 'b')").run();
    }
    // count(*) yields a row even for an empty table, so step succeeds and the zero itself is
    // tested.
    DatabaseStatement count(db, "SELECT count(*) FROM list_info");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 0);
}

// A file the program must not take for its own is refused with a message and left byte for byte.
TEST_F(ListDatabaseTest, DamagedForeignAndNewerFilesAreRefusedAndLeftAsTheyAre)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [&](const QString& f) {
             // The text runs past the 100 bytes of an SQLite header, so the refusal rests on its
             // content and not on a short file.
             writeFile(QStringLiteral("Data/list.sqlite"),
                       "not sqlite at all, but long enough to be read as a "
                       "header........................................................");
         },
         "not a database"},
        {"another program's", [&](const QString& f) { rawSql(f, "CREATE TABLE songs(x);"); },
         "not a Marrowquill list's database"},
        {"a newer schema",
         [&](const QString& f) {
             {
                 // The inner scope closes the new database before its version is overwritten. 999
                 // must stay above CurrentSchemaVersion() for this case to hold.
                 ListDatabase made(f, ListDatabase::Open::CreateWhenMissing);
             }
             rawSql(f, "PRAGMA user_version = 999;");
         },
         "newer version of Marrowquill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeFolder(QStringLiteral("Data"));
        // Each case needs a clear path: CREATE TABLE would fail on the text file the first case
        // leaves behind.
        QFile::remove(dbPath());
        c.make(dbPath());
        // Taken after the case has made its file and before the open, in the mode that is allowed
        // to write.
        const QByteArray before = readBytes(dbPath());
        try {
            OpenListDatabase(dbPath(), ListDatabase::Open::CreateWhenMissing);
            ADD_FAILURE() << "opened";
        } catch (const CommandFailure& failure) {
            EXPECT_TRUE(failure.message().contains(QLatin1String(c.reason)))
                << failure.message().toStdString();
            EXPECT_TRUE(failure.message().contains(dbPath()));
        }
        // Stands outside the try, so the bytes are compared whether or not the open threw.
        EXPECT_EQ(readBytes(dbPath()), before);
    }
}

TEST_F(ListDatabaseTest, ACopyHoldsEverything)
{
    makeFolder(QStringLiteral("Data"));
    auto opened = OpenListDatabase(dbPath(), ListDatabase::Open::CreateWhenMissing);
    ListDatabase& db = *opened;
    DatabaseStatement(db, "INSERT INTO list_info VALUES ('k', 'v')").run();
    db.copyTo(path("Data/copy.sqlite"));
    auto copy = OpenListDatabase(path("Data/copy.sqlite"), ListDatabase::Open::Existing);
    ASSERT_TRUE(copy);
    // No WHERE is needed: a new list_info is empty, so the copy holds just the row inserted above.
    DatabaseStatement read(*copy, "SELECT value FROM list_info");
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.text(0), QStringLiteral("v"));
    // The folder named missing is not made, so the copy has nowhere to go and must throw.
    EXPECT_THROW(db.copyTo(path("missing/copy.sqlite")), CommandFailure);
}

} // namespace
