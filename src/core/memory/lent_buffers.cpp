/*
 * Moves buffers between a locked free list and the leases: a lease takes the buffer at the end of
 * the list and puts it back, grown or not, when it ends.
 */
#include "core/memory/lent_buffers.h"

LentBuffers::LentBuffers(std::size_t count, std::size_t bytes)
{
    for (std::size_t i = 0; i < count; ++i)
        free_.push_back({std::make_unique_for_overwrite<char[]>(bytes), bytes});
}

LentBuffers::Lease::Lease(LentBuffers& from, std::size_t bytes) : from_(from)
{
    {
        const std::lock_guard<std::mutex> lock(from.mutex_);
        if (!from.free_.empty()) {
            buffer_ = std::move(from.free_.back());
            from.free_.pop_back();
        }
    }
    // An empty free list leaves the buffer at 0 bytes, so this also makes a new one.
    if (buffer_.bytes < bytes) {
        buffer_.data.reset(); // the smaller one goes first, so that both are never held at once
        buffer_.data = std::make_unique_for_overwrite<char[]>(bytes);
        buffer_.bytes = bytes;
    }
}

LentBuffers::Lease::~Lease()
{
    const std::lock_guard<std::mutex> lock(from_.mutex_);
    from_.free_.push_back(std::move(buffer_));
}
