#pragma once

#include "core/memory/work_crew.h"

#include <atomic>
#include <cstddef>
#include <functional>

// Maps the pages of freshly allocated room on helper threads while its owner fills it. The system
// maps a page at its first write, one fault at a time, and on one thread the faults of a large
// buffer cost about as long as filling it; here they are taken ahead of the writer, in parallel,
// without touching what the room holds. Where the system cannot map pages ahead, the room's pages
// are mapped at their first write as usual. The room must outlive the mapper, whose end waits for
// its helpers.
class FreshRoomMapper {
public:
    FreshRoomMapper(void* room, std::size_t bytes);
    ~FreshRoomMapper();
    FreshRoomMapper(const FreshRoomMapper&) = delete;
    FreshRoomMapper& operator=(const FreshRoomMapper&) = delete;

private:
    unsigned char* room_;
    std::size_t bytes_;
    std::atomic<bool> stop_{false};
    std::function<void(std::size_t)> job_;
    WorkCrew crew_;
};
