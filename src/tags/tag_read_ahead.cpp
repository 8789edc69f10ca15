#include "tags/tag_read_ahead.h"

#include "core/memory/work_crew.h"
#include "library/list_schema.h"
#include "platform/background_thread.h"

#include <algorithm>
#include <iterator>

namespace {

// Files read before they are stored, as in the pass.
constexpr size_t kStoreEvery = 4096;

} // namespace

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
    std::unique_lock lock(mutex_);
    if (!failure_ && !toStore_.empty())
        storeInHand(lock);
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
    filling_->looked.resize(filling_->names.size());
    std::lock_guard lock(mutex_);
    if (failure_ || stopping_) {
        filling_.reset(); // nothing will be read: finish throws, or was called
        return;
    }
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
    cache_ = std::move(cache);
    failure_ = failure;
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
        if (stopping_ || failure_)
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
        lock.lock();
        read_ += qint64(reads.size());
        std::move(reads.begin(), reads.end(), std::back_inserter(toStore_));
        reads.clear();
        if (toStore_.size() >= kStoreEvery && !storing_)
            storeInHand(lock);
        --busy_;
        done_.notify_all();
    }
}

void TagReadAhead::storeInHand(std::unique_lock<std::mutex>& lock)
{
    storing_ = true;
    const std::vector<ReadFields> batch = std::move(toStore_);
    toStore_.clear();
    lock.unlock();
    std::exception_ptr failed;
    try {
        StoreTagCache(*db_, batch);
    } catch (...) {
        failed = std::current_exception();
    }
    lock.lock();
    storing_ = false;
    if (failed && !failure_)
        failure_ = failed;
}

void TagReadAhead::waitForHandedOut()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return (ready_ && failure_) || (waiting_.empty() && busy_ == 0 && ready_); });
}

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
    std::unique_lock lock(mutex_);
    if (!failure_ && !toStore_.empty())
        storeInHand(lock);
    if (failure_)
        std::rethrow_exception(failure_);
    Handover handover;
    handover.db = std::move(db_);
    handover.cache = std::move(cache_);
    handover.read = read_;
    handover.looked.resize(added_);
    for (const std::unique_ptr<Chunk>& chunk : chunks_)
        std::copy(chunk->looked.begin(), chunk->looked.end(),
                  handover.looked.begin() + qsizetype(chunk->first));
    chunks_.clear();
    return handover;
}
