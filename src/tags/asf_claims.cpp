#include "tags/asf_claims.h"

#include <QByteArray>
#include <QByteArrayMatcher>

#include <array>
#include <taglib/tiostream.h>

namespace {

QByteArray Guid(const char* bytes)
{
    return QByteArray(bytes, 16);
}

// A record counted by an object, and the fewest bytes one such record takes.
struct CountedObject {
    QByteArray guid;
    int leastRecord;
};

const QByteArray& HeaderGuid()
{
    static const QByteArray guid = Guid("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C");
    return guid;
}

const std::array<CountedObject, 3>& CountedObjects()
{
    // Extended content description (name length, type, value length), then the metadata and metadata
    // library objects of the header extension (language, stream, name length, type, value length).
    static const std::array<CountedObject, 3> objects{{
        {Guid("\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50"), 6},
        {Guid("\xEA\xCB\xF8\xC5\xAF\x5B\x77\x48\x84\x67\xAA\x8C\x44\xFA\x4C\xCA"), 12},
        {Guid("\x94\x1C\x23\x44\x98\x94\xD1\x49\xA1\x41\x1D\x13\x4E\x45\x70\x54"), 12},
    }};
    return objects;
}

constexpr int kCountAt = 24;            // after the object's GUID and its 64-bit size
constexpr int kTail = kCountAt + 2 - 1; // bytes of a match that may reach into the next chunk
constexpr unsigned long kChunk = 1 << 20;

} // namespace

bool AsfClaimsFit(TagLib::IOStream& stream)
{
    stream.seek(0);
    const TagLib::ByteVector start = stream.readBlock(16);
    if (QByteArray(start.data(), int(start.size())) != HeaderGuid()) {
        stream.seek(0);
        return true;
    }
    const long long length = stream.length();
    // Every place such an object could begin, wherever TagLib's reading of the objects before it
    // leads: a damaged size moves the next object to any byte, so every byte is a possible start.
    long long claimed = 0;
    QByteArray window;
    stream.seek(0);
    while (claimed <= length) {
        const TagLib::ByteVector block = stream.readBlock(kChunk);
        const bool last = block.size() < kChunk;
        window.append(block.data(), int(block.size()));
        // Matches that start before `done` are whole in this window with their count.
        const qsizetype done = last ? window.size() : window.size() - kTail;
        for (const CountedObject& object : CountedObjects()) {
            const QByteArrayMatcher matcher(object.guid);
            for (qsizetype at = matcher.indexIn(window); at >= 0 && at < done;
                 at = matcher.indexIn(window, at + 1)) {
                if (at + kCountAt + 2 > window.size())
                    break; // no room for a count: TagLib reads none
                const auto count = static_cast<unsigned char>(window[at + kCountAt]) |
                                   static_cast<unsigned char>(window[at + kCountAt + 1]) << 8;
                claimed += static_cast<long long>(count) * object.leastRecord;
            }
        }
        if (last)
            break;
        window.remove(0, done);
    }
    stream.seek(0);
    return claimed <= length;
}
