#pragma once
// Work on many items split over the cores, for the passes over every line
// of a hub's file that need nothing but the line.

#include <cstddef>
#include <functional>
#include <future>
#include <system_error>
#include <type_traits>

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

// Starts Work on a thread of its own while this one goes on. The future
// gives its result (or throws what it threw), and its end waits for Work.
// Where no thread can be had, Work runs at the future's get().
template <class Work>
std::future<std::invoke_result_t<Work&>> Beside(Work work) {
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

}  // namespace Parallel
