/*
 * Splits a range into blocks and runs them on threads, keeping each block's exception in its own
 * slot until every thread is joined.
 */
#include "Parallel.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace Parallel {
namespace {

constexpr std::size_t kMostShares = 8;

}  // namespace

std::size_t SharesFor(std::size_t count, std::size_t least) {
  // The system may report 0 cores when it cannot tell; the clamp makes that 1.
  const std::size_t cores =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostShares);
  return std::clamp<std::size_t>(count / std::max<std::size_t>(least, 1), 1, cores);
}

void ForShares(std::size_t count, std::size_t shares,
               const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
  shares = std::max<std::size_t>(shares, 1);
  // Rounded up: 5 items in 4 shares give blocks of 2, so the ranges are 0 to 2, 2 to 4, 4 to 5 and
  // an empty 5 to 5.
  const std::size_t size = (count + shares - 1) / shares;
  std::vector<std::exception_ptr> failures(shares);
  auto run = [&](std::size_t share) {
    const std::size_t begin = std::min(share * size, count);
    try {
      work(begin, std::min(begin + size, count), share);
    } catch (...) {
      // An exception that left a thread's function would end the program.
      failures[share] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t share = 0; share + 1 < shares; ++share) {
    try {
      threads.emplace_back(run, share);
    } catch (const std::system_error&) {
      run(share);
    }
  }
  run(shares - 1);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace Parallel
