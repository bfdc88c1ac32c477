// Room for a file-sized buffer: whatever the rounding for huge pages, a
// buffer gets at least the room asked for and keeps what it holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/LargeBuffer.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(LargeBufferTest, RoomIsAtLeastWhatIsAskedAndSmallRequestsStayAsTheyAre) {
  for (const std::size_t bytes :
       {std::size_t{0}, std::size_t{100}, kMiB, 2 * kMiB - 25, 2 * kMiB, 3 * kMiB + 7, 37 * kMiB}) {
    const std::size_t room = LargeBuffer::RoomFor(bytes);
    EXPECT_GE(room, bytes) << bytes;
    // Never more than a huge page of room beyond the request.
    EXPECT_LT(room - bytes, 2 * kMiB) << bytes;
  }
  EXPECT_EQ(LargeBuffer::RoomFor(100), 100U);
}

TEST(LargeBufferTest, ReservingKeepsTheContentAndGivesTheRoom) {
  std::string bytes = "EchoArea A path 2:5020/1\r\n";
  const std::string before = bytes;
  LargeBuffer::Reserve(bytes, 5 * kMiB);
  EXPECT_EQ(bytes, before);
  EXPECT_GE(bytes.capacity(), 5 * kMiB);
  const char* const data = bytes.data();
  bytes.resize(5 * kMiB, 'x');  // the room is there: no new block
  EXPECT_EQ(bytes.data(), data);
  LargeBuffer::Populate(bytes.data(), bytes.size());
  EXPECT_EQ(bytes.substr(0, before.size()), before);
  EXPECT_EQ(bytes.back(), 'x');

  std::vector<std::uint64_t> slots{1, 2, 3};
  LargeBuffer::ReserveVector(slots, kMiB, /*whole=*/true);
  EXPECT_GE(slots.capacity(), kMiB);
  EXPECT_EQ(slots, (std::vector<std::uint64_t>{1, 2, 3}));
}

}  // namespace
