#include "model/KeyIndex.h"

#include <utility>

namespace Squish {

std::size_t KeyIndex::Hash(std::uint64_t key) {
  // Keys pack address numbers: mixed so that every bit moves the slot.
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key);
}

std::uint32_t KeyIndex::Insert(std::uint64_t key, std::uint32_t id) {
  // At most half full, so that probes stay short.
  if (2 * (m_used + 1) > m_slots.size()) Grow();
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
    Slot& slot = m_slots[at];
    if (slot.key == key) return slot.id;
    if (slot.key == 0) {
      slot = {key, id};
      ++m_used;
      return id;
    }
  }
}

void KeyIndex::Grow() {
  std::vector<Slot> old =
      std::exchange(m_slots, std::vector<Slot>(m_slots.empty() ? 64 : 2 * m_slots.size()));
  const std::size_t mask = m_slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == 0) continue;
    std::size_t at = Hash(slot.key) & mask;
    while (m_slots[at].key != 0) at = (at + 1) & mask;
    m_slots[at] = slot;
  }
}

}  // namespace Squish
