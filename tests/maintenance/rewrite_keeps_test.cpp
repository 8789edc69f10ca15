#include "maintenance/delete_by_label.h"
#include "open_list_fixture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A rewrite of a list keeps what the user set on its files: their owner, group and mode, and the
// links that lead to them.
class RewriteKeepsTest : public OpenListTest {
protected:
    void SetUp() override
    {
        OpenListTest::SetUp();
        openList({musicFile(QStringLiteral("a.mp3"), 3)}, {"My music", music() + "a.mp3     3"});
    }
    // Rewrites the open list whole; a label no record has leaves its records as they are.
    void rewrite()
    {
        host.inputs = {QStringLiteral("no such label")};
        DeleteByDiskLabel(state, host);
        ASSERT_TRUE(host.messages.empty()) << host.messages[0].text.toStdString();
    }
    static struct stat statOf(const QString& file)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return st;
    }
};

TEST_F(RewriteKeepsTest, TheModeOwnerAndGroupOfEachFile)
{
    const QString data = state.openDataFilePath();
    const QString list = state.openList.path;
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(list).constData(), 0640), 0);
    // Only root may give a file to another user; anyone keeps their own.
    const bool root = ::geteuid() == 0;
    if (root)
        ASSERT_EQ(::chown(QFile::encodeName(data).constData(), 1234, 5678), 0);
    const QByteArray before = readBytes(list);
    rewrite();

    ASSERT_NE(readBytes(list), before);
    EXPECT_EQ(statOf(data).st_mode & 07777, 0444u);
    EXPECT_EQ(statOf(list).st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(statOf(data).st_uid, 1234u);
        EXPECT_EQ(statOf(data).st_gid, 5678u);
    }
    EXPECT_EQ(statOf(list).st_uid, ::geteuid());
}

TEST_F(RewriteKeepsTest, AChainOfLinksToTheListAndItsFinalTarget)
{
    // music.txt -> links/second -> real/music.txt, the second link relative to its folder.
    const QString list = state.openList.path;
    makeFolder(QStringLiteral("real"));
    makeFolder(QStringLiteral("links"));
    const QString real = path(QStringLiteral("real/music.txt"));
    ASSERT_TRUE(QFile::rename(list, real));
    ASSERT_EQ(
        ::symlink("../real/music.txt", QFile::encodeName(path(QStringLiteral("links/second"))).constData()),
        0);
    ASSERT_EQ(::symlink(QFile::encodeName(path(QStringLiteral("links/second"))).constData(),
                        QFile::encodeName(list).constData()),
              0);
    const QByteArray before = readBytes(real);
    rewrite();

    EXPECT_TRUE(QFileInfo(list).isSymLink());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("links/second"))).isSymLink());
    EXPECT_FALSE(QFileInfo(real).isSymLink());
    EXPECT_NE(readBytes(real), before);
    EXPECT_EQ(readBytes(list), readBytes(real));
    // Nothing is left beside the links or the file.
    EXPECT_EQ(QDir(path(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"music.txt"});
    EXPECT_EQ(QDir(path(QStringLiteral("links")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              QStringList{"second"});
}

} // namespace
