#pragma once

#include "core/list/catalogue_record.h"
#include "core/scan/folder_walk.h"
#include "core/text/file_type_match.h"
#include "platform/folder_listing.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Host;
class WorkCrew;

// What a scan catalogues and where its records go.
struct ScanOptions {
    QString fileType;           // the setting's type or types (FileTypeMatcher)
    bool probeBitRates = false; // GetBitRate for every matching file (of a list: every MP3 file)
    QString diskLabel;          // copied into every record
    WalkRule walk;              // the mounted volumes below a root that are scanned too
};
using RecordSink = std::function<void(const CatalogueRecord&)>;
// The bit-rate text of the file at a full path; throws CommandFailure when it cannot be read.
using BitRateProbe = std::function<QString(const QString& path)>;

// The two scans. Paths handed in may lack their trailing separator. Failures that reach the
// command are thrown as CommandFailure (see each function); a failure of the sink always reaches
// the command, whichever scan is running.
//
// Every scan walks with FolderWalk: the options' rule says which mounted volumes below a root it
// enters, and it never enters a link to a folder, so it cannot leave its tree or loop.
class Scanner {
public:
    // Bit rates come from GetBitRateForScan, several files of a folder at a time.
    Scanner(Host& host, ScanOptions options, RecordSink sink);
    ~Scanner();

    // Depth first, each folder's files before its sub-folders, in listing order. Failures below
    // the root are skipped; a failure listing the root's own files is thrown.
    void RecurseTree(const QString& currentPath);
    // Every folder below every root, then the folders in ascending order, case ignored, each with
    // its files in listing order. Unreadable folders below a root are skipped; an unreadable root
    // and any other failure are thrown.
    void FolderListScan(const QStringList& roots);
    // Appends every folder below presentPath (without trailing separator) to `folders`. Unreadable
    // folders below presentPath are skipped; an unreadable presentPath is thrown. With `holds`, also
    // appends for each folder whether it may hold a file of the type (false only for a folder
    // listed without one).
    void GetAllFolders(const QString& presentPath, QStringList& folders, std::vector<bool>* holds = nullptr);

    // The folders below a root that the scans of this scanner left out because they could not be
    // read (listed, or their files measured or probed), each with what lies below it. A folder-list
    // scan counts those it tries again for their files and still cannot read.
    qint64 unreadableFolders() const { return foldersUnread_; }

protected:
    // Another probe, for tests and benches. `probeThreads` above 1 reads the lengths of the files,
    // and calls `bitRate`, from that many threads at once, for the files of many folders while the
    // walk lists the next ones; the records still reach the sink in listing order, on the calling
    // thread, with the same first failure.
    Scanner(Host& host, ScanOptions options, RecordSink sink, BitRateProbe bitRate, int probeThreads = 1);

private:
    void catalogueFiles(const QString& folder, const FolderListing& listing);
    void catalogueInBatches(const QString& folder, const FolderListing& listing);
    void probePending(bool all);
    void deliverProbed();
    template <typename Walk> void scan(bool recursive, const QString& root, Walk walk);
    void deliver();
    bool matches(const FolderListing& listing, const FolderListing::Entry& entry) const;
    bool probes(const QString& name) const;

    Host& host_;
    ScanOptions options_;
    FileTypeMatcher matcher_;
    RecordSink sink_;
    BitRateProbe bitRate_;
    int probeThreads_;
    std::unique_ptr<WorkCrew> crew_; // made at the first folder with files to probe
    FolderListing listing_;          // the folder-list scan's listing of each folder's files
    CatalogueRecord record_;

    // A file of the type waiting to be measured and probed with the files of the folders after it.
    struct PendingFile {
        QString folder;
        QString name;
        const ListedFolder* opened; // where its length is read when the listing did not read it
        quint32 nativeName;         // where its native name starts in the batch's names
        qint64 size;                // FolderListing::kSizeUnread until read
        bool gone = false;          // deleted since the listing
        QString bitRate;
        std::exception_ptr failure;
    };
    struct Batch {
        std::vector<PendingFile> files;
        std::vector<std::shared_ptr<const ListedFolder>> folders; // held open until the batch is handed on
        std::string names;                                        // native names, each ended by a NUL
    };
    Batch pending_;
    Batch probing_; // handed to the probe threads, not yet handed on
    std::function<void(std::size_t)> probeJob_;
    bool recursive_ = false;         // the running scan: recursive, or folder-list
    QString root_;                   // the recursive scan's root folder
    std::vector<QString> abandoned_; // folders whose files failed, ending their sub-folders too
    std::vector<QString> unlisted_;  // folders the recursive scan's walk could not read
    qint64 filesFound_ = 0;          // over every scan of this scanner, for the host's progress
    qint64 foldersRead_ = 0;
    qint64 foldersUnread_ = 0;
};
