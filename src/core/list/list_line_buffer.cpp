#include "core/list/list_line_buffer.h"

#include "core/files/text_file_writer.h"
#include "core/memory/fresh_room.h"
#include "platform/failure.h"
#include "platform/system_codec.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool isAscii(char c)
{
    return uchar(c) < 0x80;
}

// Horspool's search over bytes, ASCII letters of either case alike.
class FoldedSearch {
public:
    explicit FoldedSearch(const QByteArray& needle) : needle_(needle.size(), Qt::Uninitialized)
    {
        const qsizetype n = needle.size();
        std::transform(needle.cbegin(), needle.cend(), needle_.begin(), foldAscii);
        skip_.fill(n);
        for (qsizetype i = 0; i + 1 < n; ++i) {
            const char c = needle_.at(i);
            skip_[uchar(c)] = n - 1 - i;
            if (c >= 'a' && c <= 'z')
                skip_[uchar(c - ('a' - 'A'))] = n - 1 - i;
        }
    }

    const char* find(const char* begin, const char* end) const
    {
        const qsizetype n = needle_.size();
        if (n == 0)
            return begin;
        const char* const wanted = needle_.constData();
        for (const char* at = begin; end - at >= n; at += skip_[uchar(at[n - 1])]) {
            if (foldAscii(at[n - 1]) != wanted[n - 1])
                continue;
            qsizetype i = 0;
            while (i + 1 < n && foldAscii(at[i]) == wanted[i])
                ++i;
            if (i + 1 == n)
                return at;
        }
        return end;
    }

private:
    QByteArray needle_;
    std::array<qsizetype, 256> skip_;
};

[[noreturn]] void fail(const char* what, const QFile& file)
{
    throw CommandFailure(
        QStringLiteral("Cannot %1 %2: %3")
            .arg(QLatin1String(what), QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

// Reads until `room` is full or the file ends; the bytes read.
qsizetype readInto(QFile& file, char* room, qsizetype size)
{
    qsizetype filled = 0;
    while (filled < size) {
        const qint64 got = file.read(room + filled, size - filled);
        if (got < 0)
            fail("read", file);
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

// The whole file followed by one spare byte, room for a line feed after a last line that lacks one.
QByteArray readWhole(QFile& file)
{
    QByteArray bytes(file.size() + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    {
        const FreshRoomMapper mapping(bytes.data(), size_t(bytes.size()));
        filled = readInto(file, bytes.data(), bytes.size());
    }
    while (filled == bytes.size()) { // the file grew while it was read
        bytes.resize(bytes.size() * 2);
        filled += readInto(file, bytes.data() + filled, bytes.size() - filled);
    }
    bytes.resize(filled + 1);
    return bytes;
}

size_t lineFeeds(const char* bytes, qsizetype size)
{
    size_t count = 0;
    const char* const end = bytes + size;
    while ((bytes = static_cast<const char*>(std::memchr(bytes, '\n', size_t(end - bytes))))) {
        ++count;
        ++bytes;
    }
    return count;
}

} // namespace

ListLineBuffer::ListLineBuffer(const QStringList& lines)
{
    for (const QString& line : lines)
        append(line);
}

ListLineBuffer ListLineBuffer::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("open", file);
    ListLineBuffer buffer;
    buffer.bytes_ = readWhole(file);
    QByteArray& bytes = buffer.bytes_;
    const qsizetype size = bytes.size() - 1; // less the spare byte
    buffer.starts_.reserve(lineFeeds(bytes.constData(), size) + 2);

    // Lines move down in place as the carriage returns before their line feeds drop out.
    char* const data = bytes.data();
    const char* in = data;
    const char* const end = data + size;
    char* out = data;
    while (in < end) {
        const char* feed = static_cast<const char*>(std::memchr(in, '\n', size_t(end - in)));
        const char* stop = feed ? feed : end;
        qsizetype length = stop - in;
        if (length > 0 && stop[-1] == '\r')
            --length;
        if (out != in)
            std::memmove(out, in, size_t(length));
        out += length;
        *out++ = '\n';
        buffer.starts_.push_back(out - data);
        in = feed ? feed + 1 : end;
    }
    bytes.resize(out - data);
    return buffer;
}

QByteArrayView ListLineBuffer::bytesOf(qsizetype index) const
{
    const qsizetype start = starts_[size_t(index)];
    return QByteArrayView(bytes_.constData() + start, starts_[size_t(index) + 1] - start - 1);
}

QString ListLineBuffer::line(qsizetype index) const
{
    const QByteArrayView bytes = bytesOf(index);
    return DecodeText(bytes.data(), bytes.size());
}

void ListLineBuffer::splice(qsizetype first, qsizetype last, const QString& text)
{
    // The lines `text` reads back as once written with CR LF after it: split at line feeds, the
    // carriage return before each dropped (at the end that is the one written, not the text's).
    const QByteArray encoded = EncodeText(text);
    QByteArray piece;
    piece.reserve(encoded.size() + 1);
    std::vector<qsizetype> ends; // of the new lines, from the start of the piece
    for (qsizetype from = 0;;) {
        const qsizetype feed = encoded.indexOf('\n', from);
        if (feed < 0) {
            piece.append(encoded.constData() + from, encoded.size() - from);
            piece.append('\n');
            ends.push_back(piece.size());
            break;
        }
        qsizetype length = feed - from;
        if (length > 0 && encoded.at(feed - 1) == '\r')
            --length;
        piece.append(encoded.constData() + from, length);
        piece.append('\n');
        ends.push_back(piece.size());
        from = feed + 1;
    }

    const qsizetype begin = starts_[size_t(first)];
    const qsizetype end = starts_[size_t(last)];
    if (begin == bytes_.size())
        bytes_.append(piece);
    else
        bytes_.replace(begin, end - begin, piece);
    const qsizetype shift = piece.size() - (end - begin);
    starts_.erase(starts_.begin() + first + 1, starts_.begin() + last + 1);
    for (qsizetype& at : ends)
        at += begin;
    starts_.insert(starts_.begin() + first + 1, ends.cbegin(), ends.cend());
    for (size_t i = size_t(first) + 1 + ends.size(); i < starts_.size(); ++i)
        starts_[i] += shift;
}

void ListLineBuffer::replace(qsizetype index, const QString& text)
{
    splice(index, index + 1, text);
}

void ListLineBuffer::append(const QString& text)
{
    // Most lines are ASCII without a line feed: their bytes go straight to the end.
    const qsizetype at = bytes_.size();
    bytes_.resize(at + text.size() + 1);
    char* out = bytes_.data() + at;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80 || unit == u'\n') {
            bytes_.resize(at);
            splice(count(), count(), text);
            return;
        }
        *out++ = char(unit);
    }
    *out = '\n';
    starts_.push_back(bytes_.size());
}

void ListLineBuffer::append(const ListLineBuffer& other)
{
    const qsizetype offset = bytes_.size();
    bytes_.append(other.bytes_);
    starts_.reserve(starts_.size() + other.starts_.size() - 1);
    for (size_t i = 1; i < other.starts_.size(); ++i)
        starts_.push_back(offset + other.starts_[i]);
}

void ListLineBuffer::insert(qsizetype index, const QString& text)
{
    splice(index, index, text);
}

void ListLineBuffer::remove(qsizetype index)
{
    const qsizetype begin = starts_[size_t(index)];
    const qsizetype length = starts_[size_t(index) + 1] - begin;
    bytes_.remove(begin, length);
    starts_.erase(starts_.begin() + index + 1);
    for (size_t i = size_t(index) + 1; i < starts_.size(); ++i)
        starts_[i] -= length;
}

qsizetype ListLineBuffer::lineAt(qsizetype offset) const
{
    return qsizetype(std::upper_bound(starts_.cbegin(), starts_.cend(), offset) - starts_.cbegin()) - 1;
}

bool ListLineBuffer::lineContains(qsizetype index, const QString& text) const
{
    return line(index).contains(text, Qt::CaseInsensitive);
}

qsizetype ListLineBuffer::findExact(const QString& text, qsizetype from) const
{
    const QByteArray wanted = EncodeText(text);
    for (qsizetype i = std::max<qsizetype>(from, 0); i < count(); ++i)
        if (bytesOf(i) == QByteArrayView(wanted))
            return i;
    return -1;
}

qsizetype ListLineBuffer::findLastAfter(const QString& previous, const QString& start) const
{
    const QByteArray before = EncodeText(previous);
    const QByteArray begin = EncodeText(start);
    // From the end: the summary a list writer puts there is among the last lines.
    for (qsizetype i = count() - 1; i > 0; --i)
        if (bytesOf(i).startsWith(begin) && bytesOf(i - 1) == QByteArrayView(before))
            return i;
    return -1;
}

qsizetype ListLineBuffer::findContaining(const QString& text, qsizetype from) const
{
    const bool asciiText =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80 && c != u'\n'; });
    if (!asciiText) {
        for (qsizetype i = from; i < count(); ++i) {
            if (lineContains(i, text))
                return i;
        }
        return -1;
    }

    // An ASCII text is looked for in the bytes of all lines at once. Only a line with other bytes can
    // hold it where the bytes do not show it (a character that folds to an ASCII letter) or seem to
    // hold it where it does not (the second byte of a double-byte code page's character), so only
    // such lines, up to the first found in the bytes, are read as text.
    const FoldedSearch search(text.toLatin1());
    const char* const bytes = bytes_.constData();
    const char* const end = bytes + bytes_.size();
    const auto lineHasOtherBytes = [&](qsizetype index) {
        return !std::all_of(bytes + starts_[size_t(index)], bytes + starts_[size_t(index) + 1], isAscii);
    };
    for (qsizetype line = from; line < count();) {
        const char* const found = search.find(bytes + starts_[size_t(line)], end);
        const qsizetype foundLine = found == end ? count() : lineAt(found - bytes);
        const char* const stop = bytes + starts_[size_t(foundLine)];
        for (const char* at = bytes + starts_[size_t(line)];;) {
            at = std::find_if_not(at, stop, isAscii);
            if (at == stop)
                break;
            const qsizetype other = lineAt(at - bytes);
            if (lineContains(other, text))
                return other;
            at = bytes + starts_[size_t(other) + 1];
        }
        if (foundLine == count())
            return -1;
        if (!lineHasOtherBytes(foundLine) || lineContains(foundLine, text))
            return foundLine;
        line = foundLine + 1;
    }
    return -1;
}

void ListLineBuffer::reserve(qsizetype lines, qsizetype bytes)
{
    starts_.reserve(starts_.size() + size_t(lines));
    bytes_.reserve(bytes_.size() + bytes + lines);
}

void ListLineBuffer::clear()
{
    bytes_ = QByteArray();
    starts_ = std::vector<qsizetype>{0}; // assigning a list would keep the capacity of every line
}

void ListLineBuffer::writeTo(TextFileWriter& file) const
{
    for (qsizetype i = 0; i < count(); ++i)
        file.writeEncodedLine(bytesOf(i));
}

QStringList ListLineBuffer::lines() const
{
    QStringList result;
    result.reserve(count());
    for (qsizetype i = 0; i < count(); ++i)
        result.append(line(i));
    return result;
}
