#include "core/list/data_file.h"

#include "core/list/loaded_texts.h"
#include "core/memory/fresh_room.h"
#include "core/memory/lent_buffers.h"
#include "core/memory/work_crew.h"
#include "core/text/characters.h"
#include "platform/failure.h"
#include "platform/open_file_read.h"
#include "platform/system_codec.h"

#include <QDir>
#include <QFile>
#include <QStringAlgorithms>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A size field of all ones announces the true size as an unsigned 64-bit number after it; no file
// ever had that signed 32-bit size (-1), so older data files read exactly as before.
constexpr quint32 kLargeSizeMarker = 0xFFFFFFFFu;
constexpr qsizetype kReadBlock = 1 << 20;

quint16 readU16(const char* p)
{
    return quint16(uchar(p[0]) | (uchar(p[1]) << 8));
}

quint32 readU32(const char* p)
{
    return quint32(uchar(p[0])) | (quint32(uchar(p[1])) << 8) | (quint32(uchar(p[2])) << 16) |
           (quint32(uchar(p[3])) << 24);
}

void appendU16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void appendLittleEndian(QByteArray& out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void appendText(QByteArray& out, const QString& text)
{
    const bool ascii = QtPrivate::isAscii(QStringView(text));
    const QByteArray encoded = ascii ? QByteArray() : EncodeText(text);
    const qsizetype length = ascii ? text.size() : encoded.size();
    if (length > std::numeric_limits<quint16>::max())
        throw CommandFailure(QStringLiteral("A text is too long for the data file: %1").arg(text.left(80)));
    appendU16(out, quint16(length));
    if (!ascii) {
        out.append(encoded);
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + length);
    char* p = out.data() + at;
    for (QChar c : text)
        *p++ = char(c.unicode());
}

// Reads the file in large blocks; a record is parsed in place once all its bytes are in the block.
class BlockReader {
public:
    explicit BlockReader(QFile& file) : file_(file) {}

    // Makes n bytes available from the current position; false when the file ends first.
    bool ensure(qsizetype n) { return end_ - pos_ >= n || fill(n); }
    const char* data() const { return buffer_.constData() + pos_; }
    void consume(qsizetype n) { pos_ += n; }
    bool atEnd() { return !ensure(1); }
    // Where the next record begins in the file.
    qint64 position() const { return read_ - (end_ - pos_); }
    // Reads again from the start, where the file now stands, in the same buffer.
    void restart()
    {
        pos_ = end_ = 0;
        read_ = 0;
        eof_ = false;
    }

private:
    bool fill(qsizetype n)
    {
        if (eof_)
            return false;
        const qsizetype kept = end_ - pos_;
        if (buffer_.size() < kReadBlock + n)
            buffer_.resize(kReadBlock + n);
        std::memmove(buffer_.data(), buffer_.constData() + pos_, size_t(kept));
        pos_ = 0;
        end_ = kept;
        while (end_ < n) {
            const qint64 got = file_.read(buffer_.data() + end_, buffer_.size() - end_);
            if (got < 0)
                throw CommandFailure(
                    QStringLiteral("Cannot read %1: %2")
                        .arg(QDir::toNativeSeparators(file_.fileName()), file_.errorString()));
            if (got == 0) {
                eof_ = true;
                return false;
            }
            end_ += got;
            read_ += got;
        }
        return true;
    }

    QFile& file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qsizetype end_ = 0;
    qint64 read_ = 0; // bytes read from the file
    bool eof_ = false;
};

// Records already read into memory, parsed as BlockReader parses them.
class SpanReader {
public:
    SpanReader(const char* bytes, qsizetype size) : bytes_(bytes), size_(size) {}
    bool ensure(qsizetype n) const { return size_ - pos_ >= n; }
    const char* data() const { return bytes_ + pos_; }
    void consume(qsizetype n) { pos_ += n; }

private:
    const char* bytes_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

struct RawRecord {
    QByteArrayView texts[4]; // bit rate, disk label, directory, file name; valid until the next read
    qint64 size = 0;
};

// One whole record, or false when the file ends inside it.
template <typename Reader> bool readRecord(Reader& reader, RawRecord& raw)
{
    qsizetype offsets[4];
    quint16 lengths[4];
    qsizetype at = 0;
    for (int field = 0; field < 4; ++field) {
        if (!reader.ensure(at + 2))
            return false;
        lengths[field] = readU16(reader.data() + at);
        offsets[field] = at + 2;
        at += 2 + lengths[field];
    }
    if (!reader.ensure(at + 4))
        return false;
    const quint32 size = readU32(reader.data() + at);
    at += 4;
    if (size == kLargeSizeMarker) {
        if (!reader.ensure(at + 8))
            return false;
        const char* large = reader.data() + at;
        raw.size = qint64(quint64(readU32(large)) | (quint64(readU32(large + 4)) << 32));
        at += 8;
    } else {
        raw.size = qint32(size);
    }
    for (int field = 0; field < 4; ++field)
        raw.texts[field] = QByteArrayView(reader.data() + offsets[field], lengths[field]);
    reader.consume(at);
    return true;
}

constexpr qsizetype kPieceRecords = 8192; // the records a thread reads and decodes at a time

// Where a piece of records begins: its first record, in the file and in the names' block.
struct PieceMark {
    qsizetype record;
    qint64 offset;
    qsizetype unit;
};

// The room of each buffer the pieces are read into: the largest piece, unless a few pieces are far
// larger than the others; those get theirs as they come, so that the buffers never hold much more
// than the file. `marks` holds at least one piece.
size_t PieceBufferBytes(const std::vector<PieceMark>& marks)
{
    qint64 largest = 0;
    for (size_t p = 1; p < marks.size(); ++p)
        largest = std::max(largest, marks[p].offset - marks[p - 1].offset);
    const qint64 average = (marks.back().offset - marks.front().offset) / qint64(marks.size() - 1);
    return size_t(std::min(largest, 2 * average));
}

// The second pass on several threads: each piece of records between two marks is read at its
// offset and decoded into its place, its names into its own stretch of the block. The outcome is
// that of the pass in order: the records up to the first that cannot be read whole (the file was
// cut meanwhile), or the failure of the first piece that cannot be read.
void LoadPieces(const QFile& file, const std::vector<PieceMark>& marks, NameBlock& names, WorkCrew& crew,
                LentBuffers& buffers, DataFileLoad& result)
{
    const size_t pieces = marks.size() - 1;
    result.records.resize(size_t(marks.back().record));
    struct Piece {
        qsizetype missing = -1; // the first record not read whole
        qint64 total = 0;
        qsizetype taken = 0; // names in the block
        bool failed = false;
        QString failure;
    };
    std::vector<Piece> done(pieces);
    crew.run(pieces, [&](size_t p) {
        const PieceMark& from = marks[p];
        const PieceMark& to = marks[p + 1];
        Piece& piece = done[p];
        const qint64 size = to.offset - from.offset;
        const LentBuffers::Lease bytes(buffers, size_t(size));
        const qint64 got = ReadOpenFileAt(file, from.offset, bytes.data(), size, piece.failure);
        if (got < 0) {
            piece.failed = true;
            return;
        }
        SpanReader reader(bytes.data(), qsizetype(got));
        InternedText bitRates;
        SharedText diskLabels;
        SharedText directories;
        char16_t* next = names.at(from.unit);
        char16_t* const end = names.at(to.unit);
        RawRecord raw;
        for (qsizetype i = from.record; i < to.record; ++i) {
            if (!readRecord(reader, raw)) {
                piece.missing = i;
                return;
            }
            CatalogueRecord& record = result.records[size_t(i)];
            record.BitRate = bitRates.get(raw.texts[0]);
            record.DiskLabel = diskLabels.get(raw.texts[1]);
            record.Directory = directories.get(raw.texts[2]);
            record.FileName = names.takeAt(next, end, raw.texts[3], piece.taken);
            record.Size = raw.size;
            piece.total += raw.size;
        }
    });
    qsizetype taken = 0;
    for (const Piece& piece : done)
        taken += piece.taken;
    names.count(taken); // before any record can go
    for (const Piece& piece : done) {
        if (piece.failed)
            throw CommandFailure(QStringLiteral("Cannot read %1: %2")
                                     .arg(QDir::toNativeSeparators(file.fileName()), piece.failure));
        result.totalSize += piece.total;
        if (piece.missing >= 0) {
            result.damaged = true;
            result.records.resize(size_t(piece.missing));
            return;
        }
    }
}

} // namespace

DataFileLoad LoadDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandFailure(
            QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));

    DataFileLoad result;
    RawRecord raw;

    // A first pass counts the whole records, so the table is allocated once at its final size, and
    // marks where every piece of records begins, in the file and in the names' block.
    std::vector<PieceMark> marks;
    qsizetype count = 0;
    qsizetype nameUnits = 0; // at most a unit a byte, and the null after each
    BlockReader reader(file);
    while (!reader.atEnd()) {
        if (count % kPieceRecords == 0)
            marks.push_back({count, reader.position(), nameUnits});
        if (!readRecord(reader, raw)) {
            result.damaged = true;
            break;
        }
        // A record without a file name ends the records; what follows is not read, let alone made.
        if (raw.texts[3].isEmpty())
            break;
        ++count;
        nameUnits += raw.texts[3].size() + 1;
    }
    marks.push_back({count, reader.position(), nameUnits});
    if (!file.seek(0))
        throw CommandFailure(
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    reader.restart(); // the buffer is not allocated anew while the rooms below are mapped

    // Many records are read again and decoded piece by piece on several threads; the crew's
    // threads start before the rooms are mapped, as a thread's start waits for the mappings too.
    const size_t stretches = CanReadOpenFileAt() ? StretchesFor(size_t(count)) : 1;
    WorkCrew crew(int(stretches) - 1);
    // The rooms and the pieces' buffers are allocated before any room is mapped: an allocation
    // waits for the mappings under way in the same process.
    result.records.reserve(size_t(count));
    NameBlock names(nameUnits);
    const bool inPieces = stretches > 1;
    LentBuffers buffers(inPieces ? stretches : 0, inPieces ? PieceBufferBytes(marks) : 0);
    const FreshRoomMapper mapping(result.records.data(), size_t(count) * sizeof(CatalogueRecord));
    const FreshRoomMapper nameMapping(names.room(), size_t(names.roomSize()) * sizeof(char16_t));
    if (inPieces) {
        LoadPieces(file, marks, names, crew, buffers, result);
        return result;
    }
    InternedText bitRates;
    SharedText diskLabels;
    SharedText directories;
    for (qsizetype i = 0; i < count; ++i) {
        if (!readRecord(reader, raw)) {
            result.damaged = true; // the file was cut while it was read
            break;
        }
        result.records.push_back(CatalogueRecord{bitRates.get(raw.texts[0]), diskLabels.get(raw.texts[1]),
                                                 directories.get(raw.texts[2]), names.take(raw.texts[3]),
                                                 raw.size});
        result.totalSize += raw.size;
    }
    return result;
}

void AppendEncodedRecord(QByteArray& out, const CatalogueRecord& record)
{
    appendText(out, record.BitRate);
    appendText(out, record.DiskLabel);
    appendText(out, record.Directory);
    appendText(out, record.FileName);
    if (record.Size >= 0 && record.Size <= std::numeric_limits<qint32>::max()) {
        appendLittleEndian(out, quint64(record.Size), 4);
    } else {
        appendLittleEndian(out, kLargeSizeMarker, 4);
        appendLittleEndian(out, quint64(record.Size), 8);
    }
}

QByteArray EncodeRecord(const CatalogueRecord& record)
{
    QByteArray out;
    AppendEncodedRecord(out, record);
    return out;
}

CompanionNames CompanionNamesFor(const QString& listPath)
{
    // Qt hands out '/' on every platform; the native separator is accepted as well.
    const qsizetype slash =
        std::max(listPath.lastIndexOf(QLatin1Char('/')), listPath.lastIndexOf(QDir::separator()));
    // Less its last four characters: the extension with its dot, whatever its length.
    const QStringView name = QStringView(listPath).mid(slash + 1);
    const QString stem = name.first(UnitOffset(name, CharacterCount(name) - 4)).toString();
    return {stem + QStringLiteral("l.dat"), stem + QStringLiteral("s.dat")};
}
