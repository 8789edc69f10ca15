#include "core/files/list_lock.h"

#include "core/files/commit_record.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"
#include "platform/system_codec.h"

#include <QDir>
#include <QFileInfo>

#include <string_view>
#include <thread>
#include <vector>

QString ListLockPath(const QString& dataFile)
{
    return dataFile + QStringLiteral(".lock");
}

ListHold::ListHold(std::shared_ptr<ListLocks> locks, QString lockPath)
    : locks_(std::move(locks)), lockPath_(std::move(lockPath))
{
}

ListHold::~ListHold()
{
    release();
}

ListHold::ListHold(ListHold&& other) noexcept
    : locks_(std::move(other.locks_)), lockPath_(std::move(other.lockPath_))
{
}

ListHold& ListHold::operator=(ListHold&& other) noexcept
{
    if (this != &other) {
        release();
        locks_ = std::move(other.locks_);
        lockPath_ = std::move(other.lockPath_);
    }
    return *this;
}

void ListHold::release()
{
    if (locks_)
        locks_->release(lockPath_);
    locks_.reset();
}

bool ListLocks::lock(Entry& entry, FileLock::Mode mode, const std::function<void()>& whileWaiting,
                     ListHoldResult& result)
{
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        switch (entry.lock.tryLock(mode, &result.reason)) {
        case FileLock::Result::Locked:
            entry.mode = mode;
            return true;
        case FileLock::Result::Failed:
            result.outcome = ListHoldResult::Outcome::Failed;
            return false;
        case FileLock::Result::Busy:
            break;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            result.outcome = ListHoldResult::Outcome::Busy;
            return false;
        }
        if (whileWaiting)
            whileWaiting();
        std::this_thread::sleep_for(pollInterval);
    }
}

ListHoldResult ListLocks::hold(const ListOwnFiles& files, ListUse use,
                               const std::function<void()>& whileWaiting)
{
    ListHoldResult result;
    const QString lockPath = ListLockPath(files.dataFile);
    const bool first = entries_.find(lockPath) == entries_.end();
    Entry& entry = entries_[lockPath];
    // Until the hold is made, a failure leaves the entry as it found it.
    const auto undo = [&] {
        if (first)
            entries_.erase(lockPath);
    };
    if (first) {
        QString reason;
        if (!entry.lock.open(lockPath, &reason)) {
            // Where nothing can make a file, nothing can write the list either: a reader goes on.
            if (use == ListUse::Read && !StatPath(lockPath).exists) {
                undo();
                result.outcome = ListHoldResult::Outcome::Held;
                return result;
            }
            undo();
            result.reason =
                QStringLiteral("Cannot make %1: %2").arg(QDir::toNativeSeparators(lockPath), reason);
            return result;
        }
    }
    const QString record = CommitRecordPath(files.dataFile);
    // Only a holder of the exclusive lock: finishes a save cut short, removes a dead writer's files.
    // Those are looked for only where a writer died: it left its lock file, or a commit record.
    const auto seeToDeadWriter = [&] {
        try {
            const bool recorded = StatPath(record).exists;
            FinishInterruptedCommit(record, files);
            if (recorded || entry.lock.foundFile())
                RemoveDeadTemporaries(files);
            return true;
        } catch (const CommandFailure& failure) {
            undo();
            result.outcome = ListHoldResult::Outcome::Failed;
            result.reason = failure.message();
            return false;
        }
    };
    const bool wasExclusive = !first && entry.mode == FileLock::Mode::Exclusive;
    const bool exclusive = use == ListUse::Write;
    // A reader that finds the list free has it alone for a moment, to see to what a dead writer left.
    if (first && !exclusive) {
        QString ignored;
        if (entry.lock.tryLock(FileLock::Mode::Exclusive, &ignored) == FileLock::Result::Locked) {
            entry.mode = FileLock::Mode::Exclusive;
            if (!seeToDeadWriter())
                return result;
        }
    }
    if (first || (exclusive && entry.mode == FileLock::Mode::Shared)) {
        const FileLock::Mode mode = exclusive ? FileLock::Mode::Exclusive : FileLock::Mode::Shared;
        if (!lock(entry, mode, whileWaiting, result)) {
            undo();
            return result;
        }
    }
    // A reader may not finish a commit: a writer may be in the middle of it.
    if (entry.mode == FileLock::Mode::Shared && StatPath(record).exists &&
        !lock(entry, FileLock::Mode::Exclusive, whileWaiting, result)) {
        undo();
        return result;
    }
    // What a dead writer left is seen to once, when the lock becomes exclusive for a writer.
    if (entry.mode == FileLock::Mode::Exclusive && !wasExclusive && !seeToDeadWriter())
        return result;
    ++entry.holds;
    result.outcome = ListHoldResult::Outcome::Held;
    result.hold = ListHold(shared_from_this(), lockPath);
    return result;
}

void ListLocks::release(const QString& lockPath)
{
    const auto found = entries_.find(lockPath);
    if (found != entries_.end() && --found->second.holds <= 0)
        entries_.erase(found);
}

bool ListLocks::holds(const QString& dataFile) const
{
    return entries_.count(ListLockPath(dataFile)) > 0;
}

bool ListLocks::holdsExclusively(const QString& dataFile) const
{
    const auto found = entries_.find(ListLockPath(dataFile));
    return found != entries_.end() && found->second.mode == FileLock::Mode::Exclusive;
}

void RemoveDeadTemporaries(const ListOwnFiles& files)
{
    // Each file's folder is listed once, whatever the number of the list's files in it.
    QStringList targets = files.targets();
    targets.append(CommitRecordPath(FinalLinkTarget(files.dataFile)));
    std::map<QString, QStringList> byFolder;
    for (const QString& target : targets)
        byFolder[QFileInfo(target).absolutePath()].append(target);
    FolderListing listing;
    for (const auto& [folder, inFolder] : byFolder) {
        try {
            listing.read(folder, FolderListing::Files, false);
        } catch (const CommandFailure&) {
            continue; // a folder that cannot be listed has nothing of ours to remove
        }
        // The bytes of each target's name, so that the many other names are passed over unread.
        std::vector<QByteArray> names;
        for (const QString& target : inFolder)
            names.push_back(EncodeText(QFileInfo(target).fileName()));
        constexpr size_t kSuffix = 1 + 3 + 8; // ".new" or ".old" and eight digits
        for (const FolderListing::Entry& entry : listing.entries()) {
            const std::string_view name = listing.name(entry);
            for (size_t i = 0; i < names.size(); ++i) {
                const std::string_view target(names[i].constData(), size_t(names[i].size()));
                if (name.size() != target.size() + kSuffix || !name.starts_with(target))
                    continue;
                const QString path = QDir(folder).filePath(listing.nameText(entry));
                if (IsTemporaryOf(path, inFolder[qsizetype(i)], QLatin1StringView("new")) ||
                    IsTemporaryOf(path, inFolder[qsizetype(i)], QLatin1StringView("old"))) {
                    RemoveFile(path);
                    break;
                }
            }
        }
    }
}
