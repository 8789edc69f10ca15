#pragma once

#include <cstdint>
#include <vector>

// The positions 0 .. keys.size()-1 ordered by their keys, ascending; equal keys keep their order.
// A radix sort: a million sizes take a few passes over them, not a million comparisons' worth.
std::vector<int> OrderByNumber(const std::vector<std::uint64_t>& keys);
