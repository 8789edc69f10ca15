/*
 * Decodes the four bytes of an MPEG audio frame header and works out from the fields where the
 * frame ends and where a Xing header would lie. ParseMpegFrameHeader is the gate: it rejects
 * reserved values first, so that the table lookups and the divisions by the sample rate need no
 * checks of their own. Free-format headers, which it refuses, are tested and compared on their raw
 * bytes instead. A possible next frame goes through the same parser before its stream is compared.
 */
#include "core/scan/mpeg_frame_header.h"

#include <algorithm>

namespace {

// kbit/s by bit-rate index 1 to 14; index 0 (free format) and 15 are not valid here.
constexpr int kMpeg1Layer1[15] = {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
constexpr int kMpeg1Layer2[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr int kMpeg1Layer3[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kMpeg2Layer1[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
constexpr int kMpeg2Layer23[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

constexpr int kMpeg1SampleRates[3] = {44100, 48000, 32000};

int bitRate(MpegFrameHeader::Version version, MpegFrameHeader::Layer layer, int index)
{
    using L = MpegFrameHeader::Layer;
    if (version == MpegFrameHeader::Version::Mpeg1) {
        switch (layer) {
        case L::I:
            return kMpeg1Layer1[index];
        case L::II:
            return kMpeg1Layer2[index];
        case L::III:
            return kMpeg1Layer3[index];
        }
    }
    // MPEG-2 and 2.5 share their tables, and there Layers II and III share one as well.
    return layer == L::I ? kMpeg2Layer1[index] : kMpeg2Layer23[index];
}

} // namespace

std::optional<MpegFrameHeader> ParseMpegFrameHeader(const std::uint8_t* bytes)
{
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (bytes[1] >> 3) & 3;
    const int layerBits = (bytes[1] >> 1) & 3;
    const int bitRateIndex = bytes[2] >> 4;
    const int sampleRateIndex = (bytes[2] >> 2) & 3;
    // These tests must come before the lookups: a sample-rate index of 3 or a bit-rate index of 15
    // would read past the end of its table.
    if (versionBits == 1 || layerBits == 0 || bitRateIndex == 0 || bitRateIndex == 15 || sampleRateIndex == 3)
        return std::nullopt;

    MpegFrameHeader header;
    header.version = versionBits == 3   ? MpegFrameHeader::Version::Mpeg1
                     : versionBits == 2 ? MpegFrameHeader::Version::Mpeg2
                                        : MpegFrameHeader::Version::Mpeg25;
    header.layer = layerBits == 3   ? MpegFrameHeader::Layer::I
                   : layerBits == 2 ? MpegFrameHeader::Layer::II
                                    : MpegFrameHeader::Layer::III;
    header.bitRateKbps = bitRate(header.version, header.layer, bitRateIndex);
    // MPEG-2 halves the MPEG-1 rates, MPEG-2.5 quarters them.
    const int halvings = versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2;
    // Index 0 gives 44100 for MPEG-1, 22050 for MPEG-2 and 11025 for MPEG-2.5.
    header.sampleRate = kMpeg1SampleRates[sampleRateIndex] >> halvings;
    header.padding = (bytes[2] & 0x02) != 0;
    header.mono = (bytes[3] >> 6) == 3;
    std::copy(bytes, bytes + 4, header.bytes);
    return header;
}

bool IsFreeFormatHeader(const std::uint8_t* bytes)
{
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return false;
    const int versionBits = (bytes[1] >> 3) & 3;
    const int layerBits = (bytes[1] >> 1) & 3;
    return versionBits != 1 && layerBits != 0 && (bytes[2] >> 4) == 0 && ((bytes[2] >> 2) & 3) != 3;
}

bool SameFreeFormatStream(const std::uint8_t* first, const std::uint8_t* second)
{
    // The padding and private bits change from frame to frame.
    return first[1] == second[1] && (first[2] & 0xFC) == (second[2] & 0xFC);
}

int MpegFrameHeader::frameLength() const
{
    // Needs a parsed header, since the default sampleRate of 0 cannot be divided by.
    const int bitsPerSecond = bitRateKbps * 1000;
    if (layer == Layer::I)
        return (12 * bitsPerSecond / sampleRate + (padding ? 1 : 0)) * 4;
    // Layer III of MPEG-2 and 2.5 carries 576 samples a frame, half of the other layers' 1152.
    const int factor = (layer == Layer::III && version != Version::Mpeg1) ? 72 : 144;
    // Layer III of MPEG-1 at 128 kbit/s and 44100 Hz gives 417 bytes, or 418 with padding.
    return factor * bitsPerSecond / sampleRate + (padding ? 1 : 0);
}

int MpegFrameHeader::xingOffset() const
{
    const int sideInformation = version == Version::Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return 4 + sideInformation;
}

bool BeginsHeaderOfStream(const std::uint8_t* bytes, std::size_t available, const MpegFrameHeader& first)
{
    // Bytes cut off by the end of the read are taken from the first header, which passes.
    std::uint8_t candidate[4];
    // With 2 bytes available, bytes 2 and 3 stay those of the first header, so only the sync,
    // version and layer are really tested. With none available the answer is true.
    std::copy(first.bytes, first.bytes + 4, candidate);
    std::copy(bytes, bytes + std::min<std::size_t>(available, 4), candidate);
    const std::optional<MpegFrameHeader> next = ParseMpegFrameHeader(candidate);
    return next && next->sameStreamAs(first);
}
