#include "library/file_changes.h"

#include "platform/failure.h"
#include "platform/system_codec.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

QString PathKey(const CatalogueRecord& record)
{
    return record.Directory + QChar(u'\0') + record.FileName;
}

// A file is the same when its path and size are: a label that an update stamps anew is no change
// of the file.
bool SameRecord(const CatalogueRecord& a, const CatalogueRecord& b)
{
    return a.Size == b.Size && a.FileName == b.FileName && a.Directory == b.Directory;
}

// Records waiting for their partner, by path; a path may stand several times (a disk added twice).
class Pool {
public:
    // Takes out a record equal to `record` and gives true, or keeps `record` and gives false.
    bool matchOrKeep(const CatalogueRecord& record, Pool& keepIn)
    {
        const QString key = PathKey(record);
        auto found = byPath_.find(key);
        while (found != byPath_.end() && found.key() == key) {
            if (SameRecord(records_[found.value()], record)) {
                taken_[found.value()] = true;
                byPath_.erase(found);
                return true;
            }
            ++found;
        }
        keepIn.keep(key, record);
        return false;
    }
    void keep(const QString& key, const CatalogueRecord& record)
    {
        byPath_.insert(key, records_.size());
        records_.push_back(record);
        taken_.push_back(false);
    }
    std::vector<CatalogueRecord> left() const
    {
        std::vector<CatalogueRecord> records;
        for (size_t i = 0; i < records_.size(); ++i)
            if (!taken_[i])
                records.push_back(records_[i]);
        return records;
    }

private:
    QMultiHash<QString, size_t> byPath_;
    std::vector<CatalogueRecord> records_;
    std::vector<bool> taken_;
};

} // namespace

std::vector<FileChange> CompareRecords(std::span<const CatalogueRecord> leaving,
                                       std::span<const CatalogueRecord> entering)
{
    // A new list over none, or a delete: nothing to match.
    if (leaving.empty() || entering.empty()) {
        std::vector<FileChange> changes;
        changes.reserve(leaving.size() + entering.size());
        for (const CatalogueRecord& record : leaving)
            changes.push_back({ChangeKind::Removed, record.DiskLabel, record.Directory, record.FileName,
                               record.Size, std::nullopt});
        for (const CatalogueRecord& record : entering)
            changes.push_back({ChangeKind::Added, record.DiskLabel, record.Directory, record.FileName,
                               std::nullopt, record.Size});
        return changes;
    }
    Pool waitingLeaving;
    Pool waitingEntering;
    size_t i = 0;
    size_t j = 0;
    // A file new or gone in the middle shifts the two sides by one: a short look ahead finds them in
    // step again, so that only the differences go through the pools.
    constexpr size_t kLookAhead = 4;
    const auto inStepAfter = [&](size_t skipLeaving, size_t skipEntering) {
        return i + skipLeaving < leaving.size() && j + skipEntering < entering.size() &&
               SameRecord(leaving[i + skipLeaving], entering[j + skipEntering]);
    };
    while (i < leaving.size() || j < entering.size()) {
        if (inStepAfter(0, 0)) {
            ++i;
            ++j;
            continue;
        }
        size_t skipLeaving = 0;
        size_t skipEntering = 0;
        for (size_t k = 1; k <= kLookAhead && !skipLeaving && !skipEntering; ++k) {
            if (inStepAfter(0, k))
                skipEntering = k;
            else if (inStepAfter(k, 0))
                skipLeaving = k;
        }
        if (skipLeaving || skipEntering) {
            for (; skipLeaving > 0; --skipLeaving)
                waitingEntering.matchOrKeep(leaving[i++], waitingLeaving);
            for (; skipEntering > 0; --skipEntering)
                waitingLeaving.matchOrKeep(entering[j++], waitingEntering);
            continue;
        }
        if (i < leaving.size())
            waitingEntering.matchOrKeep(leaving[i++], waitingLeaving);
        if (j < entering.size())
            waitingLeaving.matchOrKeep(entering[j++], waitingEntering);
    }

    std::vector<FileChange> changes;
    QMultiHash<QString, size_t> removedByPath;
    for (const CatalogueRecord& record : waitingLeaving.left()) {
        removedByPath.insert(PathKey(record), changes.size());
        changes.push_back({ChangeKind::Removed, record.DiskLabel, record.Directory, record.FileName,
                           record.Size, std::nullopt});
    }
    for (const CatalogueRecord& record : waitingEntering.left()) {
        // A path that left with another size and came back is one changed file.
        auto found = removedByPath.find(PathKey(record));
        if (found != removedByPath.end()) {
            FileChange& change = changes[found.value()];
            change.kind = ChangeKind::Changed;
            change.label = record.DiskLabel;
            change.newSize = record.Size;
            removedByPath.erase(found);
            continue;
        }
        changes.push_back({ChangeKind::Added, record.DiskLabel, record.Directory, record.FileName,
                           std::nullopt, record.Size});
    }
    return changes;
}

void SortChanges(std::vector<FileChange>& changes)
{
    std::stable_sort(changes.begin(), changes.end(), [](const FileChange& a, const FileChange& b) {
        if (const int c = QString::compare(a.directory, b.directory); c != 0)
            return c < 0;
        if (const int c = QString::compare(a.name, b.name); c != 0)
            return c < 0;
        if (const int c = QString::compare(a.label, b.label); c != 0)
            return c < 0;
        return int(a.kind) < int(b.kind);
    });
}

namespace {

// The journal's form: "MQJ1", the count, then per change a flags byte (kind; 0x10 a new directory
// follows, 0x20 a new label), those texts, the name, and the two sizes plus one (0: none); numbers
// as base-128 varints, texts as their length and the system's bytes. Compressed whole.
constexpr char kMagic[] = "MQJ1";

void AppendNumber(QByteArray& out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char(0x80 | (value & 0x7F)));
        value >>= 7;
    }
    out.append(char(value));
}

void AppendText(QByteArray& out, QByteArray& scratch, const QString& text)
{
    scratch.clear();
    AppendEncodedText(text, scratch);
    AppendNumber(out, quint64(scratch.size()));
    out.append(scratch);
}

quint64 SizeField(const std::optional<std::int64_t>& size)
{
    return size ? quint64(*size) + 1 : 0;
}

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    quint64 number()
    {
        quint64 value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size())
                break;
            const auto byte = quint8(bytes_[at_++]);
            value |= quint64(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        ok_ = false;
        return 0;
    }
    quint8 byte()
    {
        if (at_ >= bytes_.size()) {
            ok_ = false;
            return 0;
        }
        return quint8(bytes_[at_++]);
    }
    QString text()
    {
        const quint64 size = number();
        if (!ok_ || size > quint64(bytes_.size() - at_)) {
            ok_ = false;
            return {};
        }
        const QString text = DecodeText(bytes_.constData() + at_, qsizetype(size));
        at_ += qsizetype(size);
        return text;
    }
    std::optional<std::int64_t> size()
    {
        const quint64 field = number();
        if (field == 0)
            return std::nullopt;
        return std::int64_t(field - 1);
    }
    bool startsWith(const char* magic)
    {
        const qsizetype length = qsizetype(std::strlen(magic));
        if (!bytes_.startsWith(magic))
            return false;
        at_ = length;
        return true;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

} // namespace

// A change repeats the last directory and label when it can: the changes of a scan come a folder at
// a time, so a million of them are mostly names.
QByteArray EncodeChanges(const std::vector<FileChange>& changes)
{
    QByteArray raw(kMagic);
    raw.reserve(qsizetype(changes.size()) * 32 + 16);
    AppendNumber(raw, changes.size());
    QByteArray scratch;
    const QString* lastDirectory = nullptr;
    const QString* lastLabel = nullptr;
    for (const FileChange& change : changes) {
        const bool newDirectory = !lastDirectory || change.directory != *lastDirectory;
        const bool newLabel = !lastLabel || change.label != *lastLabel;
        raw.append(char(quint8(change.kind) | (newDirectory ? 0x10 : 0) | (newLabel ? 0x20 : 0)));
        if (newDirectory)
            AppendText(raw, scratch, change.directory);
        if (newLabel)
            AppendText(raw, scratch, change.label);
        AppendText(raw, scratch, change.name);
        AppendNumber(raw, SizeField(change.oldSize));
        AppendNumber(raw, SizeField(change.newSize));
        lastDirectory = &change.directory;
        lastLabel = &change.label;
    }
    return qCompress(raw, 1);
}

std::vector<FileChange> DecodeChanges(const QByteArray& bytes)
{
    // The first four bytes claim the size unpacked; a damaged claim must not ask for gigabytes.
    const quint32 claimed = bytes.size() < 4 ? 0 : qFromBigEndian<quint32>(bytes.constData());
    const QByteArray raw = claimed <= quint64(bytes.size()) * 1100 ? qUncompress(bytes) : QByteArray();
    Reader in(raw);
    if (!in.startsWith(kMagic))
        throw CommandFailure(QStringLiteral("The change journal holds an entry this program cannot read."));
    const quint64 count = in.number();
    std::vector<FileChange> changes;
    QString directory;
    QString label;
    for (quint64 i = 0; i < count && in.ok(); ++i) {
        const quint8 flags = in.byte();
        if (flags & 0x10)
            directory = in.text();
        if (flags & 0x20)
            label = in.text();
        const QString name = in.text();
        const auto oldSize = in.size();
        const auto newSize = in.size();
        const int kind = flags & 0x0F;
        if (!in.ok() || kind > int(ChangeKind::Changed))
            break;
        changes.push_back({ChangeKind(kind), label, directory, name, oldSize, newSize});
    }
    if (!in.ok() || changes.size() != count)
        throw CommandFailure(QStringLiteral("The change journal holds a damaged entry."));
    return changes;
}

QString ChangeKindText(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Added:
        return QStringLiteral("added");
    case ChangeKind::Removed:
        return QStringLiteral("removed");
    case ChangeKind::Changed:
        break;
    }
    return QStringLiteral("changed");
}
