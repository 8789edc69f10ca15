#pragma once

#include "core/catalogue_record.h"

#include <QString>
#include <QStringList>

#include <functional>

class Host;

// What a scan catalogues and where its records go.
struct ScanOptions {
    QString fileType;           // compared with the last three characters of each name, case ignored
    bool probeBitRates = false; // GetBitRate for every matching file
    QString diskLabel;          // copied into every record
};
using RecordSink = std::function<void(const CatalogueRecord&)>;

// True when the last three characters of `name`, lower-cased, equal `fileType` lower-cased.
bool MatchesFileType(const QString& name, const QString& fileType);

// The two scans. Paths handed in may lack their trailing separator. Failures that reach the
// command are thrown as CommandFailure (see each function).
class Scanner {
public:
    Scanner(Host& host, ScanOptions options, RecordSink sink);

    // Depth first, each folder's files before its sub-folders, in listing order. Failures below
    // the root are skipped; a failure listing the root's own files is thrown.
    void RecurseTree(const QString& currentPath);
    // Every folder below every root, then the folders in ascending order, case ignored, each with
    // its files in listing order. The first failure is thrown.
    void FolderListScan(const QStringList& roots);
    // Appends every folder below presentPath (without trailing separator) to `folders`.
    void GetAllFolders(const QString& presentPath, QStringList& folders);

private:
    Host& host_;
    ScanOptions options_;
    RecordSink sink_;
};
