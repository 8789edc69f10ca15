#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

// A few buffers, made once by the caller and lent to the jobs of a batch in turn. Each job
// allocating its own would wait on the allocator while fresh room is being mapped, and a large
// block freed on a helper thread stays in that thread's arena after the batch.
class LentBuffers {
    struct Buffer {
        std::unique_ptr<char[]> data;
        std::size_t bytes = 0;
    };

public:
    // `count` buffers of `bytes` each to begin with.
    LentBuffers(std::size_t count, std::size_t bytes);
    LentBuffers(const LentBuffers&) = delete;
    LentBuffers& operator=(const LentBuffers&) = delete;

    // A buffer of at least `bytes` for as long as the lease lives: one lent is made larger on the
    // spot when it is too small, and a lease beyond the buffers made gets one more.
    class Lease {
    public:
        Lease(LentBuffers& from, std::size_t bytes);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        char* data() const { return buffer_.data.get(); }

    private:
        LentBuffers& from_;
        Buffer buffer_;
    };

private:
    std::mutex mutex_;
    std::vector<Buffer> free_;
};
