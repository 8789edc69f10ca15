// A folder's blob of the tag cache as a damaged database may hold it: it is refused whole or split
// into entries that lie end to end and fill it; each entry unpacks, packs back to its own bytes, and
// the entries joined again are the blob. Unpacked one after another into the same fields, as a
// lookup does, each comes out as it does alone.

#include "fuzz_support.h"
#include "library/tag_folder_blob.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray blob = InputBytes(data, size);
    const std::optional<std::vector<PackedEntry>> entries = SplitFolderBlob(blob);
    if (!entries)
        return 0;
    const char* at = blob.constData() + 1;
    std::vector<QByteArrayView> parts;
    CachedFields reused;
    for (const PackedEntry& entry : *entries) {
        FUZZ_CHECK(entry.bytes.data() == at, QStringLiteral("an entry that does not follow the last"));
        FUZZ_CHECK(!entry.name.isEmpty(), QStringLiteral("an entry without a name"));
        at += entry.bytes.size();
        const CachedFields cached = UnpackEntry(entry);
        UnpackEntryInto(entry, reused);
        FUZZ_CHECK(reused.stamp == cached.stamp && reused.fields == cached.fields,
                   QStringLiteral("an entry unpacked into reused fields that comes out otherwise"));
        const AudioFields& f = cached.fields;
        FUZZ_CHECK(f.track >= 0 && f.trackTotal >= 0 && f.disc >= 0 && f.discTotal >= 0 && f.year >= 0 &&
                       f.length >= 0 && f.bitRate >= 0 && f.sampleRate >= 0 && f.channels >= 0,
                   QStringLiteral("a negative number"));
        // A text's bytes that are not UTF-8 or a number past an int's range come back mended, so only
        // a repacking of what was unpacked must be stable.
        const QByteArray packed = PackEntry(entry.name, cached);
        const QByteArray alone = JoinFolderBlob({QByteArrayView(packed)});
        const auto again = SplitFolderBlob(alone);
        FUZZ_CHECK(again && again->size() == 1, QStringLiteral("a packed entry that does not split"));
        const CachedFields back = UnpackEntry(again->front());
        FUZZ_CHECK(back.stamp == cached.stamp && back.fields == cached.fields &&
                       again->front().name == entry.name,
                   QStringLiteral("an entry that does not come back as packed"));
        parts.push_back(entry.bytes);
    }
    FUZZ_CHECK(at == blob.constData() + blob.size(), QStringLiteral("bytes after the last entry"));
    FUZZ_CHECK(JoinFolderBlob(parts) == blob, QStringLiteral("the entries joined are another blob"));
    return 0;
}
