// The robot's view of the areas after a request's edits: the edited areas
// read again must give what a fresh reading of the whole file gives, also
// where an edit was refused and the line stayed.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AreaFileGenerator.h"
#include "areafix/AreaOffer.h"
#include "core/SelfVar.h"
#include "model/AreaFileImage.h"
#include "model/SubscriptionEdits.h"
#include "support/TestSupport.h"

namespace {

using AreaFix::AreaView;

void ExpectSameViews(const std::vector<AreaView>& got, const std::vector<AreaView>& fresh) {
  ASSERT_EQ(got.size(), fresh.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].tag, fresh[i].tag);
    EXPECT_EQ(got[i].group, fresh[i].group) << got[i].tag;
    EXPECT_EQ(got[i].description, fresh[i].description) << got[i].tag;
    EXPECT_EQ(got[i].state, fresh[i].state) << got[i].tag;
    EXPECT_EQ(got[i].line, fresh[i].line) << got[i].tag;
  }
}

TEST(AreaViews, EditedAreasReadAgainGiveTheFreshViews) {
  const TestSupport::Scratch scratch;
  const TestSupport::ReportRecorder reports;
  SelfVar::SysAddress = std::string(AreaFileGenerator::kSysAddress);
  AreaFix::Link link;
  link.address = "2:5020/52";
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    AreaFileGenerator::Options options;
    options.areas = 60;
    options.linksPerArea = 6;
    options.seed = static_cast<std::uint32_t>(round + 1);
    std::string file = AreaFileGenerator::Generate(options);
    // An area without a path: its edits are refused and its line stays.
    file += "EchoArea NO.PATH\r\n";
    Squish::AreaFileImage image = Squish::AreaFileImage::FromBytes("area.cfg", file);
    std::vector<AreaView> views = AreaFix::ViewAreas(image, link, true);
    std::vector<AreaView*> edited;
    for (int e = 0; e < 25; ++e) {
      AreaView& area = views[random() % views.size()];
      switch (random() % 3) {
        case 0:
          Squish::AddRemove_Link(image, area.tag, link.address, true);
          break;
        case 1:
          Squish::AddRemove_Link(image, area.tag, link.address, false);
          break;
        default:
          Squish::SetLinkState(image, area.tag, link.address, static_cast<int>(random() % 5));
          break;
      }
      edited.push_back(&area);
    }
    AreaFix::ViewAreasAgain(image, link, true, edited);
    ExpectSameViews(views, AreaFix::ViewAreas(image, link, true));
  }
}

}  // namespace
