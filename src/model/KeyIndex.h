#pragma once
// Text ids by usual-address key in one flat array of slots: the area table
// looks up every link it reads, millions on a hub's file, and a node per key
// with a pointer chase per look-up costs more than reading the link.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Squish {

class KeyIndex {
 public:
  // The id of Key (never 0, the key of no usual address): the one given
  // first for it, else Id, which it then keeps.
  std::uint32_t Insert(std::uint64_t key, std::uint32_t id);

 private:
  struct Slot {
    std::uint64_t key = 0;  // 0: empty
    std::uint32_t id = 0;
  };
  static std::size_t Hash(std::uint64_t key);
  void Grow();

  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
};

}  // namespace Squish
