#pragma once

#include "library/list_database.h"
#include "library/tag_cache.h"

#include <exception>
#include <future>
#include <mutex>
#include <vector>

// What a tag pass reads, stored as it comes in, on a thread of its own and one store at a time:
// what is read while a store runs waits for the next, so that a slow disk makes fewer and larger
// stores, never a slower pass. Any thread may add. A store's failure stops the storing; it is told
// by failed() and thrown by throwIfFailed() and finish().
class TagStores {
public:
    explicit TagStores(ListDatabase& db) : db_(db) {}
    // Waits for the store that runs; what is not stored yet, and a failure, are dropped.
    ~TagStores();
    TagStores(const TagStores&) = delete;
    TagStores& operator=(const TagStores&) = delete;

    // Takes `reads` (left empty) and starts a store when enough wait and none runs.
    void add(std::vector<ReadFields>& reads);
    bool failed();
    void throwIfFailed();
    // Stores what waits, on the calling thread, once the running store is done. Throws a store's
    // CommandFailure.
    void finish();

private:
    // With the lock held: takes in the running store's end, and its failure.
    void collect();

    ListDatabase& db_;
    std::mutex mutex_;
    std::vector<ReadFields> waiting_;
    std::future<void> storing_;
    std::exception_ptr failure_;
};
