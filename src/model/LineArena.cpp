/*
 * Stores pairs of byte strings joined together in large blocks. A block without enough spare room
 * is left as it is and a new one started, since growing it would move bytes already viewed.
 */
#include "LineArena.h"

#include <algorithm>

#include "core/LargeBuffer.h"

namespace Squish {

std::string_view LineArena::Add(std::string_view first, std::string_view second) {
  const std::size_t size = first.size() + second.size();
  if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < size) {
    std::string block;
    LargeBuffer::Reserve(block, std::max(size, m_nextCapacity));
    // Doubles from 64 KiB up to 8 MiB.
    m_nextCapacity = std::min(m_nextCapacity * 2, kLargestBlock);
    m_blocks.push_back(std::move(block));
  }
  std::string& block = m_blocks.back();
  const std::size_t at = block.size();
  block.append(first).append(second);
  return std::string_view(block).substr(at, size);
}

void LineArena::Clear() {
  m_blocks.clear();
  m_nextCapacity = kFirstBlock;
}

}  // namespace Squish
