/*
 * Keeps a small journal that lets a save of several files be completed or undone after an
 * interruption. WriteCommitRecord lists each temporary file with its target and, if there is one,
 * the kept old file. FinishInterruptedCommit later reads that list, checks that it names only
 * files belonging to the list, and then either moves the remaining new files into place or removes
 * them. Which of the two happens depends on whether the record was read whole. The record itself
 * is deleted last.
 */
#include "core/files/commit_record.h"

#include "core/files/buffered_save_file.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/file_replacement.h"
#include "platform/system_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("marrowquill commit record 1");
const QByteArray kLastLine = QByteArrayLiteral("end");

// A line break inside a path would split its line in the record, so breaks are written as a
// backslash and a letter. The backslash itself is doubled so that Unescaped can tell the two
// apart: the three characters a, line feed, b become the four characters a\nb.
QByteArray Escaped(const QString& path)
{
    QByteArray out;
    for (const char c : EncodeText(path)) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// False for an escape the writer never makes.
bool Unescaped(QByteArrayView field, QString* path)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            bytes += field[i];
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            bytes += '\\';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        default:
            return false;
        }
    }
    *path = DecodeText(bytes.constData(), bytes.size());
    // An empty path is refused because an empty target marks a group whose target line has not
    // been read yet.
    return !path->isEmpty();
}

// The result of Read. When whole is false, the entries are those read before the parse stopped,
// and the last one may lack its target.
struct ReadRecord {
    std::vector<CommitEntry> entries; // what could be read, also of a torn record
    bool whole = false;
};

// A record of the few files of one list is a few kilobytes; one far larger is no record of ours.
constexpr qint64 kLargestRecord = 1 << 20;

// Throws when the file cannot be opened or is larger than 1 << 20 bytes. Bad content does not
// throw: the parse stops at the first line it cannot accept, keeps the entries before it and
// leaves whole false.
ReadRecord Read(const QString& recordPath)
{
    QFile file(recordPath);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandFailure(QStringLiteral("Cannot read %1: %2")
                                 .arg(QDir::toNativeSeparators(recordPath), file.errorString()));
    if (file.size() > kLargestRecord)
        throw CommitRefused(QStringLiteral("The unfinished save %1 is too large to be one of this program's; "
                                           "nothing was changed.")
                                .arg(QDir::toNativeSeparators(recordPath)));
    const QByteArray bytes = file.read(kLargestRecord);
    ReadRecord record;
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            break; // a last line cut short is no line
        lines.append(QByteArrayView(bytes).sliced(start, end - start));
        start = end + 1;
    }
    // Without the exact first line there are no entries, so FinishInterruptedCommit touches no
    // other file and just removes the record.
    if (lines.isEmpty() || lines.first() != kFirstLine)
        return record;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines[i];
        if (line == kLastLine) {
            // The end line must be the last complete line, and each group must have its target;
            // otherwise the record counts as torn.
            record.whole = i + 1 == lines.size() &&
                           std::all_of(record.entries.begin(), record.entries.end(),
                                       [](const CommitEntry& entry) { return !entry.target.isEmpty(); });
            return record;
        }
        // Only the first blank separates key and path, so a path may contain blanks itself: "new
        // /a b" gives the key "new" and the path "/a b".
        const qsizetype blank = line.indexOf(' ');
        QString path;
        if (blank < 0 || !Unescaped(line.sliced(blank + 1), &path))
            return record;
        // Lines come in the order new, target, then optionally old. A target is taken only by a
        // group without one, and an old file only by a group that has its target.
        const QByteArrayView key = line.first(blank);
        if (key == "new")
            record.entries.push_back({path, {}, {}});
        else if (key == "target" && !record.entries.empty() && record.entries.back().target.isEmpty())
            record.entries.back().target = path;
        else if (key == "old" && !record.entries.empty() && !record.entries.back().target.isEmpty())
            record.entries.back().kept = path;
        else
            return record;
    }
    return record;
}

// A file already gone counts as removed, so a cleanup cut short can be run again.
void Remove(const QString& path)
{
    if (!path.isEmpty() && StatPath(path).exists && !RemoveFile(path))
        throw CommandFailure(QStringLiteral("Cannot remove %1").arg(QDir::toNativeSeparators(path)));
}

// Throws CommitRefused for the first path of `record` that a save of `list` never names.
void CheckNamesOnlyOwnFiles(const QString& recordPath, const ReadRecord& record, const ListOwnFiles& list)
{
    // The targets this list may write are the yardstick: each target must be among them and appear
    // once, and each temporary or kept file must be named as one made for its own target.
    const QStringList targets = list.targets();
    const auto refuse = [&](const QString& path) {
        throw CommitRefused(
            QStringLiteral("The unfinished save %1 names %2, which is not a file of the list %3; "
                           "nothing was changed.")
                .arg(QDir::toNativeSeparators(recordPath), QDir::toNativeSeparators(path),
                     QDir::toNativeSeparators(list.listFile)));
    };
    std::set<QString> seen;
    for (const CommitEntry& entry : record.entries) {
        if (entry.target.isEmpty()) {
            // A torn record's last group: its new file must still be a temporary of one of the files.
            if (std::none_of(targets.begin(), targets.end(), [&](const QString& target) {
                    return IsTemporaryOf(entry.temporary, target, QLatin1StringView("new"));
                }))
                refuse(entry.temporary);
            continue;
        }
        if (!targets.contains(entry.target) || !seen.insert(entry.target).second)
            refuse(entry.target);
        if (!IsTemporaryOf(entry.temporary, entry.target, QLatin1StringView("new")))
            refuse(entry.temporary);
        if (!entry.kept.isEmpty() && !IsTemporaryOf(entry.kept, entry.target, QLatin1StringView("old")))
            refuse(entry.kept);
    }
}

} // namespace

QString CommitRecordPath(const QString& dataFilePath)
{
    return dataFilePath + QStringLiteral(".commit");
}

void WriteCommitRecord(const QString& recordPath, const std::vector<CommitEntry>& entries)
{
    // Written as a temporary file and moved into place, so the record does not appear under its
    // own name half written.
    BufferedSaveFile file(recordPath);
    file.write(kFirstLine + '\n');
    for (const CommitEntry& entry : entries) {
        file.write("new " + Escaped(entry.temporary) + '\n');
        file.write("target " + Escaped(entry.target) + '\n');
        if (!entry.kept.isEmpty())
            file.write("old " + Escaped(entry.kept) + '\n');
    }
    file.write(kLastLine + '\n');
    file.commit();
    // Syncing the folder puts the record's name on disk too, so a caller may rely on finding it
    // after a crash once this returns.
    if (!SyncFolder(QFileInfo(file.target()).absolutePath()))
        throw CommandFailure(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(recordPath)));
}

// Safe to repeat after being cut short itself. With two files to replace, if the first was moved
// before the interruption, its temporary file is missing, so only the second is moved; then the
// kept old files and the record go.
void FinishInterruptedCommit(const QString& recordPath, const ListOwnFiles& list)
{
    if (!StatPath(recordPath).exists)
        return;
    const ReadRecord record = Read(recordPath);
    // Comes before the first move or removal, so a refused record leaves the files as they were.
    CheckNamesOnlyOwnFiles(recordPath, record, list);
    if (record.whole) {
        // A temporary file no longer there was moved in before the commit was cut short.
        std::set<QString> folders;
        for (const CommitEntry& entry : record.entries) {
            if (StatPath(entry.temporary).isFile) {
                QString reason;
                if (!ReplaceFile(entry.temporary, entry.target, &reason))
                    throw CommandFailure(QStringLiteral("Cannot finish saving %1: %2")
                                             .arg(QDir::toNativeSeparators(entry.target), reason));
            }
            folders.insert(QFileInfo(entry.target).absolutePath());
        }
        // The moves reach the disk before the record that would repeat them goes.
        for (const QString& folder : folders)
            SyncFolder(folder);
    } else {
        // A torn record is undone: the new files are dropped and the targets are not touched.
        for (const CommitEntry& entry : record.entries)
            Remove(entry.temporary);
    }
    // The old copies go only after the new files have been moved in or dropped.
    for (const CommitEntry& entry : record.entries)
        Remove(entry.kept);
    // Must stay last: while the record exists, the next call can pick up whatever remains undone.
    Remove(recordPath);
}
