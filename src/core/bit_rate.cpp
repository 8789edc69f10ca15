#include "core/bit_rate.h"

#include "core/failure.h"
#include "core/mpeg_frame_header.h"
#include "platform/read_only_file.h"

#include <QDir>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr qint64 kTagHeaderSize = 10;
constexpr qint64 kWindowSize = 3000;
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

const QString& RateText(int kbps)
{
    // Every rate of the standard tables is a multiple of 8 up to 448; made once, shared after.
    static const std::array<QString, 57> texts = [] {
        std::array<QString, 57> made;
        for (int i = 0; i < int(made.size()); ++i)
            made[i] = QStringLiteral("[%1K]").arg(i * 8);
        return made;
    }();
    return texts[kbps / 8];
}

QString BitRateOfWindow(const std::uint8_t* window, qint64 size)
{
    for (qint64 pos = 0; pos + 4 <= size; ++pos) {
        const void* sync = std::memchr(window + pos, 0xFF, size_t(size - 4 - pos + 1));
        if (!sync)
            break;
        pos = static_cast<const std::uint8_t*>(sync) - window;
        const std::optional<MpegFrameHeader> header = ParseMpegFrameHeader(window + pos);
        if (!header)
            continue;
        // A chance match rarely has a frame of the same stream right behind it; a header whose
        // next frame lies beyond what was read stands on its own.
        const qint64 next = pos + header->frameLength();
        if (next < size && !BeginsHeaderOfStream(window + next, size_t(size - next), *header))
            continue;
        if (IsVbrFrame(window + pos, size - pos, *header))
            return QStringLiteral("[VBR]");
        return RateText(header->bitRateKbps);
    }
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

    // One read covers the tag header and, for a file without a tag, the whole window.
    std::uint8_t buffer[kTagHeaderSize + kWindowSize];
    char* bytes = reinterpret_cast<char*>(buffer);
    qint64 got = file.readAt(0, bytes, sizeof buffer);
    if (got < 0)
        Fail("Cannot read", path, file);
    if (const std::optional<qint64> audioStart = AudioStartAfterId3v2(buffer, got)) {
        got = file.readAt(*audioStart, bytes, kWindowSize);
        if (got < 0)
            Fail("Cannot read", path, file);
    }
    return BitRateOfWindow(buffer, std::min(got, kWindowSize));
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
