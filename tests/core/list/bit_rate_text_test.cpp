/*
 * Checks that a bit rate turned into bracketed cell text reads back as the same number.
 */
#include "core/list/bit_rate_text.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

TEST(BitRateTextTest, RatesComeBackAndOtherCellsNameNone)
{
    for (const int kbps : {0, 8, 128, 320, 448, 456, 1011})
        EXPECT_EQ(BitRateNumber(BitRateText(kbps)), kbps) << kbps;
    EXPECT_EQ(BitRateText(128), "[128K]");
    EXPECT_EQ(BitRateNumber(u"[ 192k]"), 192) << "a hand-edited list's spelling";
    // These must give nullopt rather than 0, because 0 is itself a rate that round-trips above.
    for (const char16_t* other : {u"", u"[unknown]", u"[VBR]", u"[K]", u"[-8K]", u"128K", u"[12x8K]"})
        EXPECT_EQ(BitRateNumber(other), std::nullopt) << QString::fromUtf16(other).toStdString();
}
