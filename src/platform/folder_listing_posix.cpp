#ifndef _WIN32

#include "platform/failure.h"
#include "platform/folder_listing.h"
#include "platform/long_path.h"
#include "platform/system_codec.h"

#include <QByteArrayView>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const QString& folder, int error)
{
    throw CommandFailure(QStringLiteral("Cannot read the folder %1: %2")
                             .arg(folder, QString::fromLocal8Bit(std::strerror(error))));
}

// Attributes of an entry of the open folder. False when the entry is gone since it was listed;
// any other failure means the folder cannot be read.
bool StatEntry(int folder, const char* name, struct stat& st, const QString& folderText)
{
    if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    Fail(folderText, errno);
}

// The raw entries of an open folder, in the order the file system hands them out. The folder's
// descriptor stays open and is not moved, so that its entries can be examined afterwards.
class EntryStream {
public:
    EntryStream(int fd, const QString& folder) : fd_(fd), folder_(folder)
    {
#ifndef __linux__
        const int copy = dup(fd);
        dir_ = copy < 0 ? nullptr : fdopendir(copy);
        if (!dir_) {
            const int error = errno;
            if (copy >= 0)
                ::close(copy);
            Fail(folder, error);
        }
#endif
    }
    ~EntryStream()
    {
#ifndef __linux__
        closedir(dir_);
#endif
    }

    // The next entry's name and d_type, or false at the end.
    bool next(const char*& name, unsigned char& type)
    {
#ifdef __linux__
        if (offset_ >= filled_) {
            const ssize_t count = getdents64(fd_, buffer_, sizeof buffer_);
            if (count < 0)
                Fail(folder_, errno);
            if (count == 0)
                return false;
            filled_ = size_t(count);
            offset_ = 0;
        }
        const auto* entry = reinterpret_cast<const dirent64*>(buffer_ + offset_);
        offset_ += entry->d_reclen;
        name = entry->d_name;
        type = entry->d_type;
        return true;
#else
        errno = 0;
        const dirent* entry = readdir(dir_);
        if (!entry) {
            if (errno != 0)
                Fail(folder_, errno);
            return false;
        }
        name = entry->d_name;
        type = entry->d_type;
        return true;
#endif
    }

private:
    int fd_;
    const QString& folder_;
#ifdef __linux__
    alignas(dirent64) char buffer_[32768];
    size_t filled_ = 0;
    size_t offset_ = 0;
#else
    DIR* dir_ = nullptr;
#endif
};

} // namespace

ListedFolder::~ListedFolder()
{
    ::close(handle_);
}

std::optional<qint64> ListedFolder::fileSize(const char* name) const
{
    struct stat st;
    // Follows a link: a link is listed as the file it points to.
    if (fstatat(handle_, name, &st, 0) == 0)
        return qint64(st.st_size);
    if (errno == ENOENT)
        return std::nullopt;
    Fail(folder_, errno);
}

std::optional<qint64> FolderListing::fileSize(const Entry& entry) const
{
    if (entry.size != kSizeUnread)
        return entry.size;
    return opened_->fileSize(std::string(name(entry)).c_str());
}

void FolderListing::read(const QString& folder, int content, bool followLink)
{
    entries_.clear();
    names_.clear();
    opened_.reset(); // closed unless files of it are still being measured

    QByteArray native = EncodeText(folder);
    // Without its trailing separator, so that O_NOFOLLOW applies to the folder itself.
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    const int fd = OpenNativePath(native.constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        Fail(folder, errno);
    opened_ = std::make_shared<const ListedFolder>(folder, fd);
    listOpened(folder, content);
}

void FolderListing::readSubFolder(const ListedFolder& parent, const char* name, const QString& folder,
                                  int content)
{
    // Opened before the listing lets its last folder go, which may be `parent` itself.
    const int fd = openat(parent.handle_, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    const int error = errno;
    entries_.clear();
    names_.clear();
    opened_.reset();
    if (fd < 0)
        Fail(folder, error);
    opened_ = std::make_shared<const ListedFolder>(folder, fd);
    listOpened(folder, content);
}

void FolderListing::listOpened(const QString& folder, int content)
{
    const int fd = opened_->handle_;
    dev_t device = 0;
    if (content & Folders) {
        struct stat st;
        if (fstat(fd, &st) != 0)
            Fail(folder, errno);
        device = st.st_dev;
    }

    EntryStream stream(fd, folder);
    const char* name;
    unsigned char type;
    while (stream.next(name, type)) {
        if (name[0] == '.')
            continue;

        struct stat st;
        bool haveStat = false;
        if (type == DT_UNKNOWN) {
            if (!StatEntry(fd, name, st, folder))
                continue;
            haveStat = true;
            type = S_ISREG(st.st_mode)   ? DT_REG
                   : S_ISDIR(st.st_mode) ? DT_DIR
                   : S_ISLNK(st.st_mode) ? DT_LNK
                                         : DT_UNKNOWN;
        }

        switch (type) {
        case DT_REG:
            if (!(content & Files))
                break;
            if ((content & Sizes) && !haveStat) {
                if (!StatEntry(fd, name, st, folder))
                    break;
                haveStat = true;
            }
            add(name, false, false, haveStat ? qint64(st.st_size) : kSizeUnread);
            break;
        case DT_DIR:
            if (!(content & Folders))
                break;
            if (!haveStat && !StatEntry(fd, name, st, folder))
                break;
            add(name, true, st.st_dev != device, kSizeUnread);
            break;
        case DT_LNK:
            // A link counts as the plain file it points to; links to folders and broken links are
            // left out, whatever the reason their target cannot be read.
            if ((content & Files) && fstatat(fd, name, &st, 0) == 0 && S_ISREG(st.st_mode))
                add(name, false, false, qint64(st.st_size));
            break;
        default:
            break; // devices, pipes and sockets are not files of a catalogue
        }
    }
}

#endif
