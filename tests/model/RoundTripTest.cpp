/*
 * Sends random and malformed area lines through the address, query and edit routines and compares
 * the outcome with what the test itself expects. A seeded generator makes addresses and the short
 * forms they may be written in. The line-building test keeps a map of address to state beside the
 * line and moves its own completion base along with each link, so the two must stay in step. That
 * test edits an image in memory, while the last one edits the fixture's area file on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "ModelFixture.h"
#include "core/Address.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"
#include "model/SubscriptionEdits.h"

using Strings = std::vector<std::string>;

namespace {

class RoundTripTest : public ModelFixture {};

struct Generator {
  // The fixed seed repeats the same draws on each run with one standard library; the distribution
  // in Pick may draw differently with another. Each test makes its own Generator, so none depends
  // on the order of tests.
  std::mt19937 random{20261215};

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // Few zones, nets and nodes, so that links share parts with each other and the AKA.
  std::string Address(bool allowPoint = true) {
    std::string a = std::to_string(Pick(1, 3)) + ":" + std::to_string(Pick(10, 12)) + "/" +
                    std::to_string(Pick(1, 9));
    if (allowPoint && Pick(0, 2) == 0) a += "." + std::to_string(Pick(1, 9999));
    return a;
  }

  // One of the forms that completes to Full against Base, at random.
  std::string WrittenForm(const std::string& full, const std::string& base) {
    // For the base 2:11/5.3 these are 2:11/5, 2:11/ and 2:, so 2:11/5.7 may be written in full or
    // as 11/5.7, 5.7, /5.7 or .7.
    const std::string baseNode = base.substr(0, base.find('.'));
    const std::string zoneNet = baseNode.substr(0, baseNode.find('/') + 1);
    const std::string zone = baseNode.substr(0, baseNode.find(':') + 1);
    Strings forms = {full};
    if (full.starts_with(zone)) forms.push_back(full.substr(zone.size()));
    if (full.starts_with(zoneNet)) {
      forms.push_back(full.substr(zoneNet.size()));
      forms.push_back("/" + full.substr(zoneNet.size()));
    }
    // The dot in the test matters: a full address equal to the base's node would otherwise give an
    // empty form.
    if (full.starts_with(baseNode + ".")) forms.push_back(full.substr(baseNode.size()));
    return forms[static_cast<std::size_t>(Pick(0, static_cast<int>(forms.size()) - 1))];
  }
};

TEST_F(RoundTripTest, ShortenThenExpandGivesTheAddressBack) {
  Generator gen;
  for (int i = 0; i < 5000; ++i) {
    const std::string full = gen.Address();
    const std::string base = gen.Address();
    EXPECT_EQ(Basic::ExpandAddress(Basic::ShortenAddress(full, base), base), full)
        << full << " vs " << base;
  }
}

TEST_F(RoundTripTest, WrittenLinksReadBackAndEditsKeepThem) {
  Generator gen;
  for (int area = 0; area < 300; ++area) {
    const std::string aka = gen.Address();
    std::string line = "EchoArea AREA" + std::to_string(area) + " /msg/a -$ -p" + aka;
    std::map<std::string, int> expected;  // address -> state
    Strings expectedOrder;
    std::string base = aka;
    for (int n = gen.Pick(0, 12); n > 0; --n) {
      const std::string full = gen.Address();
      // Skipped before anything is written or the base moves, as the map holds one state for each
      // address. The line may thus get fewer links than were drawn.
      if (expected.count(full) != 0) continue;
      const int state = gen.Pick(0, 4);
      const std::string written = gen.WrittenForm(full, base);
      line += ' ';
      line += Squish::StateToken(state);
      line += written;
      // A form that names a node becomes the base of the next link; .7 stays on the node the base
      // already has.
      if (written.front() != '.') base = full;
      expected[full] = state;
      expectedOrder.push_back(std::string(Squish::StateMark(state)) + full);
    }
    // Order counts here, while the line is as written. After the edits the links are compared
    // through a map, without regard to order.
    ASSERT_EQ(Squish::GetLinkedLinks(line, true, true), expectedOrder) << line;

    auto image = Squish::AreaFileImage::FromBytes("mem.cfg", line + "\n");
    const std::string tag = "AREA" + std::to_string(area);
    const std::string added = gen.Address();
    Squish::AddRemove_Link(image, tag, added, true);
    // The random address may be linked already; adding it again must then leave its state alone.
    if (expected.count(added) == 0) expected[added] = 0;
    // Every state change lands on its link only.
    for (auto& [address, state] : expected) {
      if (gen.Pick(0, 1) == 0) {
        state = gen.Pick(0, 4);
        Squish::SetLinkState(image, tag, address, state);
      }
    }
    const Strings read = Squish::GetLinkedLinks(image.Line(0), true, true);
    std::map<std::string, int> got;
    for (const auto& entry : read)
      got[std::string(Squish::WithoutMark(entry))] = Squish::StateCodeOfMark(entry);
    // The map would merge a link that stands twice, so the count is checked too.
    EXPECT_EQ(read.size(), expected.size()) << image.Line(0);
    EXPECT_EQ(got, expected) << image.Line(0);

    // Removing the added link gives back exactly the links there were before it.
    Squish::AddRemove_Link(image, tag, added, false);
    // Erased even if the address was linked from the start, since the removal takes it out in that
    // case as well.
    expected.erase(added);
    got.clear();
    for (const auto& entry : Squish::GetLinkedLinks(image.Line(0), true, true)) {
      got[std::string(Squish::WithoutMark(entry))] = Squish::StateCodeOfMark(entry);
    }
    EXPECT_EQ(got, expected) << image.Line(0);
  }
  EXPECT_TRUE(m_reports.Reports().empty());
}

TEST_F(RoundTripTest, HostileLinesAreHandledWithoutDamage) {
  // An unclosed quote takes only its own word; the 100,000 links after it count.
  std::string huge = "EchoArea HUGE p -$n\"unclosed";
  for (int i = 0; i < 100000; ++i) {
    huge += ' ';
    // The numbers run from 1 to 9000 and then repeat, so 9001 is still free for the edit below.
    huge += std::to_string(i % 9000 + 1);
  }
  // The bytes include 10, so this text holds two line feeds of its own.
  std::string junk = "EchoArea JUNK p ";
  // Every byte value but NUL, which makes the whole file no text file.
  for (int i = 0; i < 512; ++i) junk += static_cast<char>(i % 255 + 1);
  const std::string bytes =
      huge + "\nEchoArea\n" + junk + "\nEchoArea TOKEN p 7 -x\nEchoArea Q p -$n\"a 7 -$n\"b\n";
  WriteAreaFile(bytes);

  EXPECT_EQ(Squish::GetLinkedLinks("HUGE", true, false).size(), 100000U);
  EXPECT_EQ(Squish::GetAllAreas(), (Strings{"HUGE", "JUNK", "TOKEN", "Q"}));
  (void)Squish::GetLinkedLinks("JUNK", true, false);
  Squish::SetLinkState("TOKEN", "9:999/7", 1);
  Squish::AddRemove_Link("Q", "9:999/5", true);
  Squish::AddRemove_Link("HUGE", "9:999/9001", true);
  const std::string after = AreaFileBytes();
  // Only the lines edited changed; the junk line and the lone keyword stayed.
  EXPECT_TRUE(after.find("\nEchoArea\n" + junk + "\nEchoArea TOKEN p -x7 -x\n") !=
              std::string::npos);
  // The 7 between the quotes stays in its place, and 9:999/5 is shortened to 5 against the system
  // address.
  EXPECT_TRUE(after.find("EchoArea Q p -$n\"a 7 -$n\"b 5\n") != std::string::npos);
  // The edit brings equal links together: 1 was written twelve times, 9000 words apart.
  EXPECT_TRUE(after.starts_with("EchoArea HUGE p -$n\"unclosed 1 1 1"));
  EXPECT_EQ(Squish::GetLinkedLinks("HUGE", true, false).size(), 100001U);
}

}  // namespace
