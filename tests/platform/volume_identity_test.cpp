#include "platform/volume_identity.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The room of the file system a folder lies on is read for any folder; a device that is none (or
// that this user may not read) leaves its UUID and label unknown instead of failing.
TEST(VolumeIdentityTest, ReadsTheRoomOfAFolderAndLeavesWhatItCannotReadUnknown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const VolumeIdentity identity = ReadVolumeIdentity(QStringLiteral("/dev/no-such-device"), dir.path());
    ASSERT_TRUE(identity.capacity);
    ASSERT_TRUE(identity.free);
    EXPECT_GT(*identity.capacity, 0);
    EXPECT_LE(*identity.free, *identity.capacity);
    EXPECT_TRUE(identity.uuid.isEmpty());
    EXPECT_TRUE(identity.fsLabel.isEmpty());

    const VolumeIdentity nowhere = ReadVolumeIdentity(QStringLiteral("tmpfs"), dir.filePath("missing"));
    EXPECT_FALSE(nowhere.capacity);
    EXPECT_FALSE(nowhere.free);
}

} // namespace
