/*
 * Packs the cached tag fields of a folder's files into one byte blob and unpacks them again.
 * PackEntry writes one entry and JoinFolderBlob sets entries behind a format byte; SplitFolderBlob
 * checks a whole blob once and gives views into it, which UnpackEntryInto then reads without
 * checking again. PackEntry, skipFields and UnpackEntryInto each spell out the order of the fields
 * and must agree. The views own nothing, so the blob's bytes must outlive them.
 */
#include "library/tag_folder_blob.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace {

// SplitFolderBlob refuses a blob that starts with another byte, so a change of the layout needs a
// new number here, or old blobs would be misread.
constexpr char kFormat = 1;
constexpr int kTexts = 6;
constexpr int kNumbers = 9;

// Seven bits a byte, the lowest first, the high bit set on each byte but the last: 300 becomes AC
// 02.
void AppendVarint(QByteArray& out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

// Puts the sign in the lowest bit, so that small negative values stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3.
quint64 Zigzag(qint64 value)
{
    return (quint64(value) << 1) ^ quint64(value >> 63);
}

qint64 Unzigzag(quint64 value)
{
    // The lowest bit, negated, is a mask of all ones or zeros: 3 gives 1 ^ -1, which is -2.
    return qint64(value >> 1) ^ -qint64(value & 1);
}

void AppendBytes(QByteArray& out, QByteArrayView bytes)
{
    AppendVarint(out, quint64(bytes.size()));
    out.append(bytes);
}

// Reads a blob from its start, every step checked against its end.
class BlobReader {
public:
    explicit BlobReader(QByteArrayView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    const char* at() const { return p_; }
    bool atEnd() const { return p_ == end_; }

    // Nothing when the bytes end within a number or when ten bytes in a row have the high bit set.
    std::optional<quint64> varint()
    {
        quint64 value = 0;
        for (int shift = 0; shift < 64 && p_ < end_; shift += 7) {
            const auto byte = static_cast<unsigned char>(*p_++);
            value |= quint64(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return std::nullopt;
    }
    std::optional<QByteArrayView> bytes()
    {
        const std::optional<quint64> size = varint();
        // Compared unsigned, before the cast: a huge length can neither turn negative nor carry
        // the pointer past the end.
        if (!size || *size > quint64(end_ - p_))
            return std::nullopt;
        const QByteArrayView bytes(p_, qsizetype(*size));
        p_ += *size;
        return bytes;
    }
    // Steps over one entry's fields after its name.
    bool skipFields()
    {
        for (int i = 0; i < 3; ++i) { // size, modified, readable
            if (!varint())
                return false;
        }
        for (int i = 0; i < kTexts; ++i) {
            if (!bytes())
                return false;
        }
        for (int i = 0; i < kNumbers; ++i) {
            if (!varint())
                return false;
        }
        return true;
    }

private:
    const char* p_;
    const char* end_;
};

// The text of UTF-8 bytes into `to`, in the room it has when no copy of it shares that room.
void AssignUtf8(QString& to, QByteArrayView utf8)
{
    to.resize(utf8.size()); // never more units than bytes
    if (utf8.isEmpty())
        return;
    // Stateless: a sequence cut off at the end of the bytes is not kept waiting for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(to.data(), utf8);
    to.resize(end - to.constData());
}

} // namespace

// A blob of the format byte alone gives an empty list, not nothing. The order of the names is
// taken as it stands.
std::optional<std::vector<PackedEntry>> SplitFolderBlob(QByteArrayView blob)
{
    if (blob.isEmpty() || blob.front() != kFormat)
        return std::nullopt;
    BlobReader reader(blob.sliced(1));
    std::vector<PackedEntry> entries;
    while (!reader.atEnd()) {
        const char* start = reader.at();
        const std::optional<QByteArrayView> name = reader.bytes();
        // One bad entry refuses the whole blob: nothing marks where the next entry would start.
        if (!name || name->isEmpty() || !reader.skipFields())
            return std::nullopt;
        // The entry's bytes run from its name's length to its last number, so JoinFolderBlob can
        // copy them unchanged.
        entries.push_back({*name, QByteArrayView(start, reader.at() - start), NamePrefix(*name)});
    }
    return entries;
}

quint32 NamePrefix(QByteArrayView name)
{
    quint32 prefix = 0;
    // The quint8 keeps bytes above 0x7F from being sign-extended over the earlier ones. "ab" gives
    // 0x61620000.
    for (qsizetype i = 0; i < 4; ++i)
        prefix = (prefix << 8) | (i < name.size() ? quint8(name[i]) : 0);
    return prefix;
}

CachedFields UnpackEntry(const PackedEntry& entry)
{
    CachedFields cached;
    UnpackEntryInto(entry, cached);
    return cached;
}

EntryTexts EntryTextsFor(const std::vector<ListColumn>& columns)
{
    // The texts' columns in the blob's order, a bit each.
    constexpr ListColumn kTextColumns[] = {ListColumn::Title,       ListColumn::Artist, ListColumn::Album,
                                           ListColumn::AlbumArtist, ListColumn::Genre,  ListColumn::Format};
    EntryTexts texts = 0;
    for (const ListColumn column : columns) {
        const auto at = std::find(std::begin(kTextColumns), std::end(kTextColumns), column);
        if (at != std::end(kTextColumns))
            texts |= EntryTexts(1) << (at - std::begin(kTextColumns));
    }
    return texts;
}

void UnpackEntryInto(const PackedEntry& entry, CachedFields& into, EntryTexts texts)
{
    // The entry passed SplitFolderBlob: every read below finds what it reads.
    BlobReader reader(entry.bytes);
    reader.bytes(); // the name
    into.stamp.size = Unzigzag(*reader.varint());
    into.stamp.modified = Unzigzag(*reader.varint());
    AudioFields& f = into.fields;
    f.readable = *reader.varint() != 0;
    EntryTexts bit = 1;
    for (QString* text : {&f.title, &f.artist, &f.album, &f.albumArtist, &f.genre, &f.format}) {
        // A text that is left out is still read, as the next field starts where it ends.
        const QByteArrayView bytes = *reader.bytes();
        AssignUtf8(*text, texts & bit ? bytes : QByteArrayView());
        bit <<= 1;
    }
    // A stored number too large for an int becomes the largest int instead of wrapping.
    for (int* number : {&f.track, &f.trackTotal, &f.disc, &f.discTotal, &f.year, &f.length, &f.bitRate,
                        &f.sampleRate, &f.channels})
        *number = int(qBound<quint64>(0, *reader.varint(), quint64(std::numeric_limits<int>::max())));
}

QByteArray JoinFolderBlob(const std::vector<QByteArrayView>& entries)
{
    qsizetype size = 1;
    for (const QByteArrayView entry : entries)
        size += entry.size();
    QByteArray blob;
    blob.reserve(size);
    blob.append(kFormat);
    for (const QByteArrayView entry : entries)
        blob.append(entry);
    return blob;
}

QByteArray PackEntry(QByteArrayView name, const CachedFields& cached)
{
    const AudioFields& f = cached.fields;
    QByteArray out;
    // Only an estimate to spare reallocations: a UTF-16 unit takes at most three bytes of UTF-8,
    // and a longer entry still grows.
    out.reserve(name.size() + 64 + 3 * (f.title.size() + f.artist.size() + f.album.size()));
    AppendBytes(out, name);
    AppendVarint(out, Zigzag(cached.stamp.size));
    AppendVarint(out, Zigzag(cached.stamp.modified));
    AppendVarint(out, f.readable ? 1 : 0);
    for (const QString* text : {&f.title, &f.artist, &f.album, &f.albumArtist, &f.genre, &f.format})
        AppendBytes(out, text->toUtf8());
    // A negative number is stored as 0 and comes back as 0; cast as it is, it would take ten
    // bytes.
    for (const int number :
         {f.track, f.trackTotal, f.disc, f.discTotal, f.year, f.length, f.bitRate, f.sampleRate, f.channels})
        AppendVarint(out, quint64(std::max(0, number)));
    return out;
}
