// The link operations on an EchoArea line in memory: GetLinkedLinks (and the
// one-pass reading of the lists), SetLinkState and AddRemove_Link. Generated lines check
// properties; raw bytes check that nothing crashes and that the other lines stay.

#include <algorithm>

#include "FuzzSupport.h"
#include "core/IoError.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"
#include "model/LinkReader.h"
#include "model/LinkScan.h"
#include "model/SubscriptionEdits.h"

namespace {

using FuzzSupport::Check;

constexpr std::string_view kSysAddress = "2:5020/1234";
const std::string kBefore = "; before";
const std::string kAfter = "EchoArea OTHER other 2:5020/7 -x8";

Squish::AreaFileImage Image(const std::string& line) {
  return Squish::AreaFileImage::FromBytes("area.cfg", kBefore + "\n" + line + "\n" + kAfter + "\n");
}

std::string AreaLine(const Squish::AreaFileImage& image) { return std::string(image.Line(1)); }

void CheckOtherLines(const Squish::AreaFileImage& image, std::string_view what) {
  Check(image.LineCount() == 3 && image.Line(0) == kBefore && image.Line(2) == kAfter, what,
        "the other lines changed");
}

std::vector<std::string> Sorted(std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string Joined(const std::vector<std::string>& entries) {
  std::string text;
  for (const auto& entry : entries) text += "[" + entry + "]";
  return text;
}

// The one-pass reading of the lists gives what the full word rules give, and
// each link's key is the key of its address.
void CheckReaderAgrees(const std::string& line) {
  Squish::LinkList links;
  Squish::ReadLinksOfLine(line, links);
  const std::vector<Squish::ScannedLink> full = Squish::LinksOfLine(line);
  Check(links.Size() == full.size(), "one-pass reading finds the links", line);
  for (std::size_t i = 0; i < full.size(); ++i) {
    Check(links.State(i) == full[i].state && links.Address(i) == full[i].Address(),
          "one-pass reading reads the links", line);
    Check(links.Key(i) == Squish::UsualAddressKey(full[i].Address()), "link keys", line);
  }
}

// A generated line: the links read back are the ones written; a state change
// changes one word; adding then removing a new address gives the same set.
void GeneratedCase(FuzzedDataProvider& data) {
  const FuzzSupport::GeneratedLine generated = FuzzSupport::GenerateAreaLine(data, kSysAddress);
  std::vector<std::string> expected;
  for (const auto& link : generated.links) expected.push_back(FuzzSupport::Entry(link));
  CheckReaderAgrees(generated.line);
  Check(Squish::GetLinkedLinks(generated.line, true, true) == expected, "links read back",
        generated.line + "\n" + Joined(Squish::GetLinkedLinks(generated.line, true, true)));

  if (!generated.links.empty()) {
    const auto target = data.ConsumeIntegralInRange<std::size_t>(0, generated.links.size() - 1);
    const int state = data.ConsumeIntegralInRange(0, 4);
    Squish::AreaFileImage image = Image(generated.line);
    Squish::SetLinkState(image, "tag", generated.links[target].address, state);
    CheckOtherLines(image, "SetLinkState");
    std::vector<std::string> changed = expected;
    FuzzSupport::Link link = generated.links[target];
    link.state = state;
    changed[target] = FuzzSupport::Entry(link);
    Check(Squish::GetLinkedLinks(AreaLine(image), true, true) == changed, "state set",
          generated.line + "\n" + AreaLine(image));
    // Untouched words keep their bytes: only the target's word differs.
    const auto before = FuzzSupport::Words(generated.line);
    const auto after = FuzzSupport::Words(AreaLine(image));
    Check(before.size() == after.size(), "word count after SetLinkState", AreaLine(image));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    Check(differing <= 1, "words other than the link's", generated.line + "\n" + AreaLine(image));
  }

  std::string fresh = FuzzSupport::FullAddress(data);
  const bool known = std::any_of(generated.links.begin(), generated.links.end(),
                                 [&](const auto& link) { return link.address == fresh; });
  if (known) return;
  Squish::AreaFileImage image = Image(generated.line);
  try {
    Squish::AddRemove_Link(image, "TAG", fresh, true);
    auto added = Sorted(expected);
    added.push_back("  " + fresh);
    Check(Sorted(Squish::GetLinkedLinks(AreaLine(image), true, true)) == Sorted(added),
          "link added", generated.line + "\n" + AreaLine(image));
    Squish::AddRemove_Link(image, "TAG", fresh, false);
  } catch (const Basic::IoError&) {
    FuzzSupport::Fail("ordering failed on decimal addresses", generated.line);
  }
  CheckOtherLines(image, "AddRemove_Link");
  Check(Sorted(Squish::GetLinkedLinks(AreaLine(image), true, true)) == Sorted(expected),
        "add then remove gives the same links", generated.line + "\n" + AreaLine(image));
  Check(AreaLine(image).rfind("EchoArea TAG path", 0) == 0, "keyword, tag and path stay",
        AreaLine(image));
}

// Raw bytes after the first three words: nothing crashes, the other lines
// stay, and the first three words keep their bytes.
void RawCase(FuzzedDataProvider& data) {
  const int state = data.ConsumeIntegralInRange(0, 4);
  const bool add = data.ConsumeBool();
  const std::string link = data.ConsumeRandomLengthString(24);
  std::string rest = data.ConsumeRemainingBytesAsString();
  std::replace(rest.begin(), rest.end(), '\n', ' ');
  const std::string line = "EchoArea TAG path " + rest;
  CheckReaderAgrees(line);

  Squish::AreaFileImage image = Image(line);
  Squish::SetLinkState(image, "TAG", link, state);
  CheckOtherLines(image, "SetLinkState on raw bytes");
  Check(AreaLine(image).rfind("EchoArea TAG path", 0) == 0, "SetLinkState keeps the head", line);
  try {
    Squish::AddRemove_Link(image, "TAG", link, add);
  } catch (const Basic::IoError&) {
    return;  // an address that is not decimal stops the ordering, as it should
  }
  CheckOtherLines(image, "AddRemove_Link on raw bytes");
  Check(AreaLine(image).rfind("EchoArea TAG path", 0) == 0, "AddRemove_Link keeps the head", line);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports(kSysAddress);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    GeneratedCase(data);
  } else {
    RawCase(data);
  }
  return 0;
}
