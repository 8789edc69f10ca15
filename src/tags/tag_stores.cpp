/*
 * Gathers reads under a lock and writes them to the database in batches, one background store at a
 * time. They pile up in waiting_ until there are enough and the previous store has ended; finish()
 * writes the rest. The first failure stays in failure_, and no store starts after it.
 */
#include "tags/tag_stores.h"

#include <chrono>
#include <iterator>

namespace {

// Files read before they are stored: a transaction makes the database durable, which takes time.
constexpr size_t kStoreEvery = 4096;

} // namespace

TagStores::~TagStores()
{
    if (storing_.valid())
        storing_.wait();
}

void TagStores::collect()
{
    if (!storing_.valid())
        return;
    try {
        storing_.get();
    } catch (...) {
        if (!failure_)
            failure_ = std::current_exception();
    }
}

void TagStores::add(std::vector<ReadFields>& reads)
{
    std::lock_guard lock(mutex_);
    std::move(reads.begin(), reads.end(), std::back_inserter(waiting_));
    reads.clear();
    if (failure_ || waiting_.size() < kStoreEvery)
        return;
    if (storing_.valid() && storing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // Takes the ended store's exception before storing_ is assigned anew, which would lose it.
    collect();
    if (failure_)
        return;
    // The batch leaves waiting_ under the lock, so adding goes on while the store runs: 4000
    // waiting and 200 added go as one batch of 4200.
    storing_ = std::async(std::launch::async,
                          [this, batch = std::exchange(waiting_, {})] { StoreTagCache(db_, batch); });
}

bool TagStores::failed()
{
    std::lock_guard lock(mutex_);
    if (storing_.valid() && storing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        collect();
    return bool(failure_);
}

void TagStores::throwIfFailed()
{
    if (failed()) {
        // failed() has released the mutex, which is not recursive.
        std::lock_guard lock(mutex_);
        std::rethrow_exception(failure_);
    }
}

void TagStores::finish()
{
    std::lock_guard lock(mutex_);
    collect();
    if (!failure_ && !waiting_.empty()) {
        try {
            StoreTagCache(db_, std::exchange(waiting_, {}));
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    if (failure_)
        std::rethrow_exception(failure_);
}
