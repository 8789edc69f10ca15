#include "open_list_fixture.h"

#include "core/catalogue_table.h"
#include "core/data_file.h"
#include "core/list_lines.h"
#include "core/list_text.h"
#include "core/settings_file.h"
#include "core/start_up.h"
#include "platform/folder_listing.h"
#include "viewing/open_list.h"

#include <QDir>

void OpenListTest::SetUp()
{
    ProgramFolderTest::SetUp();
    StartUp(state);
    makeFolder(QStringLiteral("music"));
}

QString OpenListTest::music() const
{
    return WithTrailingSeparator(QDir::toNativeSeparators(path(QStringLiteral("music"))));
}

CatalogueRecord OpenListTest::musicFile(const QString& name, qint64 size, bool onDisk, const QString& bitRate)
{
    if (onDisk)
        writeFile(QStringLiteral("music/") + name, QByteArray(size, 'm'));
    return {bitRate, QString(), music(), name, size};
}

void OpenListTest::openList(const RecordTable& records, const QStringList& lines, const Settings& settings,
                            const QString& base)
{
    WriteDataFile(state.dataFile(base + QStringLiteral("l.dat")), records);
    WriteSettingsFile(state.dataFile(base + QStringLiteral("s.dat")), settings);
    WriteTextLines(path(base + QStringLiteral(".txt")), lines);
    host.fileNames.push_back(path(base + QStringLiteral(".txt")));
    ASSERT_TRUE(TryOpenList(state, host));
    host.messages.clear();
    host.statuses.clear();
}

void OpenListTest::select(const QString& name)
{
    CatalogueTable& table = host.table();
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.cell(row, CatalogueTable::NameColumn) == name) {
            table.setSelectedRow(row);
            return;
        }
    }
    FAIL() << "no row " << name.toStdString();
}

QString OpenListTest::updated(int files, const char* mb) const
{
    return QStringLiteral("Total: %1 files, %2 MB. List updated on ").arg(files).arg(QLatin1String(mb)) +
           GeneralDateText(state.clock());
}

OpenListTest::ListBytes OpenListTest::listBytes() const
{
    return {readBytes(state.openList.path), readBytes(state.openDataFilePath()),
            readBytes(state.openSettingsFilePath())};
}

QStringList OpenListTest::listLines() const
{
    return LoadTextLines(state.openList.path);
}
