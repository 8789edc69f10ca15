#include "core/scan/mpeg_frame_header.h"
#include "support/mp3_bytes.h"

#include <gtest/gtest.h>

namespace {

using Version = MpegFrameHeader::Version;
using Layer = MpegFrameHeader::Layer;

struct HeaderCase {
    quint32 header;
    Version version;
    Layer layer;
    int kbps;
    int sampleRate;
    int frameLength;
    int xingOffset;
};

// Frame lengths as decoders count them: 144 * bit rate / sample rate (+1 when padded), 72 for
// Layer III of MPEG-2 and 2.5, and 4-byte slots of 12 * bit rate / sample rate for Layer I.
const HeaderCase kHeaders[] = {
    {0xFFFB9000, Version::Mpeg1, Layer::III, 128, 44100, 417, 36},
    {0xFFFB9200, Version::Mpeg1, Layer::III, 128, 44100, 418, 36}, // padded
    {0xFFFB90C0, Version::Mpeg1, Layer::III, 128, 44100, 417, 21}, // mono
    {0xFFFBC000, Version::Mpeg1, Layer::III, 224, 44100, 731, 36},
    {0xFFFB1000, Version::Mpeg1, Layer::III, 32, 44100, 104, 36},
    {0xFFFBE400, Version::Mpeg1, Layer::III, 320, 48000, 960, 36},
    {0xFFFB5800, Version::Mpeg1, Layer::III, 64, 32000, 288, 36},
    {0xFFF38000, Version::Mpeg2, Layer::III, 64, 22050, 208, 21},
    {0xFFF380C0, Version::Mpeg2, Layer::III, 64, 22050, 208, 13}, // mono
    {0xFFF3E800, Version::Mpeg2, Layer::III, 160, 16000, 720, 21},
    {0xFFE318C0, Version::Mpeg25, Layer::III, 8, 8000, 72, 13},
    {0xFFE3A400, Version::Mpeg25, Layer::III, 96, 12000, 576, 21},
    {0xFFFDA000, Version::Mpeg1, Layer::II, 192, 44100, 626, 36},
    {0xFFFDE400, Version::Mpeg1, Layer::II, 384, 48000, 1152, 36},
    {0xFFF5E000, Version::Mpeg2, Layer::II, 160, 22050, 1044, 21},
    {0xFFFFC400, Version::Mpeg1, Layer::I, 384, 48000, 384, 36},
    {0xFFFFE600, Version::Mpeg1, Layer::I, 448, 48000, 452, 36}, // padded: one more slot
    {0xFFF7E000, Version::Mpeg2, Layer::I, 256, 22050, 556, 21},
};

TEST(MpegFrameHeader, ReadsTheStandardTablesAndFrameLengths)
{
    for (const HeaderCase& c : kHeaders) {
        SCOPED_TRACE(testing::Message() << std::hex << c.header);
        const QByteArray bytes = MpegHeader(c.header);
        const auto header = ParseMpegFrameHeader(reinterpret_cast<const std::uint8_t*>(bytes.constData()));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->version, c.version);
        EXPECT_EQ(header->layer, c.layer);
        EXPECT_EQ(header->bitRateKbps, c.kbps);
        EXPECT_EQ(header->sampleRate, c.sampleRate);
        EXPECT_EQ(header->frameLength(), c.frameLength);
        EXPECT_EQ(header->xingOffset(), c.xingOffset);
    }
}

TEST(MpegFrameHeader, RefusesMissingSyncAndReservedFields)
{
    const quint32 invalid[] = {
        0xFEFB9000, // first byte not FF
        0xFFDB9000, // only 10 sync bits
        0xFFEB9000, // version 01 is reserved
        0xFFF99000, // layer 00 is reserved
        0xFFFB0000, // bit-rate index 0: free format, no length to check
        0xFFFBF000, // bit-rate index 15
        0xFFFB9C00, // sample-rate index 3
    };
    for (quint32 value : invalid) {
        const QByteArray bytes = MpegHeader(value);
        EXPECT_FALSE(ParseMpegFrameHeader(reinterpret_cast<const std::uint8_t*>(bytes.constData())))
            << std::hex << value;
    }
}

TEST(MpegFrameHeader, NextHeaderMustBelongToTheSameStream)
{
    const QByteArray firstBytes = MpegHeader(0xFFFB9000);
    const auto first = ParseMpegFrameHeader(reinterpret_cast<const std::uint8_t*>(firstBytes.constData()));
    ASSERT_TRUE(first);
    struct {
        quint32 next;
        std::size_t available;
        bool accepted;
    } const cases[] = {
        {0xFFFBB264, 4, true},                         // other bit rate, padding and channels: same stream
        {0xFFFB9400, 4, false},                        // 48000 Hz
        {0xFFFD9000, 4, false},                        // Layer II
        {0xFFF39000, 4, false},                        // MPEG-2
        {0xFFFBF000, 4, false},                        // not a valid header at all
        {0x00000000, 4, false}, {0xFFFB9400, 2, true}, // the sample rate lies beyond the bytes read
        {0xFFF39000, 2, false},                        // the version is in the second byte
        {0xFFFB9000, 1, true},  {0x00FB9000, 1, false},
        {0x12345678, 0, true}, // nothing left to contradict it
    };
    for (const auto& c : cases) {
        const QByteArray next = MpegHeader(c.next);
        EXPECT_EQ(BeginsHeaderOfStream(reinterpret_cast<const std::uint8_t*>(next.constData()), c.available,
                                       *first),
                  c.accepted)
            << std::hex << c.next << " with " << c.available << " bytes";
    }
}

} // namespace
