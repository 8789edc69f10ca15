/*
 * Sets up a program folder with an open list and checks what a command left in it. createList,
 * writeList and openList put a list on disk by different means, and each then goes through
 * openSaved, which runs the program's own open command with the file name queued in the scripted
 * host. From then on the tests act on the shared state and host, after select has picked a row
 * where the command needs one. The reading helpers take their data from the disk, so a test can
 * hold it against what is in memory.
 */
#include "open_list_fixture.h"

#include "building/create_list.h"
#include "core/command/path_batch.h"
#include "core/command/start_up.h"
#include "core/list/data_file.h"
#include "core/list/list_text.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_table.h"
#include "platform/folder_listing.h"
#include "support/written_data_file.h"
#include "viewing/open_list.h"

#include <QDir>

void OpenListTest::SetUp()
{
    ProgramFolderTest::SetUp();
    StartUp(state);
    writeFile(QStringLiteral("Header.txt"), "My Music\r\n");
    writeFile(QStringLiteral("Footer.txt"), "The end\r\n");
    makeFolder(QStringLiteral("music"));
}

QString OpenListTest::folder(const QString& relative) const
{
    return WithTrailingSeparator(QDir::toNativeSeparators(path(relative)));
}

CatalogueRecord OpenListTest::musicFile(const QString& name, qint64 size, bool onDisk, const QString& bitRate)
{
    // The file gets exactly as many bytes as its record claims. Without onDisk the record still
    // names a file and a size, but nothing is written.
    if (onDisk)
        writeFile(QStringLiteral("music/") + name, QByteArray(size, 'm'));
    // The empty second field is the disk label.
    return {bitRate, QString(), music(), name, size};
}

void OpenListTest::useSettings(const std::function<void(Settings&)>& change)
{
    // Each call starts from default settings, so a second call does not build on the first.
    Settings settings;
    change(settings);
    WriteSettingsFile(state.dataFile(QStringLiteral("lists.dat")), settings);
}

void OpenListTest::createList(const QStringList& relativeFolders)
{
    for (const QString& relative : relativeFolders)
        state.pathBatch.add(folder(relative));
    CreateList(state, host);
    // An ASSERT here leaves only this helper, and the calling test runs on. The message is read
    // only on failure, when there is one.
    ASSERT_TRUE(host.messages.empty()) << host.messages[0].text.toStdString();
    openSaved(QStringLiteral("list"));
}

void OpenListTest::writeList(const RecordTable& records)
{
    WriteDataFile(state.dataFile(QStringLiteral("listl.dat")), records);
    // This text does not match the records; it only gives Open a file to load until a command
    // rewrites the list.
    writeFile(QStringLiteral("list.txt"), "old list\r\n");
    openSaved(QStringLiteral("list"));
}

void OpenListTest::openList(const RecordTable& records, const QStringList& lines, const Settings& settings,
                            const QString& base)
{
    // With the base "music" the three files are musicl.dat, musics.dat and music.txt.
    WriteDataFile(state.dataFile(base + QStringLiteral("l.dat")), records);
    WriteSettingsFile(state.dataFile(base + QStringLiteral("s.dat")), settings);
    WriteTextLines(path(base + QStringLiteral(".txt")), lines);
    openSaved(base);
}

void OpenListTest::openSaved(const QString& base)
{
    host.fileNames.push_back(path(base + QStringLiteral(".txt")));
    ASSERT_TRUE(TryOpenList(state, host));
    // Tests count messages and statuses from here. The prompts are not cleared, so Open's dialog
    // remains the first of them.
    host.messages.clear();
    host.statuses.clear();
}

void OpenListTest::select(const QString& name)
{
    CatalogueTable& table = state.table;
    for (int row = 0; row < table.rowCount(); ++row) {
        // The first row with this name wins when two rows share it.
        if (table.cell(row, CatalogueTable::NameColumn) == name) {
            table.setSelectedRow(row);
            return;
        }
    }
    FAIL() << "no row " << name.toStdString();
}

QString OpenListTest::summary(int files, const char* mb)
{
    return QStringLiteral("Total: %1 files, %2 MB.  List updated on 12/22/26 6:30:05 PM")
        .arg(files)
        .arg(QLatin1String(mb));
}

// Differs from summary by one space only: a single one stands before "List".
QString OpenListTest::updated(int files, const char* mb)
{
    return QStringLiteral("Total: %1 files, %2 MB. List updated on 12/22/26 6:30:05 PM")
        .arg(files)
        .arg(QLatin1String(mb));
}

OpenListTest::ListBytes OpenListTest::listBytes() const
{
    return {readBytes(state.openList.path), readBytes(state.openDataFilePath()),
            readBytes(state.openSettingsFilePath())};
}

OpenListTest::ListBytes OpenListTest::listBytes(const QString& base) const
{
    return {readBytes(path(base + QStringLiteral(".txt"))),
            readBytes(state.dataFile(base + QStringLiteral("l.dat"))),
            readBytes(state.dataFile(base + QStringLiteral("s.dat")))};
}

QStringList OpenListTest::listLines() const
{
    return LoadTextLines(state.openList.path);
}

std::vector<OpenListTest::Row> OpenListTest::rows(const RecordTable& records)
{
    std::vector<Row> result;
    // Size and bit rate are left out, so comparing rows does not notice a change in them.
    for (const CatalogueRecord& record : records)
        result.emplace_back(record.Directory, record.FileName, record.DiskLabel);
    return result;
}

std::vector<OpenListTest::Row> OpenListTest::dataFileRows() const
{
    return rows(LoadDataFile(state.openDataFilePath()).records);
}

void OpenListTest::expectOneMessage(const QString& title, const QString& text, Icon icon)
{
    // Must be an ASSERT, because the lines below index the first message.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, title);
    EXPECT_EQ(host.messages[0].text, text);
    EXPECT_EQ(host.messages[0].icon, icon);
    EXPECT_EQ(host.messages[0].buttons, Buttons::Ok);
}

void OpenListTest::expectShown(size_t rowCount)
{
    EXPECT_EQ(state.records.size(), rowCount);
    EXPECT_EQ(size_t(state.table.rowCount()), rowCount);
    EXPECT_EQ(state.table.sortColumn(), CatalogueTable::NameColumn);
    // Compares the lines in memory with those just read from the disk.
    EXPECT_EQ(state.listLines, listLines());
    EXPECT_EQ(host.status, TotalStatusText(qint64(rowCount), TotalSize(state.records)));
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(state.pathBatch.count(), 0);
}
