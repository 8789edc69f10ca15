#include "ui/program_icon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The pictures are linked in from a static library; without them every window shows no icon.
TEST(ProgramIconTest, EverySizeTheDesktopAsksForIsDrawnNotScaled)
{
    const QIcon icon = ProgramIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        // The tile's middle is opaque, its corners are rounded off.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 255) << size;
    }
}

} // namespace
