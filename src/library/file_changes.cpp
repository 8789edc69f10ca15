#include "library/file_changes.h"

#include "platform/failure.h"
#include "platform/system_codec.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>

#include <algorithm>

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
    Pool waitingLeaving;
    Pool waitingEntering;
    size_t i = 0;
    size_t j = 0;
    while (i < leaving.size() || j < entering.size()) {
        if (i < leaving.size() && j < entering.size() && SameRecord(leaving[i], entering[j])) {
            ++i;
            ++j;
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
    SortChanges(changes);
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

constexpr quint32 kFormat = 1;

// Sizes as they stand, -1 for none.
qint64 SizeField(const std::optional<std::int64_t>& size)
{
    return size ? qint64(*size) : -1;
}

std::optional<std::int64_t> SizeFrom(qint64 field)
{
    if (field < 0)
        return std::nullopt;
    return field;
}

} // namespace

// A change repeats the last directory and label when it can: changes in path order come a folder at
// a time, so a million of them are mostly names.
QByteArray EncodeChanges(const std::vector<FileChange>& changes)
{
    QByteArray raw;
    {
        QDataStream out(&raw, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << kFormat << quint64(changes.size());
        QString lastDirectory;
        QString lastLabel;
        bool first = true;
        for (const FileChange& change : changes) {
            quint8 flags = quint8(change.kind);
            const bool newDirectory = first || change.directory != lastDirectory;
            const bool newLabel = first || change.label != lastLabel;
            flags |= newDirectory ? 0x10 : 0;
            flags |= newLabel ? 0x20 : 0;
            out << flags;
            if (newDirectory)
                out << EncodeText(change.directory);
            if (newLabel)
                out << EncodeText(change.label);
            out << EncodeText(change.name) << SizeField(change.oldSize) << SizeField(change.newSize);
            lastDirectory = change.directory;
            lastLabel = change.label;
            first = false;
        }
    }
    return qCompress(raw, 1);
}

std::vector<FileChange> DecodeChanges(const QByteArray& bytes)
{
    const QByteArray raw = qUncompress(bytes);
    QDataStream in(raw);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 format = 0;
    quint64 count = 0;
    in >> format >> count;
    if (in.status() != QDataStream::Ok || format != kFormat)
        throw CommandFailure(QStringLiteral("The change journal holds an entry this program cannot read."));
    std::vector<FileChange> changes;
    QString directory;
    QString label;
    for (quint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint8 flags = 0;
        QByteArray text;
        in >> flags;
        if (flags & 0x10) {
            in >> text;
            directory = DecodeText(text.constData(), text.size());
        }
        if (flags & 0x20) {
            in >> text;
            label = DecodeText(text.constData(), text.size());
        }
        qint64 oldSize = -1;
        qint64 newSize = -1;
        in >> text >> oldSize >> newSize;
        const int kind = flags & 0x0F;
        if (kind > int(ChangeKind::Changed))
            break;
        changes.push_back({ChangeKind(kind), label, directory, DecodeText(text.constData(), text.size()),
                           SizeFrom(oldSize), SizeFrom(newSize)});
    }
    if (in.status() != QDataStream::Ok || changes.size() != count)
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
