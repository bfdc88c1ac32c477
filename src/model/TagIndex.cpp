#include "model/TagIndex.h"

#include <bit>
#include <functional>

namespace Squish {

void TagIndex::Reset(std::size_t count) {
  // At most half full, so that probes stay short; never without an empty slot.
  m_slots.assign(std::bit_ceil(2 * count + 2), Slot{});
}

std::uint64_t TagIndex::Hash(std::string_view tag) {
  // The library's hash, mixed so that both halves vary with every byte.
  std::uint64_t h = std::hash<std::string_view>()(tag);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

}  // namespace Squish
