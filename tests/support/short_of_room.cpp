/*
 * Makes writes fail for lack of room, by a process limit or by a small mounted file system, and
 * undoes it in the destructors.
 */
#include "support/short_of_room.h"

#include <QByteArray>
#include <QFile>

#include <csignal>
#include <sys/mount.h>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Without this, crossing the limit kills the process instead of failing the write.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered: with the hard one unchanged, the destructor may raise it
    // again without privileges.
    rlimit limit = saved_;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit goes first, so that no write can meet it with the old signal handler back in
    // place.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
}

SmallFileSystem::SmallFileSystem(const QString& folder, qint64 bytes) : folder_(folder)
{
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    made_ = mount("marrowquill-small", QFile::encodeName(folder_).constData(), "tmpfs", 0,
                  options.constData()) == 0;
    if (!made_)
        why = QStringLiteral("no right to mount a file system here");
}

SmallFileSystem::~SmallFileSystem()
{
    if (made_)
        umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallFileSystem::fill()
{
    QFile filler(folder_ + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    // Unbuffered, so a full disk shows at once as a short or failed write, which ends the loop.
    while (filler.write(block) == block.size()) {
    }
}
