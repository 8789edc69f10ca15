#pragma once

#include "core/files/list_own_files.h"
#include "platform/file_lock.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

// One writer per list. Every command that writes a list holds its lock exclusively while it reads
// and writes; a command that only reads it holds the lock shared. The lock is a file of its own in
// Data beside the list's data file, so that two list text files of one base name, which share their
// data file, share it too. Only a holder of the exclusive lock finishes a commit cut short or
// removes what a dead writer left behind.

enum class ListUse { Read, Write };

// Where the lock of the list whose data file is `dataFile` lives.
QString ListLockPath(const QString& dataFile);

class ListLocks;

// One command's hold on a list's lock; the lock goes when the last hold of this program on that
// list is dropped.
class ListHold {
public:
    ListHold() = default;
    ~ListHold();
    ListHold(ListHold&& other) noexcept;
    ListHold& operator=(ListHold&& other) noexcept;
    ListHold(const ListHold&) = delete;
    ListHold& operator=(const ListHold&) = delete;

    bool held() const { return locks_ != nullptr; }

private:
    friend class ListLocks;
    ListHold(std::shared_ptr<ListLocks> locks, QString lockPath);
    void release();

    std::shared_ptr<ListLocks> locks_;
    QString lockPath_;
};

// What came of a try to hold a list.
struct ListHoldResult {
    enum class Outcome {
        Held,
        Busy,   // another program kept the list for the whole wait
        Failed, // the lock could not be taken, or a commit cut short not finished: `reason`
    };
    Outcome outcome = Outcome::Failed;
    ListHold hold;
    QString reason;
};

// The locks this program holds, one per list. A second hold of a list held already shares its lock
// (a command inside another, or the command line holding the list for its whole run); a write hold
// of a list held only for reading takes the lock exclusively from then on.
class ListLocks : public std::enable_shared_from_this<ListLocks> {
public:
    // How long a command waits for another program's hold before it gives up, and how often it
    // looks again meanwhile.
    std::chrono::milliseconds patience{5000};
    std::chrono::milliseconds pollInterval{20};

    // Holds the list of `files` for `use`. While another program holds it, `whileWaiting` is
    // called before every look (a window lets its events through there). Once the lock is
    // exclusive, a commit of the list cut short is finished and, where a writer died (its lock file
    // or its commit record is still there), the temporaries of the list that it left are removed; a reader
    // does the same when it finds the list free, and takes the lock exclusively, waiting, when it finds a
    // commit to finish while others read. A lock file that cannot be made where the list is read only (a disk
    // that cannot be written) lets a reader go on without it.
    ListHoldResult hold(const ListOwnFiles& files, ListUse use,
                        const std::function<void()>& whileWaiting = {});

    // Whether this program holds the list of `dataFile` at all, and exclusively; for tests.
    bool holds(const QString& dataFile) const;
    bool holdsExclusively(const QString& dataFile) const;

private:
    friend class ListHold;
    struct Entry {
        FileLock lock;
        FileLock::Mode mode = FileLock::Mode::Shared;
        int holds = 0;
    };
    // Takes `mode` on the entry's lock, waiting as hold() says; false with `outcome` set otherwise.
    bool lock(Entry& entry, FileLock::Mode mode, const std::function<void()>& whileWaiting,
              ListHoldResult& result);
    void release(const QString& lockPath);

    std::map<QString, Entry> entries_;
};

// Removes the temporaries that the writers of this program leave beside the list's files when they
// are killed: "<file>.new" and "<file>.old" followed by eight hexadecimal digits, and those of the
// commit record. Only for a holder of the exclusive lock, once no commit is left to finish.
void RemoveDeadTemporaries(const ListOwnFiles& files);
