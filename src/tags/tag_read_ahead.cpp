/*
 * Reads the tags of records while more are still being added. add gathers records into chunks and
 * queues the full ones, a loader thread opens the database and loads the cache, and the workers
 * look at the queued files and pass what they read to the stores. One mutex guards the queue, the
 * flags and the workers' counts. finish belongs after the last add: it joins the threads and hands
 * over database, cache and results.
 */
#include "tags/tag_read_ahead.h"

#include "core/memory/work_crew.h"
#include "library/list_schema.h"
#include "platform/background_thread.h"

#include <algorithm>
#include <iterator>

TagReadAhead::TagReadAhead(QString databasePath, size_t chunk)
    : path_(std::move(databasePath)), chunk_(std::max<size_t>(1, chunk))
{
    loader_ = std::thread([this] { load(); });
    // The scan's own threads mostly wait on the system: the read-ahead takes every core.
    const unsigned threads = MachineThreads(kEveryThread);
    for (unsigned i = 0; i < threads; ++i)
        workers_.emplace_back([this] { work(); });
}

TagReadAhead::~TagReadAhead()
{
    stop();
    if (stores_) {
        try {
            stores_->finish();
        } catch (...) {
            // Gone with the read-ahead: the pass that would have told it never came.
        }
    }
}

void TagReadAhead::add(const CatalogueRecord& record)
{
    if (!filling_) {
        filling_ = std::make_unique<Chunk>();
        filling_->first = added_;
        filling_->directories.reserve(chunk_);
        filling_->names.reserve(chunk_);
    }
    filling_->directories.push_back(record.Directory);
    filling_->names.push_back(record.FileName);
    ++added_;
    if (filling_->names.size() == chunk_)
        queueFilling();
}

void TagReadAhead::queueFilling()
{
    // Sized before the chunk is shared, because the workers write the results by index.
    filling_->looked.resize(filling_->names.size());
    std::lock_guard lock(mutex_);
    if (failure_ || stopping_) {
        filling_.reset(); // nothing will be read: finish throws, or was called
        return;
    }
    // The queue holds a plain pointer; chunks_ owns the chunk, whose address stays the same as
    // chunks_ grows.
    waiting_.push_back(filling_.get());
    chunks_.push_back(std::move(filling_));
    wake_.notify_one();
}

void TagReadAhead::load()
{
    std::unique_ptr<ListDatabase> db;
    TagCache cache;
    std::exception_ptr failure;
    try {
        db = OpenListDatabase(path_, ListDatabase::Open::CreateWhenMissing);
        cache = TagCache::Load(*db);
    } catch (...) {
        failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    db_ = std::move(db);
    if (db_)
        stores_.emplace(*db_);
    cache_ = std::move(cache);
    failure_ = failure;
    // From here until finish the cache does not change, so the workers read it without the lock.
    ready_ = true;
    wake_.notify_all();
    done_.notify_all();
}

void TagReadAhead::work()
{
    // The scan is what the user waits on: the read-ahead has the time its threads leave.
    YieldToOtherThreads();
    std::vector<ReadFields> reads;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (ready_ && (failure_ || !waiting_.empty())); });
        // The order of the tests matters: stores_ is empty before loading ends and after a failed
        // opening.
        if (stopping_ || failure_ || stores_->failed())
            return;
        Chunk& chunk = *waiting_.front();
        waiting_.pop_front();
        ++busy_;
        lock.unlock();
        for (size_t i = 0; i < chunk.names.size(); ++i) {
            std::optional<CachedFields> read;
            chunk.looked[i] = LookAtFile(cache_, chunk.directories[i], chunk.names[i], read);
            if (read)
                reads.push_back({chunk.directories[i], chunk.names[i], std::move(*read)});
        }
        // Counted before add gets the vector, whose size is not relied on afterwards.
        const qint64 count = qint64(reads.size());
        stores_->add(reads);
        lock.lock();
        read_ += count;
        --busy_;
        done_.notify_all();
    }
}

void TagReadAhead::waitForHandedOut()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock,
               [&] { return ready_ && (failure_ || stores_->failed() || (waiting_.empty() && busy_ == 0)); });
}

// Workers finish the chunk in hand, and a running load is waited for. A second call, as from the
// destructor after finish, finds nothing left to join.
void TagReadAhead::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (loader_.joinable())
        loader_.join();
    for (std::thread& worker : workers_) {
        if (worker.joinable())
            worker.join();
    }
}

TagReadAhead::Handover TagReadAhead::finish()
{
    stop();
    if (failure_)
        std::rethrow_exception(failure_);
    // The stores work on the database, so they are finished and destroyed before it is moved out.
    stores_->finish();
    stores_.reset();
    Handover handover;
    handover.db = std::move(db_);
    handover.cache = std::move(cache_);
    handover.read = read_;
    // Files not reached keep looked == false: with chunks of 4 and 10 records, the last two were
    // never queued and are left to the caller.
    handover.looked.resize(added_);
    for (const std::unique_ptr<Chunk>& chunk : chunks_)
        std::copy(chunk->looked.begin(), chunk->looked.end(),
                  handover.looked.begin() + qsizetype(chunk->first));
    chunks_.clear();
    return handover;
}
