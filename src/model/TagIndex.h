#pragma once
// Finds an area by its folded tag in one flat array of slots: a hub's file
// has a hundred thousand areas, and the table is made anew after every
// change of the file, so the index costs no allocation per area and frees
// in one step. The slots hold area numbers; the tags stay with the caller.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Squish {

class TagIndex {
 public:
  // Empty, with room for Count tags.
  void Reset(std::size_t count);

  // The first area indexed under Tag; Area itself when Tag is new. TagOf(n)
  // gives the tag of an area indexed before; Hash is TagIndex::Hash(Tag).
  template <typename TagOf>
  std::uint32_t Insert(std::uint32_t area, std::string_view tag, std::uint64_t hash, TagOf tagOf);

  template <typename TagOf>
  std::optional<std::uint32_t> Find(std::string_view tag, std::uint64_t hash, TagOf tagOf) const;

  static std::uint64_t Hash(std::string_view tag);

 private:
  struct Slot {
    std::uint32_t area = kEmpty;
    std::uint32_t check = 0;  // the hash's high half: most misses need no tag
  };
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  // Where the probe for Hash starts, and the slot after At.
  std::size_t Start(std::uint64_t hash) const { return hash & (m_slots.size() - 1); }
  std::size_t Next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }

  std::vector<Slot> m_slots;
};

template <typename TagOf>
std::uint32_t TagIndex::Insert(std::uint32_t area, std::string_view tag, std::uint64_t hash,
                               TagOf tagOf) {
  const auto check = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = Start(hash);; at = Next(at)) {
    Slot& slot = m_slots[at];
    if (slot.area == kEmpty) {
      slot = {area, check};
      return area;
    }
    if (slot.check == check && tagOf(slot.area) == tag) return slot.area;
  }
}

template <typename TagOf>
std::optional<std::uint32_t> TagIndex::Find(std::string_view tag, std::uint64_t hash,
                                            TagOf tagOf) const {
  if (m_slots.empty()) return std::nullopt;
  const auto check = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = Start(hash);; at = Next(at)) {
    const Slot& slot = m_slots[at];
    if (slot.area == kEmpty) return std::nullopt;
    if (slot.check == check && tagOf(slot.area) == tag) return slot.area;
  }
}

}  // namespace Squish
