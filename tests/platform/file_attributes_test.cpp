/*
 * Exercises, on real files, how the read-only state is read and cleared and how an existing file
 * is opened. Failures are told apart by their FileAccess value: Missing, Denied or Failed. Where
 * exact permission bits matter, they are set and read back with POSIX calls. Tests that need a
 * write to be refused take a locked file or a read-only mount from the support code, and skip
 * where it is not available.
 */
#include "platform/existing_file.h"
#include "platform/file_attributes.h"
#include "support/program_folder_fixture.h"
#include "support/unwritable_place.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class FileAttributesTest : public ProgramFolderTest {};

TEST_F(FileAttributesTest, ReadOnlyIsTheMissingOwnerWriteBit)
{
    const QString file = writeFile("a.mp3", "x");
    EXPECT_FALSE(IsReadOnly(file));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(IsReadOnly(file));
    // A missing file answers false as well, so false does not prove that the file exists.
    EXPECT_FALSE(IsReadOnly(path("missing.mp3")));
}

TEST_F(FileAttributesTest, ClearingGivesTheOwnerWriteAndKeepsTheOtherBits)
{
    const QString file = writeFile("a.mp3", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    EXPECT_EQ(ClearAttributes(file), FileAccess::Ok);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The mask drops the file type bits of st_mode. Only the owner's write bit, 0200, may be
    // added: 0444 becomes 0644, with group and others still unable to write.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_FALSE(IsReadOnly(file));
}

TEST_F(FileAttributesTest, ClearingAWritableFileChangesNothing)
{
    const QString file = writeFile("a.mp3", "x");
    // 0600 differs from the 0644 of the test above, so clearing that stored a fixed mode would be
    // noticed here.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_EQ(ClearAttributes(file), FileAccess::Ok);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(FileAttributesTest, ClearingTellsMissingFromDenied)
{
    EXPECT_EQ(ClearAttributes(path("missing.mp3")), FileAccess::Missing);
    const QString file = writeFile("a.mp3", "x");
    // The mode has to change before the lock is taken, since the lock is there to make such
    // changes fail.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    ImmutableFile lock(file);
    if (!lock.available())
        GTEST_SKIP() << lock.why.toStdString();
    EXPECT_EQ(ClearAttributes(file), FileAccess::Denied);
}

TEST_F(FileAttributesTest, OpeningNeverCreatesAFile)
{
    QFile file;
    // QFile by itself creates a missing file when opened with ReadWrite, so Missing has to be
    // found out without that side effect.
    EXPECT_EQ(OpenExistingFile(file, path("missing.mp3"), QIODevice::ReadWrite), FileAccess::Missing);
    EXPECT_EQ(OpenExistingFile(file, path("no/folder.mp3"), QIODevice::ReadOnly), FileAccess::Missing);
    EXPECT_FALSE(QFileInfo::exists(path("missing.mp3")));
}

TEST_F(FileAttributesTest, OpeningReadsAndWritesInPlace)
{
    const QString name = writeFile("a.mp3", "abcdef");
    {
        // The inner scope closes the file, which flushes the buffered "XY" before the bytes are
        // read back.
        QFile file;
        ASSERT_EQ(OpenExistingFile(file, name, QIODevice::ReadWrite), FileAccess::Ok);
        EXPECT_EQ(file.size(), 6);
        ASSERT_TRUE(file.seek(2));
        EXPECT_EQ(file.write("XY"), 2);
    }
    EXPECT_EQ(readBytes(name), "abXYef");
}

TEST_F(FileAttributesTest, OnlyPlainFilesOpen)
{
    QFile file;
    // A folder exists, so the answer is Failed and not Missing, even though its name looks like a
    // music file.
    EXPECT_EQ(OpenExistingFile(file, makeFolder("album.mp3"), QIODevice::ReadOnly), FileAccess::Failed);
    const QString pipe = path("pipe.mp3");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // Would block for a writer if the pipe were opened as a file.
    EXPECT_EQ(OpenExistingFile(file, pipe, QIODevice::ReadOnly), FileAccess::Failed);
    EXPECT_FALSE(file.isOpen());
}

TEST_F(FileAttributesTest, OpeningAReadOnlyMediumForWritingIsDenied)
{
    const QString name = writeFile("medium/a.mp3", "x");
    ReadOnlyMount medium(path("medium"));
    if (!medium.available())
        GTEST_SKIP() << medium.why.toStdString();
    QFile file;
    EXPECT_EQ(OpenExistingFile(file, name, QIODevice::ReadWrite), FileAccess::Denied);
    // The same file still opens for reading, which shows that the denial depends on the requested
    // mode.
    QFile reader;
    EXPECT_EQ(OpenExistingFile(reader, name, QIODevice::ReadOnly), FileAccess::Ok);
}

} // namespace
