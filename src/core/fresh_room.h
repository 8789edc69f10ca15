#pragma once

#include <cstddef>

// Maps the pages of freshly allocated room that is about to be written in full, on several threads
// at once. The system maps a page at its first write, one fault at a time, and on one thread the
// faults of a large buffer cost about as long as filling it. Room that is already mapped is only
// written once a page; what the room holds before it is filled is unchanged in meaning (nothing).
void MapFreshRoom(void* room, std::size_t bytes);
