/*
 * Packs each find's tag and state mark into one shared string, and sorts the numbers of the finds
 * instead of moving their text.
 */
#include "LinkedEchos.h"

#include <numeric>

#include "model/FoldedOrder.h"
#include "model/LinkEntries.h"

namespace Squish {

void LinkedEchos::Add(std::string_view tag, int state) {
  m_keys.append(tag).append(1, ' ').append(StateMark(state));
  m_ends.push_back(static_cast<std::uint32_t>(m_keys.size()));
}

std::string_view LinkedEchos::Key(std::uint32_t find) const {
  // A key starts where the one before it ends: with ends 5 and 9, find 1 is the four characters
  // from offset 5.
  const std::size_t begin = find == 0 ? 0 : m_ends[find - 1];
  return std::string_view(m_keys).substr(begin, m_ends[find] - begin);
}

std::vector<std::uint32_t> LinkedEchos::Order() const {
  std::vector<std::uint32_t> order(m_ends.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  SortByFoldedText(order, [this](std::uint32_t find) { return Key(find); });
  return order;
}

std::vector<std::string> LinkedEchos::Entries() const {
  std::vector<std::string> entries;
  entries.reserve(Size());
  ForEachEntry([&entries](std::string_view entry) { entries.emplace_back(entry); });
  return entries;
}

}  // namespace Squish
