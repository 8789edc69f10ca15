#pragma once

#include "core/command/path_batch.h"
#include "core/files/list_lock.h"
#include "core/list/catalogue_record.h"
#include "core/list/list_line_buffer.h"
#include "core/list/settings.h"
#include "core/table/catalogue_table.h"
#include "platform/file_names.h"
#include "platform/volumes.h"

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The list now shown: the full path of its text file and the bare names of its companions.
struct OpenList {
    QString path; // empty when no list is open
    QString dataFileName;
    QString settingsFileName;
};

// Program-wide state, owned by the application and passed to every command by reference.
struct AppState {
    QString programFolder; // holds Header.txt, Footer.txt, list.txt and the Data folder
    OpenList openList;
    RecordTable records;
    ListLineBuffer listLines; // the lines of the open list text file
    Settings settings;        // current settings
    CatalogueTable table;     // the catalogue the window shows and the command line prints
    PathBatch pathBatch;      // the folders Create List scans
    QString diskLabel;        // copied into every record the scanner makes
    // The open list's data file and list text file as the record table and the line buffer were
    // last read from or written to, so that an edit of the table never writes over a list another
    // program has changed since.
    FileStamp openDataStamp;
    FileStamp openListStamp;
    // The locks this program holds on lists (core/files/list_lock.h); copies of the state share them.
    std::shared_ptr<ListLocks> listLocks = std::make_shared<ListLocks>();
    bool readTags = false;  // a scan is followed by the tag pass
    bool wantsTags = false; // the command shows or searches the tags: they are read as a list opens

    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    std::function<VolumeTable()> volumes = [] { return LiveVolumeTable(); };

    // Empties the record table and the line buffer and gives their memory back, so that a list
    // loaded next never sits beside the last one's leftovers (a million records take over 100 MB).
    void releaseList();
    // The same, leaving the freed memory with the allocator for a list loaded straight after: a
    // million names reuse the room of the last ones instead of faulting fresh pages in, and the
    // load gives back what it did not reuse.
    void dropList();

    QString programFile(const QString& name) const { return QDir(programFolder).filePath(name); }
    QString dataFolder() const { return QDir(programFolder).filePath(QStringLiteral("Data")); }
    QString dataFile(const QString& name) const { return QDir(dataFolder()).filePath(name); }
    QString openDataFilePath() const { return dataFile(openList.dataFileName); }
    QString openSettingsFilePath() const { return dataFile(openList.settingsFileName); }
    // True when the open list's data file is there. A list never opened has no data file name, so
    // the test fails instead of finding the Data folder itself.
    bool openDataFileExists() const;
};
