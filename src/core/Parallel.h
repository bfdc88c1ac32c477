#pragma once
// Work on many items split over the cores, for the passes over every line
// of a hub's file that need nothing but the line.

#include <cstddef>
#include <functional>

namespace Parallel {

// How many shares Count items are worth splitting into: one per core, or
// one where there are fewer than Least items per core.
std::size_t SharesFor(std::size_t count, std::size_t least);

// Runs Work(begin, end, share) for each of Shares equal parts of the items
// 0..Count, each on its own thread, the last on this one, and returns when
// all are done. What a share throws is thrown here (the first share's
// first); a thread that cannot be had leaves its share to this thread.
void ForShares(
    std::size_t count, std::size_t shares,
    const std::function<void(std::size_t begin, std::size_t end, std::size_t share)>& work);

}  // namespace Parallel
