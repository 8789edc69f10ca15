#ifndef _WIN32

#include "core/failure.h"
#include "platform/folder_listing.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const QString& folder, int error)
{
    throw CommandFailure(QStringLiteral("Cannot read the folder %1: %2")
                             .arg(folder, QString::fromLocal8Bit(std::strerror(error))));
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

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

} // namespace

void FolderListing::read(const QString& folder, int content, bool followLink)
{
    entries_.clear();
    names_.clear();

    QByteArray native = QFile::encodeName(folder);
    // Without its trailing separator, so that O_NOFOLLOW applies to the folder itself.
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    const int fd =
        open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        Fail(folder, errno);
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        const int error = errno;
        close(fd);
        Fail(folder, error);
    }

    dev_t device = 0;
    if (content & Folders) {
        struct stat st;
        if (fstat(fd, &st) != 0)
            Fail(folder, errno);
        device = st.st_dev;
    }

    for (;;) {
        errno = 0;
        const dirent* d = readdir(dir.get());
        if (!d) {
            if (errno != 0)
                Fail(folder, errno);
            break;
        }
        const char* name = d->d_name;
        if (name[0] == '.')
            continue;

        struct stat st;
        bool haveStat = false;
        unsigned char type = d->d_type;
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
            if ((content & Sizes) && !haveStat && !StatEntry(fd, name, st, folder))
                break;
            add(name, false, false, (content & Sizes) ? qint64(st.st_size) : 0);
            break;
        case DT_DIR:
            if (!(content & Folders))
                break;
            if (!haveStat && !StatEntry(fd, name, st, folder))
                break;
            add(name, true, st.st_dev != device, 0);
            break;
        case DT_LNK:
            // A link counts as the plain file it points to; links to folders and broken links are
            // left out, whatever the reason their target cannot be read.
            if ((content & Files) && fstatat(fd, name, &st, 0) == 0 && S_ISREG(st.st_mode))
                add(name, false, false, (content & Sizes) ? qint64(st.st_size) : 0);
            break;
        default:
            break; // devices, pipes and sockets are not files of a catalogue
        }
    }
}

#endif
