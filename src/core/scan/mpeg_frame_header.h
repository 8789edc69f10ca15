#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// One MPEG audio frame header (4 bytes), MPEG-1, 2 and 2.5, layers I to III.
struct MpegFrameHeader {
    enum class Version : std::uint8_t { Mpeg25, Mpeg2, Mpeg1 };
    enum class Layer : std::uint8_t { I, II, III };

    Version version = Version::Mpeg1;
    Layer layer = Layer::III;
    int bitRateKbps = 0; // from the standard table of the version and layer
    int sampleRate = 0;  // Hz
    bool padding = false;
    bool mono = false;          // channel mode 11
    std::uint8_t bytes[4] = {}; // as read, to stand in for the bytes of a next header cut short

    // The frame's length in bytes, header included; Layer I counts in 4-byte slots.
    int frameLength() const;
    // Where a Xing or Info header would start, counted from the frame's first byte: after the
    // header and the Layer III side information.
    int xingOffset() const;

    // Same stream: the fields that stay fixed from frame to frame.
    bool sameStreamAs(const MpegFrameHeader& other) const
    {
        return version == other.version && layer == other.layer && sampleRate == other.sampleRate;
    }
};

// The header at `bytes` (4 readable bytes), or nothing when the sync bits are missing or a field
// holds a reserved or free-format value.
std::optional<MpegFrameHeader> ParseMpegFrameHeader(const std::uint8_t* bytes);

// True when the 4 bytes at `bytes` are a header that would be valid but for its bit-rate index of 0:
// a free-format frame, whose length no header tells.
bool IsFreeFormatHeader(const std::uint8_t* bytes);
// True when two free-format headers belong to one stream: the same version, layer, protection
// and sample rate.
bool SameFreeFormatStream(const std::uint8_t* first, const std::uint8_t* second);

// True when the `available` bytes at `bytes` (possibly fewer than 4, cut by the end of what was
// read) could begin a valid header of the same stream as `first`.
bool BeginsHeaderOfStream(const std::uint8_t* bytes, std::size_t available, const MpegFrameHeader& first);
