#include "LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace LargeBuffer {
namespace {

// The huge page of x86-64 and of arm64 with 4 KB pages; elsewhere the
// advice covers a range the kernel rounds to its own.
constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;

// Below one huge page the advice would cover little or nothing.
constexpr std::size_t kWorthAsking = kHugePage;

// What malloc puts in front of and behind a block it maps on its own.
constexpr std::size_t kMallocOverhead = 24;

void AdviseHugePages([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // A block that starts right past a boundary (RoomFor) takes the
  // page it starts in whole; any other only the pages wholly inside it, the
  // pages it shares with other memory staying as they are. A page the
  // buffer would fill less than half stays out: a huge page is taken whole.
  const bool atBoundary = (begin & (kHugePage - 1)) < kMallocOverhead;
  const std::uintptr_t from =
      atBoundary ? begin & ~(kHugePage - 1) : (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = (begin + size + (atBoundary ? kHugePage / 2 : 0)) & ~(kHugePage - 1);
  if (to <= from) return;
  // Only advice: a system without huge pages refuses it and nothing changes.
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  // malloc wrote its header into the first page before the advice, which
  // made that page a small one and with it every page of its huge page. It
  // is made a huge page now, while little of it is written (its content
  // stays as it is): a request of Linux 6.1, which an older kernel refuses.
  constexpr int kCollapse = 25;  // MADV_COLLAPSE
  if (atBoundary) ::madvise(reinterpret_cast<void*>(from), kHugePage, kCollapse);
#endif
}

}  // namespace

// glibc maps a large block on its own, and Linux places a mapping of whole
// huge pages on a huge-page boundary: the block then starts a few bytes past
// the boundary and ends a few before the last page's end, and every page of
// it can be a huge one. Where either does otherwise, the room is only
// somewhat larger than asked, never in use unless written.
std::size_t RoomFor(std::size_t bytes) {
  if (bytes < kWorthAsking) return bytes;
  return (bytes + kMallocOverhead + kHugePage - 1) / kHugePage * kHugePage - kMallocOverhead;
}

void Reserve(std::string& bytes, std::size_t capacity) {
  if (capacity <= bytes.capacity()) return;
  // The string takes one byte more than its capacity, for its end mark.
  bytes.reserve(RoomFor(capacity + 1) - 1);
  Advise(bytes.data(), capacity + 1);
}

void Advise(char* data, std::size_t size) {
  if (size >= kWorthAsking) AdviseHugePages(data, size);
}

void Populate([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) {
#ifdef __linux__
  // The request of Linux 5.14; an older kernel refuses it and the pages
  // come one fault at a time as before.
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t to = (begin + size) & ~(page - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, kPopulateWrite);
#endif
}

}  // namespace LargeBuffer
