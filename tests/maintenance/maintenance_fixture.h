#pragma once

#include "core/create_list.h"
#include "core/data_file.h"
#include "core/list_text.h"
#include "core/scripted_host.h"
#include "core/settings_file.h"
#include "core/start_up.h"
#include "support/program_folder_fixture.h"
#include "viewing/open_list.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

// A program folder with Header.txt and Footer.txt, and helpers to make, open and read a list.
class MaintenanceTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartUp(state);
        writeFile("Header.txt", "My Music\r\n");
        writeFile("Footer.txt", "The end\r\n");
    }

    // The settings of lists made from here on.
    void useSettings(const std::function<void(Settings&)>& change)
    {
        Settings settings;
        change(settings);
        WriteSettingsFile(path("Data/lists.dat"), settings);
    }
    // A folder path as the records hold it: native separators and a trailing separator.
    QString folder(const QString& relative) const
    {
        return QDir::toNativeSeparators(path(relative)) + QDir::separator();
    }
    // Create List over the folders, then the list open as Open leaves it.
    void createList(const QStringList& relativeFolders)
    {
        for (const QString& relative : relativeFolders)
            host.pathBatch().add(folder(relative));
        CreateList(state, host);
        ASSERT_TRUE(host.messages.empty()) << host.messages[0].text.toStdString();
        openList();
    }
    // The open list given records of its own, written as its data file.
    void writeList(const RecordTable& records)
    {
        WriteDataFile(path("Data/listl.dat"), records);
        writeFile("list.txt", "old list\r\n");
        openList();
    }
    void openList()
    {
        host.fileNames.push_back(path("list.txt"));
        ASSERT_TRUE(TryOpenList(state, host));
        host.messages.clear();
        host.statuses.clear();
    }

    using Row = std::tuple<QString, QString, QString>; // directory, name, disk label
    static std::vector<Row> rows(const RecordTable& records)
    {
        std::vector<Row> result;
        for (const CatalogueRecord& record : records)
            result.emplace_back(record.Directory, record.FileName, record.DiskLabel);
        return result;
    }
    std::vector<Row> dataFileRows() { return rows(LoadDataFile(path("Data/listl.dat")).records); }
    QStringList listFile() { return LoadTextLines(path("list.txt")); }
    // The bytes of the open list's pair, to show that a command left them as they were.
    std::pair<QByteArray, QByteArray> pair()
    {
        return {readBytes(path("Data/listl.dat")), readBytes(path("list.txt"))};
    }

    void expectOneMessage(const QString& title, const QString& text, Icon icon = Icon::Stop)
    {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, title);
        EXPECT_EQ(host.messages[0].text, text);
        EXPECT_EQ(host.messages[0].icon, icon);
        EXPECT_EQ(host.messages[0].buttons, Buttons::Ok);
    }
    // The list as Open shows it again after a command: the table, its status and the buffer.
    void expectShown(size_t rowCount)
    {
        EXPECT_EQ(state.records.size(), rowCount);
        EXPECT_EQ(size_t(host.table().rowCount()), rowCount);
        EXPECT_EQ(host.table().sortColumn(), CatalogueTable::NameColumn);
        EXPECT_EQ(state.listLines, listFile());
        EXPECT_EQ(host.status, TotalStatusText(qint64(rowCount), TotalSize(state.records)));
        EXPECT_EQ(host.busyDepth, 0);
        EXPECT_EQ(host.pathBatch().count(), 0);
    }

    static QString summary(int files, const char* mb)
    {
        return QStringLiteral("Total: %1 files, %2 MB.  List updated on 12/22/26 6:30:05 PM")
            .arg(files)
            .arg(mb);
    }

    ScriptedHost host;
};
