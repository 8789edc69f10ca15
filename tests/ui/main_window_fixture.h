/*
 * Gives tests a running MainWindow that they drive through its own actions and widgets. SetUp
 * clears the saved window settings, prepares the state with StartUp and only then builds and shows
 * the window over state and host. Commands take their answers from queues in host.script, so a
 * test pushes an answer before it triggers the command that asks for it. createList and
 * openBigList use the same commands to put a list in the window.
 */
#pragma once

#include "answering_host.h"
#include "core/command/start_up.h"
#include "core/list/data_file_writer.h"
#include "support/program_folder_fixture.h"
#include "ui/main_window.h"
#include "ui/window_memory.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <memory>

// The real main window over a temporary program folder, its prompts answered by a script.
template <typename HostType = AnsweringHost> class MainWindowFixture : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        WindowSettings()->clear(); // every test starts as a first run
        StartUp(state);
        window = std::make_unique<MainWindow>(state, host);
        window->show();
    }

    QAction* action(const char* name) const { return window->action(QString::fromLatin1(name)); }
    QTableView* table() const { return window->findChild<QTableView*>(QStringLiteral("LV")); }
    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QString status() const { return window->statusText(); }

    void clickHeader(int column)
    {
        QHeaderView* header = table()->horizontalHeader();
        // The section's position is in viewport coordinates, so it follows horizontal scrolling;
        // the click lands 5 pixels inside the section's left edge.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // visualRect works in viewport coordinates, so the row has to be scrolled into view, or
        // the point falls outside the viewport.
        QTest::mouseClick(table()->viewport(), button, {},
                          table()->visualRect(table()->model()->index(row, 1)).center());
    }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < state.table.rowCount(); ++row)
            texts << state.table.cell(row, column);
        return texts;
    }
    // A list of three files made through the path batch and Create List.
    void createList()
    {
        writeFile(QStringLiteral("Header.txt"), "My music\r\n");
        writeFile(QStringLiteral("Footer.txt"), "The end\r\n");
        writeFile(QStringLiteral("music/b.mp3"), QByteArray(300, 'b'));
        writeFile(QStringLiteral("music/A.mp3"), QByteArray(20, 'a'));
        writeFile(QStringLiteral("music/sub/c.MP3"), QByteArray(1000, 'c'));
        // Lies in the scanned folder but stays out of the list, which takes the two .mp3 files and
        // the .MP3 one.
        writeFile(QStringLiteral("music/notes.txt"), "not catalogued");
        host.script.folders.push_back(path(QStringLiteral("music")));
        button("cmdAdd")->click();
        action("mnuMake")->trigger();
    }
    // A stored list `big.txt` of `count` records named "song NNNNN.mp3", every tenth one "hit", opened
    // through Open A List.
    void openBigList(int count)
    {
        {
            DataFileWriter data(path(QStringLiteral("Data/bigl.dat")));
            for (int i = 0; i < count; ++i) {
                // For i = 20 this gives "song 00020 hit.mp3", for i = 7 "song 00007.mp3".
                const QString name = QStringLiteral("song %1%2.mp3")
                                         .arg(i, 5, 10, QLatin1Char('0'))
                                         .arg(i % 10 == 0 ? QStringLiteral(" hit") : QString());
                data.append({QStringLiteral("[128K]"), QString(), QDir::toNativeSeparators(dir.path() + "/"),
                             name, 1000 + i});
            }
            data.commit();
        }
        // QFile::copy does not overwrite an existing file, so this takes effect only while there
        // is no bigs.dat yet.
        QFile::copy(path(QStringLiteral("Data/lists.dat")), path(QStringLiteral("Data/bigs.dat")));
        host.script.fileNames.push_back(writeFile(QStringLiteral("big.txt"), "a list\r\n"));
        action("mnuLoad")->trigger();
    }

    HostType host;
    // Declared after host, so it is destroyed first, while the host it was built with still
    // exists.
    std::unique_ptr<MainWindow> window;
};
