#pragma once

#include "core/scripted_host.h"
#include "support/program_folder_fixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A list written byte by byte, as a test crafts it, and opened: its records in Data/<base>l.dat,
// its settings in Data/<base>s.dat and its lines in <base>.txt, with the files the records name
// made under music/ when asked.
class OpenListTest : public ProgramFolderTest {
public:
    // For tables of cases, which arrange a test from outside.
    using ProgramFolderTest::path;
    void select(const QString& name); // selects the table row of this file
    ScriptedHost host;

protected:
    void SetUp() override;

    // The folder of the test's files, with its trailing separator, as a record's Directory.
    QString music() const;
    // A record of a file in music/ (made on disk with `size` bytes when `onDisk`).
    CatalogueRecord musicFile(const QString& name, qint64 size, bool onDisk = true,
                              const QString& bitRate = {});
    // Writes the list's three files and opens it; the table then shows its records by Name.
    void openList(const RecordTable& records, const QStringList& lines, const Settings& settings = {},
                  const QString& base = QStringLiteral("music"));
    // The summary line an edit in place writes, at the test's clock.
    QString updated(int files, const char* mb) const;

    // The bytes of the open list's three files, to show them unchanged.
    struct ListBytes {
        QByteArray list;
        QByteArray data;
        QByteArray settings;
        friend bool operator==(const ListBytes&, const ListBytes&) = default;
    };
    ListBytes listBytes() const;
    QStringList listLines() const; // the list text file as lines, read from the disk

    const QString kSeparator = QString(73, QLatin1Char('='));
};
