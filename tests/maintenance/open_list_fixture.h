#pragma once

#include "core/command/host.h"
#include "core/list/catalogue_record.h"
#include "core/list/settings.h"
#include "support/program_folder_fixture.h"
#include "support/scripted_host.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <tuple>
#include <vector>

// A program folder with Header.txt and Footer.txt, and a list in it, opened as Open leaves it:
// either made by Create List (the program's own list.txt) or written byte by byte as a test crafts
// it, with its records in Data/<base>l.dat, its settings in Data/<base>s.dat and its lines in
// <base>.txt, and the files the records name made under music/ when asked.
class OpenListTest : public ProgramFolderTest {
public:
    // For tables of cases, which arrange a test from outside.
    using ProgramFolderTest::path;
    void select(const QString& name); // selects the table row of this file
    ScriptedHost host;

protected:
    void SetUp() override;

    // A folder path as the records hold it: native separators and a trailing separator.
    QString folder(const QString& relative) const;
    // The folder of the test's files, as a record's Directory.
    QString music() const { return folder(QStringLiteral("music")); }
    // A record of a file in music/ (made on disk with `size` bytes when `onDisk`).
    CatalogueRecord musicFile(const QString& name, qint64 size, bool onDisk = true,
                              const QString& bitRate = {});

    // The settings of lists made from here on (the program settings file).
    void useSettings(const std::function<void(Settings&)>& change);
    // Create List over the folders, then the list open.
    void createList(const QStringList& relativeFolders);
    // The program's list given records of its own, written as its data file.
    void writeList(const RecordTable& records);
    // Writes the list's three files and opens it; the table then shows its records by Name.
    void openList(const RecordTable& records, const QStringList& lines, const Settings& settings = {},
                  const QString& base = QStringLiteral("music"));
    // Opens the list <base>.txt of the program folder, its messages and statuses then cleared.
    void openSaved(const QString& base);

    // The summary line of a list rewritten whole, and the one an edit in place writes, at the
    // test's clock.
    static QString summary(int files, const char* mb);
    static QString updated(int files, const char* mb);

    // The bytes of a list's three files, to show them unchanged: the open list's, or those of the
    // list <base>.txt of the program folder (also when no list is open).
    struct ListBytes {
        QByteArray list;
        QByteArray data;
        QByteArray settings;
        friend bool operator==(const ListBytes&, const ListBytes&) = default;
    };
    ListBytes listBytes() const;
    ListBytes listBytes(const QString& base) const;
    QStringList listLines() const; // the open list's text file as lines, read from the disk

    using Row = std::tuple<QString, QString, QString>; // directory, name, disk label
    static std::vector<Row> rows(const RecordTable& records);
    std::vector<Row> dataFileRows() const; // those of the open list's data file

    void expectOneMessage(const QString& title, const QString& text, Icon icon = Icon::Stop);
    // The list as Open shows it again after a command: the table, its status and the buffer.
    void expectShown(size_t rowCount);

    const QString kSeparator = QString(73, QLatin1Char('='));
};
