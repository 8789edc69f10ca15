/*
 * Walks folder chains by handing the system one name at a time, so only the starting path, which
 * is passed whole, has to fit in one call. Building a chain and setting its modes go down holding
 * one descriptor, swapped for the next level's. Removal recurses instead, because a folder must be
 * empty before it can go.
 */
#include "support/deep_tree.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteAt(int folder, const QByteArray& name, const QByteArray& bytes)
{
    const int fd = openat(folder, name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A failed assertion returns from this function only; the caller's loop goes on with the next
    // file.
    ASSERT_GE(fd, 0) << name.constData() << ": " << std::strerror(errno);
    ASSERT_EQ(write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    close(fd);
}

// Empties the open folder `fd` and closes it; false when something stayed.
bool EmptyFolder(int fd)
{
    // On success the stream owns `fd` and closedir() closes it; on failure it is still ours to
    // close.
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return false;
    }
    bool emptied = true;
    // The names are gathered before anything is removed, since readdir() need not give a settled
    // listing of a folder that changes meanwhile.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    for (const std::string& name : names) {
        struct stat st;
        // A link is judged as itself, so a link to a folder is unlinked below and its target stays
        // untouched.
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            emptied = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            fchmodat(dirfd(dir), name.c_str(), 0700, 0); // a test may have locked it
            const int below =
                openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The call below closes `below` whatever it returns. A failure is only noted, so the
            // remaining names are still removed.
            if (below < 0 || !EmptyFolder(below) || unlinkat(dirfd(dir), name.c_str(), AT_REMOVEDIR) != 0)
                emptied = false;
        } else if (unlinkat(dirfd(dir), name.c_str(), 0) != 0) {
            emptied = false;
        }
    }
    closedir(dir);
    return emptied;
}

} // namespace

std::vector<QString> MakeDeepChain(const QString& base, const QByteArray& name, int levels,
                                   const std::vector<std::pair<QByteArray, QByteArray>>& files)
{
    std::vector<QString> folders;
    int at = open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(at, 0) << std::strerror(errno);
    QString path = base;
    for (int level = 0; level < levels && at >= 0; ++level) {
        // A folder that already exists fails the test here, yet the walk still goes down into it.
        EXPECT_EQ(mkdirat(at, name.constData(), 0755), 0)
            << "level " << level << ": " << std::strerror(errno);
        const int next = openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(at);
        at = next;
        path += u'/' + QFile::decodeName(name);
        folders.push_back(path);
        for (const auto& [file, bytes] : files)
            WriteAt(at, file, bytes);
    }
    if (at >= 0)
        close(at);
    return folders;
}

bool SetChainMode(const QString& base, const QByteArray& name, int levels, unsigned mode)
{
    // A folder that may only be passed through is opened to pass through it.
    int at = open(QFile::encodeName(base).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool set = at >= 0;
    for (int level = 0; level < levels && at >= 0; ++level) {
        // The mode is set before the folder is entered, so a locked chain can be opened again from
        // the top: with 0700, each level becomes passable just before the next one is looked up in
        // it.
        set = set && fchmodat(at, name.constData(), mode_t(mode), 0) == 0;
        const int next = openat(at, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        close(at);
        at = next;
        set = set && at >= 0;
    }
    if (at >= 0)
        close(at);
    return set;
}

bool RemoveDeepTree(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A path that is already gone counts as removed, so a test may delete its tree itself.
    if (fd < 0)
        return errno == ENOENT;
    return EmptyFolder(fd) && rmdir(native.constData()) == 0;
}

DeepTreeRemoval::~DeepTreeRemoval()
{
    EXPECT_TRUE(RemoveDeepTree(path_)) << path_.toStdString();
}
