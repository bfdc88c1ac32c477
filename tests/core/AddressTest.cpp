// FidoNet addresses: ordering, the short forms of EchoArea lines, and the
// check of a full address with its report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Address.h"
#include "core/IoError.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::ReportRecorder;
using Lines = std::vector<std::string>;

// A missing point is read as 0, so "2:5020/1" and "2:5020/1.0" give the same four numbers. The
// parser sets no FidoNet limits: a node of 1234567890 is read as it stands, and RightAddress is
// what checks the ranges.
TEST(AddressTest, ParseAddressReadsFourNumbers) {
  const struct {
    const char* text;
    Basic::TFtnAddress parsed;
  } cases[] = {
      {"2:5020/1", {2, 5020, 1, 0}},
      {"2:5020/1.5", {2, 5020, 1, 5}},
      {"2:5020/1.0", {2, 5020, 1, 0}},
      {"99:9999/9999.9999", {99, 9999, 9999, 9999}},
      {"1:1/0", {1, 1, 0, 0}},
      // Leading zeros, and parts of nine and ten digits on both sides of the
      // one-pass reading of digits.
      {"02:05020/052.007", {2, 5020, 52, 7}},
      {"2:5020/123456789", {2, 5020, 123456789, 0}},
      {"2:5020/1234567890", {2, 5020, 1234567890, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Basic::ParseAddress(c.text), c.parsed) << c.text;
}

TEST(AddressTest, APartThatIsNoNumberIsAnError) {
  // Zone, net and node must all be there, a point must have digits after its dot, and a sign is
  // not accepted. 3000000000 fails for its value, which is past 2147483647, since a part of ten
  // digits is fine in itself.
  for (const char* bad : {"2:5020/x", "2:50a0/1", "2:5020/1.5.6", ":5020/1", "2:5020/", "two",
                          "2:5020/3000000000", "2:5020", "2:5020/1.", "+2:5020/1"}) {
    EXPECT_THROW(Basic::ParseAddress(bad), Basic::IoError) << bad;
  }
}

// Parts are compared from zone to point as numbers: as text, "10" would sort before "7" and ".10"
// before ".2". An earlier part decides alone, so 1:9999/9999 comes before 2:1/1. Where neither
// address is less, as with 9:999/7 and 9:999/7.0, they count as equal.
TEST(AddressTest, AddressLessComparesNumerically) {
  const struct {
    const char* a;
    const char* b;
    bool less;
  } cases[] = {
      {"9:999/7", "9:999/10", true},   {"9:999/10", "9:999/7", false},
      {"9:999/7", "9:999/7.1", true},  {"9:999/7.1", "9:999/7", false},
      {"9:999/7", "9:999/7.0", false}, {"9:999/7.0", "9:999/7", false},
      {"2:5020/1", "2:5020/1", false}, {"1:9999/9999", "2:1/1", true},
      {"2:50/9999", "2:463/1", true},  {"2:5020/1.2", "2:5020/1.10", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Basic::AddressLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// Shared by the two tests below in opposite directions: form is the short text for ExpandAddress
// and the full address for ShortenAddress.
struct FormCase {
  const char* form;
  const char* base;
  const char* result;
};

TEST(AddressTest, ExpandAddressCompletesShortForms) {
  // What the form leaves out on the left comes from the base: "7" takes zone and net, "888/7" only
  // the zone, and ".5" zone, net and node. So ".5" on 9:999/1.2 gives 9:999/1.5. An empty form
  // stays empty and does not become the base.
  const FormCase cases[] = {
      {"9:999/7", "9:999/1", "9:999/7"},
      {"7", "9:999/1", "9:999/7"},
      {"7.3", "9:999/1", "9:999/7.3"},
      {"888/7", "9:999/1", "9:888/7"},
      {"888/7.3", "9:999/1", "9:888/7.3"},
      {"/7", "9:999/1", "9:999/7"},
      {"/7.1", "9:999/1", "9:999/7.1"},
      {".5", "9:999/1", "9:999/1.5"},
      {".5", "9:999/1.2", "9:999/1.5"},  // the base's own point is ignored
      {"7", "9:999/1.2", "9:999/7"},
      {"8:999/7", "9:999/1", "8:999/7"},
      {"", "9:999/1", ""},
      {"-x7", "9:999/1", "-x7"},                        // anything else unchanged
      {"9999.9999", "99:9999/1", "99:9999/9999.9999"},  // 17 characters, never cut
      {"7", "", "7"},                                   // a base without ":" or "/" adds nothing
      {"888/7", "garbage", "888/7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Basic::ExpandAddress(c.form, c.base), c.result) << c.form << " on " << c.base;
  }
}

TEST(AddressTest, ShortenAddressGivesTheShortestForm) {
  // A leading part is dropped only when it equals the base's part in full, and a later part only
  // when those before it were dropped: 8:999/7 keeps its net because the zone differs. An address
  // equal to the base becomes "1" and not an empty text, which ExpandAddress could not turn back.
  const FormCase cases[] = {
      {"9:999/7", "9:999/1", "7"},
      {"9:999/1", "9:999/1", "1"},
      {"9:888/7", "9:999/1", "888/7"},
      {"8:999/7", "9:999/1", "8:999/7"},
      {"9:999/1.5", "9:999/1", ".5"},
      {"9:999/1.5", "9:999/1.2", ".5"},
      {"9:999/7.3", "9:999/1", "7.3"},
      {"9:888/7.3", "9:999/1", "888/7.3"},
      {"19:999/7", "9:999/1", "19:999/7"},  // exact text: zone 19 is not zone 9
      {"9:999/1.5", "9:999/10", "1.5"},
      {"9:999/10.5", "9:999/1", "10.5"},  // the base's node is only a text prefix of 10
      {"9:9990/7", "9:999/1", "9990/7"},
      {"99:9999/9999.9999", "99:9999/9999", ".9999"},
      {"99:9999/9999.9999", "1:1/1", "99:9999/9999.9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Basic::ShortenAddress(c.form, c.base), c.result) << c.form << " on " << c.base;
  }
}

TEST(AddressTest, ExpandUndoesShorten) {
  // Every full address is tried on every base, 52 pairs in all. The lists hold near misses on
  // purpose, such as net 50 beside 5020, node 12 beside 1 and zone 19 beside 9, where a comparison
  // by text prefix would drop too much and the way back would give another address.
  const char* bases[] = {"9:999/1", "9:999/1.2", "2:5020/1", "99:9999/9999"};
  const char* fulls[] = {"9:999/1",    "9:999/1.5", "9:999/10",  "9:999/7.3",         "9:888/7",
                         "8:999/7",    "2:5020/1",  "2:5020/12", "99:9999/9999.9999", "99:9999/1",
                         "2:5020/1.1", "2:50/1",    "19:999/1"};
  for (const char* base : bases) {
    for (const char* full : fulls) {
      EXPECT_EQ(Basic::ExpandAddress(Basic::ShortenAddress(full, base), base), full)
          << full << " on " << base;
    }
  }
}

// FidoNet numbers the parts: zone and net 1 to 32767, node and point 0 to 32767.
TEST(AddressTest, RightAddressChecksThePartsAsNumbers) {
  // The limits are tried from both sides: 32767 passes and 32768 fails, and node 0 passes while
  // zone 0 and net 0 fail. Text that is no address gives false and a report, not the exception
  // that ParseAddress throws.
  const struct {
    const char* addr;
    bool right;
    const char* shown;  // what the report shows between the quotes
  } cases[] = {
      {"99:9999/9999.9999", true, ""},
      {"9:999/1", true, ""},
      {"2:50/1.1", true, ""},
      {"  2:5020/1.5 \t", true, ""},
      {"1:1/1", true, ""},
      {"2:2/0", true, ""},
      {"2:5020/10000", true, ""},
      {"2:5020/1042.12345", true, ""},
      {"32767:32767/32767.32767", true, ""},
      {"123:999/1", true, ""},
      {"ab:cd/ef", false, "ab:cd/ef"},
      {"2:5020/5a", false, "2:5020/5a"},
      {"0:5020/1", false, "0:5020/1"},
      {"2:0/1", false, "2:0/1"},
      {"00:0000/0000.0000", false, "00:0000/0000.00"},
      {"2:5020/32768", false, "2:5020/32768"},
      {"32768:1/1", false, "32768:1/1"},
      {"2:5020/1.-1", false, "2:5020/1.-1"},
      {"2:5020/+1", false, "2:5020/+1"},
      {"9:999/1.", false, "9:999/1."},
      {"9:999/1.123456", false, "9:999/1.123456"},
      {"999/1", false, "999/1"},
      {":999/1", false, ":999/1"},
      {"9:99999/1", false, "9:99999/1"},
      {"9:999/1.2.3", false, "9:999/1.2.3"},
      {"9:999/", false, "9:999/"},
      {"", false, ""},
      {"123:45678/91011.1213", false, "123:45678/91011"},  // the report shows 15 characters
      {"  9:999/123456789012 ", false, "9:999/123456789"},
  };
  for (const auto& c : cases) {
    // A new recorder for each address keeps the reports of earlier cases out of the comparison.
    ReportRecorder reports;
    EXPECT_EQ(Basic::RightAddress(c.addr), c.right) << c.addr;
    // A right address must report nothing; a wrong one gives exactly one line. The text is trimmed
    // before it is cut, so "  9:999/123456789012 " shows as 9:999/123456789, without the leading
    // spaces using up room.
    const Lines expected = c.right ? Lines{}
                                   : Lines{"Wrong address \"" + std::string(c.shown) +
                                           "\" [Unit Basic, func RightAddress]"};
    EXPECT_EQ(reports.Lines(), expected) << c.addr;
  }
}

}  // namespace
