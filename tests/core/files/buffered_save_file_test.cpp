#include "core/files/buffered_save_file.h"
#include "platform/failure.h"
#include "support/program_folder_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

class BufferedSaveFileTest : public ProgramFolderTest {
protected:
    // The folder's entries as the system has them (Qt's own listing passes stray bytes over).
    std::vector<std::filesystem::path> entries() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
            if (entry.is_regular_file())
                found.push_back(entry.path());
        return found;
    }
};

// A name that is not UTF-8 (a list kept on an old Latin-1 disk) is saved under its own bytes, its
// temporary file too, and nothing is left beside it either way.
TEST_F(BufferedSaveFileTest, ANameOfStrayBytesIsSavedAndLeavesNothingBehind)
{
    const QString target = writeNativeFile("caf\xe9 list.txt", "old\r\n");
    ASSERT_TRUE(target.contains(QChar(0xDC00 + 0xE9)));
    {
        BufferedSaveFile dropped(target);
        dropped.write("never\r\n");
        EXPECT_EQ(entries().size(), 2);
    }
    EXPECT_EQ(entries().size(), 1);
    EXPECT_EQ(readBytes(target), "old\r\n");

    BufferedSaveFile save(target);
    EXPECT_TRUE(save.temporaryPath().startsWith(target + QStringLiteral(".new")));
    save.write("new\r\n");
    save.commit();
    EXPECT_EQ(readBytes(target), "new\r\n");
    EXPECT_EQ(entries().size(), 1);
}

TEST_F(BufferedSaveFileTest, AFolderThatRefusesTheFileIsToldWithTheSystemsReason)
{
    try {
        BufferedSaveFile save(path(QStringLiteral("missing/list.txt")));
        ADD_FAILURE() << "made a file in a missing folder";
    } catch (const CommandFailure& failure) {
        EXPECT_TRUE(failure.message().contains(QLatin1String("No such file or directory")))
            << failure.message().toStdString();
    }
}

} // namespace
