#include "LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace LargeBuffer {
namespace {

// The huge page of x86-64 and of arm64 with 4 KB pages; elsewhere the
// advice covers a range the kernel rounds to its own.
constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;

// Below two huge pages the advice would cover little or nothing.
constexpr std::size_t kWorthAsking = 2 * kHugePage;

void AdviseHugePages([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = (begin + size) & ~(kHugePage - 1);
  // Only advice: a system without huge pages refuses it and nothing changes.
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace

void Reserve(std::string& bytes, std::size_t capacity) {
  if (capacity <= bytes.capacity()) return;
  bytes.reserve(capacity);
  Advise(bytes.data(), bytes.capacity());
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
