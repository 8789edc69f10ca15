#include "core/scan/bit_rate.h"

#include "core/list/bit_rate_text.h"
#include "core/scan/mpeg_frame_header.h"
#include "platform/failure.h"
#include "platform/read_only_file.h"

#include <QDir>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr qint64 kTagHeaderSize = 10;
// The audio the probe reads at most, from the end of an ID3v2 tag or the start of the file: enough
// to find the first frame behind a few KB of junk and to average the frames of a variable-rate
// file without a VBR header. The first read takes one page of it, which holds the whole of a small
// file and, in most files, a first frame that decides alone (a Xing, VBRI or Info header).
constexpr qint64 kBudget = 64 * 1024;
constexpr qint64 kFirstRead = 4 * 1024;
constexpr int kVbriOffset = 4 + 32; // always behind 32 bytes, whatever the version and channels

// The offset of the audio when the bytes begin an ID3v2 tag: its header, its syncsafe size and
// the footer when the flags announce one.
std::optional<qint64> AudioStartAfterId3v2(const std::uint8_t* head, qint64 size)
{
    if (size < kTagHeaderSize || std::memcmp(head, "ID3", 3) != 0 || head[3] == 0xFF || head[4] == 0xFF)
        return std::nullopt;
    qint64 tagSize = 0;
    for (int i = 6; i < 10; ++i) {
        if (head[i] >= 0x80)
            return std::nullopt;
        tagSize = (tagSize << 7) | head[i];
    }
    const bool footer = (head[5] & 0x10) != 0;
    return kTagHeaderSize + tagSize + (footer ? kTagHeaderSize : 0);
}

bool HasTagAt(const std::uint8_t* frame, qint64 available, int offset, const char* tag)
{
    return offset + 4 <= available && std::memcmp(frame + offset, tag, 4) == 0;
}

// A Xing or VBRI header in the first frame marks a variable-rate file; its own bit rate says
// nothing about the audio. "Info" is the same header written for a constant-rate file.
bool IsVbrFrame(const std::uint8_t* frame, qint64 available, const MpegFrameHeader& header)
{
    if (header.layer != MpegFrameHeader::Layer::III)
        return false;
    return HasTagAt(frame, available, header.xingOffset(), "Xing") ||
           HasTagAt(frame, available, kVbriOffset, "VBRI");
}

bool IsInfoFrame(const std::uint8_t* frame, qint64 available, const MpegFrameHeader& header)
{
    return header.layer == MpegFrameHeader::Layer::III &&
           HasTagAt(frame, available, header.xingOffset(), "Info");
}

// What the bytes read so far tell: a text, or nothing when the answer lies beyond them and more of
// the file can still be read.
using Answer = std::optional<QString>;

// A free-format stream names no rate in its headers, so no rate can be told from them. Its first
// header counts once two more of the same stream follow at one distance (a byte more or less, for
// padding), the way decoders find its frames; chance syncs in junk rarely line up so.
enum class FreeFormat { No, Yes, Unsure };
FreeFormat FreeFormatStreamAt(const std::uint8_t* window, qint64 size, qint64 pos, bool complete)
{
    const auto sameStreamAt = [&](qint64 at) {
        return at + 4 <= size && IsFreeFormatHeader(window + at) &&
               SameFreeFormatStream(window + pos, window + at);
    };
    bool unsure = false;
    for (qint64 next = pos + 4; next + 4 <= size; ++next) {
        const void* sync = std::memchr(window + next, 0xFF, size_t(size - 4 - next + 1));
        if (!sync)
            break;
        next = static_cast<const std::uint8_t*>(sync) - window;
        if (!sameStreamAt(next))
            continue;
        const qint64 third = next + (next - pos);
        if (sameStreamAt(third - 1) || sameStreamAt(third) || sameStreamAt(third + 1))
            return FreeFormat::Yes;
        unsure = unsure || third + 5 > size;
    }
    return complete || !unsure ? FreeFormat::No : FreeFormat::Unsure;
}

// The average rate of the frames from the first one on, as far as they go within the bytes read:
// every frame of a stream lasts as long as the others, so the plain mean is the rate over time.
Answer AverageRate(const std::uint8_t* window, qint64 size, qint64 pos, const MpegFrameHeader& first,
                   bool complete)
{
    qint64 sum = 0;
    qint64 count = 0;
    std::optional<MpegFrameHeader> frame = first;
    while (frame && frame->sameStreamAs(first)) {
        sum += frame->bitRateKbps;
        ++count;
        pos += frame->frameLength();
        if (pos + 4 > size) {
            if (!complete)
                return std::nullopt;
            break;
        }
        frame = ParseMpegFrameHeader(window + pos);
    }
    return BitRateText(int(std::lround(double(sum) / double(count))));
}

Answer BitRateOfWindow(const std::uint8_t* window, qint64 size, bool complete)
{
    for (qint64 pos = 0; pos + 4 <= size; ++pos) {
        const void* sync = std::memchr(window + pos, 0xFF, size_t(size - 4 - pos + 1));
        if (!sync)
            break;
        pos = static_cast<const std::uint8_t*>(sync) - window;
        const std::optional<MpegFrameHeader> header = ParseMpegFrameHeader(window + pos);
        if (!header) {
            if (IsFreeFormatHeader(window + pos)) {
                const FreeFormat stream = FreeFormatStreamAt(window, size, pos, complete);
                if (stream == FreeFormat::Yes)
                    return QStringLiteral("[unknown]");
                if (stream == FreeFormat::Unsure)
                    return std::nullopt;
            }
            continue;
        }
        // A chance match rarely has a frame of the same stream right behind it; a header whose
        // next frame lies beyond all that can be read stands on its own.
        const qint64 next = pos + header->frameLength();
        if (next + 4 > size && !complete)
            return std::nullopt;
        if (next < size && !BeginsHeaderOfStream(window + next, size_t(size - next), *header))
            continue;
        if (pos + kVbriOffset + 4 > size && !complete)
            return std::nullopt;
        if (IsVbrFrame(window + pos, size - pos, *header))
            return QStringLiteral("[VBR]");
        if (IsInfoFrame(window + pos, size - pos, *header))
            return BitRateText(header->bitRateKbps);
        return AverageRate(window, size, pos, *header, complete);
    }
    if (!complete)
        return std::nullopt;
    return QStringLiteral("[unknown]");
}

[[noreturn]] void Fail(const char* what, const QString& path, const ReadOnlyFile& file)
{
    throw CommandFailure(QStringLiteral("%1 %2: %3")
                             .arg(QLatin1String(what), QDir::toNativeSeparators(path), file.errorString()));
}

QString ProbeFile(const QString& path, bool deniedIsUnknown)
{
    ReadOnlyFile file(path);
    if (!file.isOpen()) {
        if (deniedIsUnknown && file.accessDenied())
            return QStringLiteral("[unknown]");
        Fail("Cannot open", path, file);
    }
    const auto readAt = [&](qint64 offset, std::uint8_t* into, qint64 size) {
        const qint64 got = file.readAt(offset, reinterpret_cast<char*>(into), size);
        if (got < 0)
            Fail("Cannot read", path, file);
        return got;
    };

    // One buffer a thread, made at its first probe: the scans probe on a few threads at once.
    thread_local std::vector<std::uint8_t> buffer(static_cast<size_t>(kBudget));
    std::uint8_t* window = buffer.data();
    // The first read covers the tag header and, for a file without a tag or with a small one, the
    // start of the audio as well.
    qint64 got = readAt(0, window, kFirstRead);
    bool fileEnded = got < kFirstRead;
    qint64 start = 0;
    if (const std::optional<qint64> audioStart = AudioStartAfterId3v2(window, got)) {
        start = *audioStart;
        if (start < got) {
            std::memmove(window, window + start, size_t(got - start));
            got -= start;
        } else {
            got = readAt(start, window, kFirstRead);
            fileEnded = got < kFirstRead;
        }
    }
    if (const Answer answer = BitRateOfWindow(window, got, fileEnded))
        return *answer;
    got += readAt(start + got, window + got, kBudget - got);
    return *BitRateOfWindow(window, got, true);
}

} // namespace

QString GetBitRate(const QString& path)
{
    return ProbeFile(path, false);
}

QString GetBitRateForScan(const QString& path)
{
    return ProbeFile(path, true);
}
