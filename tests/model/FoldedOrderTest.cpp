// The order of a hub's tags, sorted in shares on every core and merged,
// against a plain stable sort by the one case-insensitive order: tags equal
// but for letter case, tags that part only after their sixteenth byte,
// prefixes of each other, bytes above 127.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/Words.h"
#include "model/FoldedOrder.h"

namespace {

std::string RandomTag(std::mt19937& random) {
  static const std::vector<std::string> kStems = {
      "RU.SYSOP", "ru.sysop", "SU.GENERAL.TALK.ABOUT.", "su.general.talk.about.",
      "A",        "",         "\x8a\xae\xad\xe4",
  };
  std::string tag = kStems[random() % kStems.size()];
  const int tail = static_cast<int>(random() % 4);
  for (int i = 0; i < tail; ++i) tag += static_cast<char>("aZ.9_\xe0"[random() % 6]);
  return tag;
}

TEST(FoldedOrderTest, AHubsWorthOfTagsSortsAsOneStableSort) {
  std::mt19937 random(20261218);
  // Enough tags for the sort to run in shares on a machine of two cores.
  std::vector<std::string> tags(150001);
  for (std::string& tag : tags) tag = RandomTag(random);
  std::vector<std::string> expected = tags;
  std::stable_sort(expected.begin(), expected.end(), TFUnit::TextLess);

  std::vector<std::uint32_t> order(tags.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  Squish::SortByFoldedText(order, [&tags](std::uint32_t i) { return std::string_view(tags[i]); });
  ASSERT_TRUE(std::is_sorted(order.begin(), order.end(), [&tags](std::uint32_t a, std::uint32_t b) {
    const int text = TFUnit::CompareText(tags[a], tags[b]);
    return text != 0 ? text < 0 : a < b;
  }));

  Squish::SortInFoldedOrder(tags);
  EXPECT_EQ(tags, expected);
}

}  // namespace
