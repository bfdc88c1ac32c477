/*
 * Checks which area lines count as transit areas, both read from the configured file and from a
 * loaded image, and that a missing file throws.
 */
#include "MaintenanceFixture.h"
#include "core/IoError.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"

namespace {

using MaintenanceTest::AreaFileTest;
using Strings = std::vector<std::string>;

TEST_F(AreaFileTest, TransitAreasAreTheEchoAreasWithTheFlag) {
  // The flag counts only as a word of its own after the path: inside a quoted description, as the
  // tag or at the start of a path it does not. Tags come back in file order, spelled as written.
  WriteAreaFile(
      "EchoArea TR.AREA C:\\MSG\\TR -0 -$ 9:999/7\r\n"
      "EchoArea DESC /m/d -$n\"has -0 inside\" 9:999/1\r\n"
      "; EchoArea COMMENTED /m/c -0\r\n"
      "  echoarea lower.tr /m/l -$ -$n\"two words\" -0\r\n"
      "LocalArea LOCAL /m/lt -0\r\n"
      "EchoArea -0 /m/tag-is-flag\r\n"
      "EchoArea PATH -0path\r\n"
      "EchoArea\tTAB /m/tab -0\r\n"
      "EchoArea LINKED /m/x 9:999/1 -0\r\n");
  const Strings expected{"TR.AREA", "lower.tr", "TAB", "LINKED"};
  EXPECT_EQ(AreaSub::GetTransitAreas(), expected);
  EXPECT_EQ(AreaSub::GetTransitAreas(Squish::AreaFileImage::Load(SelfVar::AreaFile)), expected);
  EXPECT_TRUE(m_reports.Lines().empty());
}

TEST_F(AreaFileTest, TransitAreasOfMissingFileIsAnIoError) {
  SelfVar::AreaFile = m_scratch.Path("missing.cfg");
  EXPECT_THROW(AreaSub::GetTransitAreas(), Basic::IoError);
}

}  // namespace
