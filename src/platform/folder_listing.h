#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The separator of this platform's paths: every folder path the program hands around ends in it.
#ifdef _WIN32
inline constexpr char16_t kNativeSeparator = u'\\';
#else
inline constexpr char16_t kNativeSeparator = u'/';
#endif

// `path` with the native separator appended when it does not already end in one.
QString WithTrailingSeparator(const QString& path);

// A listed folder held open so that the lengths of its files can be read after its listing has moved
// on, and from other threads: a scan measures the files of some folders while it lists the next.
class ListedFolder {
public:
    ListedFolder(QString folder, int handle) : folder_(std::move(folder)), handle_(handle) {}
    ~ListedFolder();
    ListedFolder(const ListedFolder&) = delete;
    ListedFolder& operator=(const ListedFolder&) = delete;

    // The length of the file with this native name (as FolderListing::name gives it), following a
    // link. Nothing when the file is gone since it was listed; throws CommandFailure when it
    // cannot be read.
    std::optional<qint64> fileSize(const char* name) const;

private:
    friend class FolderListing; // lists its sub-folders relative to it

    QString folder_;
    int handle_; // POSIX: the folder's descriptor; unused on Windows
};

// One folder's entries in the file system's own order, read in one pass. Left out: hidden and
// system entries (on POSIX a name starting with "." is hidden, which also drops "." and ".."),
// and whatever is neither a plain file nor a folder. A name that is not valid UTF-8 is listed: its
// text holds its stray bytes as the system codec decodes them. A link to a file lists as
// that file; a link to a folder is left out, so a walk never leaves its tree or loops. Names stay
// in their native encoding until a caller needs them as text: most names of a scan are only matched.
class FolderListing {
public:
    enum Content {
        Files = 1,   // plain files
        Folders = 2, // sub-folders
        Sizes = 4,   // the length of every listed file, read with the listing
    };
    static constexpr qint64 kSizeUnread = -1;
    struct Entry {
        quint32 nameOffset;
        quint32 nameLength;
        bool isFolder;
        bool otherVolume; // a folder on another mounted volume than the listed folder
        qint64 size;      // files only; kSizeUnread unless Sizes was asked for or the platform lists it
    };

    FolderListing() = default;
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Replaces the entries by those of `folder`. Throws CommandFailure when the folder cannot be
    // opened or read. `followLink` lets `folder` itself be a link to a folder (a root the user chose).
    void read(const QString& folder, int content, bool followLink = true);
    // The same for the sub-folder `name` (native, as name() gives it) of an open folder, opened
    // relative to it and never through a link, so that a walk reaches folders whose full path is
    // longer than the system takes in one call. `folder` is its full path, as read() takes it.
    void readSubFolder(const ListedFolder& parent, const char* name, const QString& folder, int content);

    // The length of a listed file, read now when the listing did not read it, so that a scan reads
    // only the lengths of the files it keeps. Nothing when the file is gone since it was listed;
    // throws CommandFailure when it cannot be read. Valid until the next read().
    std::optional<qint64> fileSize(const Entry& entry) const;
    // The folder last read, open for ListedFolder::fileSize as long as the pointer is held.
    const std::shared_ptr<const ListedFolder>& opened() const { return opened_; }

    const std::vector<Entry>& entries() const { return entries_; }
    std::string_view name(const Entry& entry) const
    {
        return {names_.data() + entry.nameOffset, entry.nameLength};
    }
    QString nameText(const Entry& entry) const;

private:
    void listOpened(const QString& folder, int content);
    void add(std::string_view name, bool isFolder, bool otherVolume, qint64 size);

    std::vector<Entry> entries_;
    std::string names_;
    std::shared_ptr<const ListedFolder> opened_; // stays open for fileSize()
};

struct FolderEntry {
    QString name;
    bool isFolder = false;
    qint64 size = 0;

    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// The two listings the program's commands take, with the rules of FolderListing.
std::vector<FolderEntry> ListFiles(const QString& folder);   // plain files with their sizes
std::vector<FolderEntry> ListEntries(const QString& folder); // files and sub-folders
