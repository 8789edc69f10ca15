#include "core/memory/fresh_room.h"

#include "platform/page_mapping.h"

#include <algorithm>

namespace {

constexpr std::size_t kWorthThreads = 8u << 20; // below this, starting threads costs more than it saves
constexpr std::size_t kSlice = 2u << 20;        // one job

int helpersFor(std::size_t bytes)
{
    if (bytes < kWorthThreads)
        return 0;
    return int(MachineThreads()) - 1;
}

} // namespace

FreshRoomMapper::FreshRoomMapper(void* room, std::size_t bytes)
    : room_(static_cast<unsigned char*>(room)), bytes_(bytes), crew_(helpersFor(bytes))
{
    if (helpersFor(bytes) == 0)
        return;
    job_ = [this](std::size_t slice) {
        if (stop_.load(std::memory_order_relaxed))
            return;
        const std::size_t from = slice * kSlice;
        if (!MapPagesForWriting(room_ + from, std::min(kSlice, bytes_ - from)))
            stop_.store(true, std::memory_order_relaxed); // the system cannot: the writer maps them
    };
    crew_.start((bytes + kSlice - 1) / kSlice, job_);
}

FreshRoomMapper::~FreshRoomMapper()
{
    if (!job_)
        return;
    // What is not mapped by now the owner has written (and so mapped) already.
    stop_.store(true, std::memory_order_relaxed);
    crew_.finish();
}
