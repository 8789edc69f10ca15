#include "core/fresh_room.h"

#include "core/work_crew.h"

#include <algorithm>
#include <thread>

namespace {

constexpr std::size_t kPage = 4096;             // the smallest page of the systems we run on
constexpr std::size_t kWorthThreads = 8u << 20; // below this, starting threads costs more than it saves
constexpr std::size_t kSlice = 2u << 20;        // one job

} // namespace

void MapFreshRoom(void* room, std::size_t bytes)
{
    if (bytes < kWorthThreads)
        return;
    auto* const begin = static_cast<unsigned char*>(room);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (threads < 2)
        return;
    WorkCrew crew(int(threads) - 1);
    crew.run((bytes + kSlice - 1) / kSlice, [&](std::size_t slice) {
        const std::size_t from = slice * kSlice;
        const std::size_t to = std::min(bytes, from + kSlice);
        for (std::size_t at = from; at < to; at += kPage)
            begin[at] = 0;
    });
}
