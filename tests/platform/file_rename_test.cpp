/*
 * Runs the rename, compare, visibility and copy functions on small files in the fixture's folder.
 * Renaming reports refusal by returning false, while copying throws CommandFailure. After a
 * refusal the tests read the files back, because a wrong answer matters less than a lost file:
 * both source and target must still hold their own bytes.
 */
#include "platform/failure.h"
#include "platform/file_attributes.h"
#include "platform/file_copy.h"
#include "platform/file_rename.h"
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using FileRenameTest = ProgramFolderTest;

TEST_F(FileRenameTest, ARenameNeverReplacesAnotherFile)
{
    const QString a = writeFile("a.mp3", "aaa");
    const QString b = writeFile("b.mp3", "bbb");
    EXPECT_FALSE(RenameWithoutReplacing(a, b));
    EXPECT_EQ(readBytes(a), "aaa");
    EXPECT_EQ(readBytes(b), "bbb");

    const QString folder = makeFolder("c.mp3");
    EXPECT_FALSE(RenameWithoutReplacing(a, folder));
    EXPECT_EQ(readBytes(a), "aaa");

    EXPECT_TRUE(RenameWithoutReplacing(a, path("d.mp3")));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(readBytes(path("d.mp3")), "aaa");
    EXPECT_FALSE(RenameWithoutReplacing(a, path("e.mp3"))); // nothing to rename any more
}

TEST_F(FileRenameTest, ALetterCaseChangeAndTheSameNameKeepTheFile)
{
    const QString a = writeFile("a.mp3", "aaa");
    EXPECT_TRUE(RenameWithoutReplacing(a, a));
    // Where the file system ignores letter case, A.mp3 already exists as the source itself, so a
    // plain check for an existing target would refuse this rename.
    EXPECT_TRUE(RenameWithoutReplacing(a, path("A.mp3")));
    // The folder is listed because a lookup of either spelling could succeed on such a system; the
    // listing shows the name really stored.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.mp3"}, QDir::Files | QDir::Hidden), QStringList{"A.mp3"});
    EXPECT_EQ(readBytes(path("A.mp3")), "aaa");
}

TEST_F(FileRenameTest, SameFileMeansOneFileOnDisk)
{
    const QString a = writeFile("a.mp3", "x");
    const QString b = writeFile("b.mp3", "x");
    EXPECT_TRUE(IsSameFile(a, a));
    EXPECT_TRUE(IsSameFile(a, path("./a.mp3")));
    EXPECT_FALSE(IsSameFile(a, b));
    EXPECT_FALSE(IsSameFile(a, path("missing.mp3")));
}

TEST_F(FileRenameTest, HiddenFilesAndFoldersAreNotVisibleFiles)
{
    EXPECT_TRUE(IsVisibleFile(writeFile("a.mp3")));
    EXPECT_FALSE(IsVisibleFile(path("missing.mp3")));
    EXPECT_FALSE(IsVisibleFile(makeFolder("folder.mp3")));
#ifndef _WIN32
    EXPECT_FALSE(IsVisibleFile(writeFile(".hidden.mp3")));
#endif
}

TEST_F(FileRenameTest, ACopyIsByteForByteAndNeverOverAnotherFile)
{
    QByteArray bytes(3 << 20, Qt::Uninitialized);
    // The second term shifts the pattern by one per 4096 bytes: byte 0 is 0, and byte 4096 is
    // 28672 + 1, which is 1 as a char. Blocks swapped or written twice within a megabyte would
    // therefore show.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);
    const QString source = writeFile("list.txt", bytes);
    CopyFileWithoutReplacing(source, path("copy.txt"));
    EXPECT_EQ(readBytes(path("copy.txt")), bytes);

    const QString taken = writeFile("taken.txt", "mine");
    EXPECT_THROW(CopyFileWithoutReplacing(source, taken), CommandFailure);
    EXPECT_EQ(readBytes(taken), "mine");
    EXPECT_THROW(CopyFileWithoutReplacing(path("missing.txt"), path("new.txt")), CommandFailure);
    EXPECT_THROW(CopyFileWithoutReplacing(source, path("no/such/folder/new.txt")), CommandFailure);
    // There is no new.txt, so a copy that fails for want of a source leaves no empty target
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"copy.txt", "list.txt", "taken.txt"}));
}

} // namespace
