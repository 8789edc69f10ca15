/*
 * Checks, on literal path strings with no files on disk, how a directory is matched to a root and
 * how a root turns into a drive label. All the tests are compiled only outside Windows.
 */
#include "platform/drive_paths.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

#ifndef _WIN32
TEST(DrivePathsTest, ADirectoryLiesUnderARootWhenItBeginsWithIt)
{
    // The root's closing separator is part of the match, which is why "/media/cd10/" does not fall
    // under "/media/cd/".
    const struct {
        const char* directory;
        const char* root;
        bool under;
    } cases[] = {
        {"/media/cd/", "/media/cd/", true},
        {"/media/cd/Rock/", "/media/cd/", true},
        {"/media/cd10/", "/media/cd/", false},
        {"/Media/cd/", "/media/cd/", false}, // case counts
        {"/anything/", "/", true},
        {"C:\\Music\\", "C:\\", true},
        {"relative/", "/", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DirectoryLiesUnder(test.directory, test.root), test.under)
            << test.directory << " " << test.root;
}

TEST(DrivePathsTest, ADriveAnswerGetsItsTrailingSeparator)
{
    // The answer is compared as if it ended in a separator; a bare prefix test on "/media/cd"
    // would accept "/media/cd10/".
    EXPECT_TRUE(DirectoryOnDriveAnswer("/media/cd/Rock/", "/media/cd"));
    EXPECT_FALSE(DirectoryOnDriveAnswer("/media/cd10/", "/media/cd"));
    EXPECT_TRUE(DirectoryOnDriveAnswer("/media/cd/", "/media/cd/"));
    EXPECT_TRUE(DirectoryOnDriveAnswer("/x/", "/"));
}

TEST(DrivePathsTest, TheDriveLabelIsTheRootWithoutItsSeparator)
{
    // A root that is nothing but its separator keeps it, since the label would otherwise be just "
    // Drive".
    EXPECT_EQ(DriveLabel("/"), "/ Drive");
    EXPECT_EQ(DriveLabel("/mnt/data/"), "/mnt/data Drive");
    EXPECT_EQ(DriveLabel("/srv/a"), "/srv/a Drive");
    EXPECT_EQ(TypedDrive("/media/Cd"), "/media/Cd"); // never upper-cased here
}
#endif

} // namespace
