/*
 * Checks that the tag index gives equal tags the number of the first of them and finds each tag
 * again by its text and hash. IndexedTags fills an index from a list, and the tests look tags up
 * through it, once with all hashes forced equal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/TagIndex.h"

namespace {

struct IndexedTags {
  std::vector<std::string> tags;
  Squish::TagIndex index;
  // What Insert returned for each tag: its own number when new, else that of the first equal tag.
  std::vector<std::uint32_t> first;

  // Hash, when given, replaces every tag's hash: all of them then collide.
  explicit IndexedTags(std::vector<std::string> list, std::optional<std::uint64_t> hash = {})
      : tags(std::move(list)) {
    index.Reset(tags.size());
    for (std::uint32_t a = 0; a < tags.size(); ++a) {
      first.push_back(
          index.Insert(a, tags[a], hash.value_or(Squish::TagIndex::Hash(tags[a])), TagOf()));
    }
  }
  // The function reads this object's tags, so it may be used only while the object lives.
  std::function<std::string_view(std::uint32_t)> TagOf() const {
    return [this](std::uint32_t a) -> std::string_view { return tags[a]; };
  }
  std::optional<std::uint32_t> Find(const std::string& tag,
                                    std::optional<std::uint64_t> hash = {}) const {
    // A forced hash must be the one given when the index was filled.
    return index.Find(tag, hash.value_or(Squish::TagIndex::Hash(tag)), TagOf());
  }
};

TEST(TagIndex, EqualTagsShareTheFirstAndEveryTagIsFound) {
  for (const std::optional<std::uint64_t> hash :
       {std::optional<std::uint64_t>(), std::optional<std::uint64_t>(7)}) {
    const IndexedTags indexed({"b", "a", "b", "c", "a", "", "ab"}, hash);
    // A number is a place in the list, not a count of distinct tags: after the second "b" gives 0,
    // "c" gets 3.
    EXPECT_EQ(indexed.first, (std::vector<std::uint32_t>{0, 1, 0, 3, 1, 5, 6}));
    EXPECT_EQ(indexed.Find("a", hash), 1U);
    EXPECT_EQ(indexed.Find("b", hash), 0U);
    EXPECT_EQ(indexed.Find("", hash), 5U);
    EXPECT_EQ(indexed.Find("ab", hash), 6U);
    EXPECT_FALSE(indexed.Find("ba", hash).has_value());
  }
}

TEST(TagIndex, AHubsWorthOfTagsAndAnEmptyIndex) {
  std::vector<std::string> tags;
  for (int i = 0; i < 100000; ++i) tags.push_back("ru.area." + std::to_string(i));
  const IndexedTags indexed(tags);
  for (std::uint32_t a = 0; a < tags.size(); a += 997) EXPECT_EQ(indexed.Find(tags[a]), a);
  EXPECT_FALSE(indexed.Find("ru.area.100000").has_value());
  EXPECT_FALSE(IndexedTags({}).Find("x").has_value());
  // This index was never Reset, unlike the one above, which was Reset to no tags.
  EXPECT_FALSE(Squish::TagIndex().Find("x", 1, [](std::uint32_t) { return std::string_view(); }));
}

}  // namespace
