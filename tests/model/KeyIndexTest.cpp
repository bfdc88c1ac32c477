#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/KeyIndex.h"

namespace {

// Each key keeps the id it came with first, across the growth of the slots
// and whatever slots the keys' hashes share.
TEST(KeyIndex, AKeyKeepsTheIdItCameWithFirst) {
  Squish::KeyIndex index;
  constexpr std::uint32_t kKeys = 5000;
  for (std::uint32_t i = 0; i < kKeys; ++i) {
    // Keys as address numbers pack them: only a few low bits differ.
    const std::uint64_t key = (std::uint64_t{2} << 48) | (i << 4) | 1;
    ASSERT_EQ(index.Insert(key, i), i);
  }
  for (std::uint32_t i = 0; i < kKeys; ++i) {
    const std::uint64_t key = (std::uint64_t{2} << 48) | (i << 4) | 1;
    EXPECT_EQ(index.Insert(key, kKeys + i), i);
  }
  EXPECT_EQ(index.Insert(~std::uint64_t{0}, 7), 7U);
  EXPECT_EQ(index.Insert(~std::uint64_t{0}, 8), 7U);
}

}  // namespace
