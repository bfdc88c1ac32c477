#pragma once
// The bytes of an image's changed lines, kept in a few large blocks: an
// edit of every area of a hub allocates some blocks, not a string per line.
// A view given out stays valid until Clear; a line changed again is simply
// added again.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Squish {

class LineArena {
 public:
  // Keeps First followed by Second, and gives the view of the copy.
  std::string_view Add(std::string_view first, std::string_view second = {});
  void Clear();

 private:
  std::vector<std::string> m_blocks;  // never grown past their capacity: views stay valid
  std::size_t m_nextCapacity = kFirstBlock;

  static constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
  static constexpr std::size_t kLargestBlock = std::size_t{8} << 20;
};

}  // namespace Squish
