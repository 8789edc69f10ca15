#pragma once

#include "core/list/catalogue_record.h"
#include "library/list_database.h"
#include "library/tag_cache.h"
#include "tags/file_look.h"
#include "tags/tag_stores.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Reads the tags of the files a scan finds while the scan goes on, on threads of its own: a scan
// mostly waits on the system for its folders, and the tag pass after it is left the files the
// read-ahead did not come to. It opens the list's database and loads its cache on a thread of its
// own, and stores what it reads as it goes, as the pass does, so that nothing read is lost to a
// stop or a failed scan.
class TagReadAhead {
public:
    // `chunk`: the files a thread takes at once, few so that a stop is not kept waiting; a chunk is
    // handed out once the scan has added it whole.
    explicit TagReadAhead(QString databasePath, size_t chunk = 64);
    // Stops and stores what was read; a failure is dropped with the read-ahead.
    ~TagReadAhead();
    TagReadAhead(const TagReadAhead&) = delete;
    TagReadAhead& operator=(const TagReadAhead&) = delete;

    // The scan's next record, on the scan's thread, in the order of the list's records.
    void add(const CatalogueRecord& record);

    struct Handover {
        std::unique_ptr<ListDatabase> db;
        TagCache cache;                 // as loaded: without the entries read since
        std::vector<LookedFile> looked; // one a record added, in order
        qint64 read = 0;                // files read, all stored
    };
    // Stops once the files in hand are done, stores what was read and hands over the database and
    // what became of each file. Call once. Throws CommandFailure: the database's or a store's.
    Handover finish();
    // Waits until every chunk handed out is done (or the database failed): for tests.
    void waitForHandedOut();

private:
    struct Chunk {
        size_t first = 0; // the number of its first record
        std::vector<QString> directories;
        std::vector<QString> names;
        std::vector<LookedFile> looked;
    };

    void queueFilling();
    void load();
    void work();
    void stop();

    const QString path_;
    const size_t chunk_;
    std::unique_ptr<ListDatabase> db_;
    std::optional<TagStores> stores_; // of db_, from the load on
    TagCache cache_;
    std::unique_ptr<Chunk> filling_;             // the scan's thread alone fills it
    std::vector<std::unique_ptr<Chunk>> chunks_; // every chunk handed out, in order
    std::deque<Chunk*> waiting_;
    qint64 read_ = 0;
    size_t added_ = 0;
    size_t busy_ = 0;       // chunks taken and not yet done
    bool ready_ = false;    // the cache is loaded
    bool stopping_ = false; // take no more chunks
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::thread loader_;
    std::vector<std::thread> workers_;
};
