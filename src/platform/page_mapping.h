#pragma once

#include <cstddef>

// Maps the pages of [room, room + bytes) for writing without changing what they hold, as the
// first write to each would; another thread may be writing the room meanwhile. False where the
// system cannot (before Linux 5.14, on other systems): the pages are then mapped at their first write.
bool MapPagesForWriting(void* room, std::size_t bytes);
