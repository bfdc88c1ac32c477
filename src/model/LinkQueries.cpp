#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "core/Address.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Parallel.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"
#include "model/LinkReader.h"

namespace Squish {
namespace {

// The area file for the queries that report a file they cannot open.
std::optional<AreaFileImage> OpenReported(std::string_view sender) {
  try {
    AreaFileImage image = AreaFileImage::Load(SelfVar::AreaFile);
    if (image.Exists()) return image;
  } catch (const Basic::IoError&) {
  }
  Basic::ShowError("Can't open " + SelfVar::AreaFile, sender);
  return std::nullopt;
}

std::vector<std::string> AllLinksOf(const AreaFileImage& image) {
  std::vector<std::string> links;
  std::unordered_set<std::string> seen;
  LinkList read;
  for (const auto& line : image.Lines()) {
    if (!IsAreaLine(line)) continue;
    ReadLinksOfLine(line, read);
    for (std::size_t i = 0; i < read.Size(); ++i) {
      if (seen.insert(TFUnit::LowerCase(read.Address(i))).second)
        links.emplace_back(read.Address(i));
    }
  }
  return links;
}

std::vector<std::string> LinksFromLinksFile(const std::vector<std::string>& leaveOut) {
  std::unordered_set<std::string> left;
  for (const auto& entry : leaveOut) left.emplace(WithoutMark(entry));
  std::vector<std::string> links;
  TFUnit::TextFile file = TFUnit::TextFile::Open(SelfVar::LinksFile);
  for (;;) {
    const std::string line = TFUnit::ReadNextKeyLine("link", file);
    if (line.empty()) break;
    std::string address =
        Basic::ExpandAddress(TFUnit::GetWordView(2, TFUnit::CodeOf(line)), SelfVar::SysAddress);
    if (left.count(address) != 0) continue;
    if (Basic::RightAddress(address)) links.push_back(std::move(address));
  }
  return links;
}

}  // namespace

std::vector<std::string> GetAllLinks() {
  const auto image = OpenReported(kGetAllLinksSender);
  return image ? AllLinksOf(*image) : std::vector<std::string>();
}

namespace {

// The links file's links, or all links of the area file (AllLinks, asked
// only while LinkCache is empty) in address order; less LeaveOut.
template <typename AllLinks>
std::vector<std::string> KnownLinks(const std::vector<std::string>* leaveOut, AllLinks allLinks) {
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& left = leaveOut != nullptr ? *leaveOut : kNone;
  if (!SelfVar::LinksFile.empty() && FileSys::FileExists(SelfVar::LinksFile)) {
    return LinksFromLinksFile(left);
  }
  if (SelfVar::LinkCache.empty()) {
    std::vector<std::string> all = allLinks();
    SortAddresses(all);
    SelfVar::LinkCache = std::move(all);
  }
  std::vector<std::string> links = SelfVar::LinkCache;
  for (const auto& entry : left) {
    const std::string_view address = WithoutMark(entry);
    const auto found = std::find_if(links.begin(), links.end(), [&](const std::string& link) {
      return TFUnit::SameText(link, address);
    });
    if (found != links.end()) links.erase(found);
  }
  return links;
}

}  // namespace

std::vector<std::string> GetKnownLinks(const std::vector<std::string>* leaveOut) {
  return KnownLinks(leaveOut, [] { return GetAllLinks(); });
}

std::vector<std::string> GetKnownLinks(const AreaFileImage& image,
                                       const std::vector<std::string>* leaveOut) {
  return KnownLinks(leaveOut, [&] { return AllLinksOf(image); });
}

std::vector<std::string> GetNotLinkedAreas(const std::vector<std::string>& areaEntries) {
  const auto image = OpenReported(kGetNotLinkedAreasSender);
  if (!image) return {};
  // The first two characters of every entry are its mark, whatever they are.
  std::unordered_set<std::string_view> linked;
  for (const auto& entry : areaEntries) linked.insert(EntryText(entry));
  std::vector<std::string> tags;
  for (const auto& line : image->Lines()) {
    if (!IsAreaLine(line)) continue;
    const std::string_view tag = AreaTagOf(line);
    if (linked.count(tag) == 0) tags.emplace_back(tag);
  }
  return tags;
}

std::vector<std::string> GetLinkedEchos(std::string_view address) {
  const auto image = OpenReported(kGetLinkedEchosSender);
  return image ? GetLinkedEchos(*image, address) : std::vector<std::string>();
}

namespace {

// Fewer lines than this are read on one thread: a share costs a thread start,
// a tenth of a millisecond, and its lines about two milliseconds.
constexpr std::size_t kLinesPerThread = 2048;

// What the one-pass reading of a share of the lines finds: the lines that
// hold the link, with its tag and state, and the lines it cannot read, which
// the full rules read afterwards, in file order, with their reports.
struct LinkedLines {
  struct Found {
    std::size_t line;
    std::string_view tag;  // taken while the line is at hand
    int state;
  };
  std::vector<Found> found;
  std::vector<std::size_t> unsure;
};

LinkedLines ReadShare(const AreaFileImage& image, const SoughtAddress& sought, std::size_t begin,
                      std::size_t end) {
  LinkedLines lines;
  std::vector<int> states;
  for (std::size_t i = begin; i < end; ++i) {
    const std::string_view line = image.Line(i);
    if (!IsAreaLine(line)) continue;
    if (!FindLinkUsual(line, sought, states)) {
      lines.unsure.push_back(i);
      continue;
    }
    if (states.empty()) continue;
    const std::string_view tag = AreaTagOf(line);
    for (const int state : states) lines.found.push_back({i, tag, state});
  }
  return lines;
}

}  // namespace

LinkedEchos FindLinkedEchos(const AreaFileImage& image, std::string_view address) {
  const SoughtAddress sought{std::string(address)};
  // Counted here, which settles the image before other threads read it.
  const std::size_t count = image.LineCount();
  std::vector<LinkedLines> shares(Parallel::SharesFor(count, kLinesPerThread));
  Parallel::ForShares(count, shares.size(),
                      [&](std::size_t begin, std::size_t end, std::size_t share) {
                        shares[share] = ReadShare(image, sought, begin, end);
                      });
  LinkedEchos collected;
  std::vector<int> states;
  LinkList scratch;
  for (const LinkedLines& lines : shares) {
    auto found = lines.found.begin();
    const auto collectUpTo = [&](std::size_t line) {
      for (; found != lines.found.end() && found->line < line; ++found) {
        collected.Add(found->tag, found->state);
      }
    };
    for (const std::size_t unsure : lines.unsure) {
      collectUpTo(unsure);
      const std::string_view line = image.Line(unsure);
      FindLinkInLine(line, sought, states, scratch);
      for (const int state : states) collected.Add(AreaTagOf(line), state);
    }
    collectUpTo(count);
  }
  return collected;
}

std::vector<std::string> GetLinkedEchos(const AreaFileImage& image, std::string_view address) {
  return FindLinkedEchos(image, address).Entries();
}

}  // namespace Squish
