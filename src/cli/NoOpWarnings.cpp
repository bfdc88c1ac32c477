#include "cli/NoOpWarnings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/TerminalText.h"
#include "core/Parallel.h"
#include "core/Reports.h"
#include "core/Words.h"
#include "model/LinkReader.h"

namespace Commands {
namespace {

using Squish::LineEdit;

// Whether an edit's link is on its area's line, as the one-pass reading
// tells it on every core; kUnsure where the line needs the full rules.
constexpr std::uint8_t kUnsure = 2;

// Every form an address can be written in holds the digits it ends with
// (its node, or its point): a line without them links it in no form.
std::string_view LastDigits(std::string_view link) {
  return link.substr(link.find_last_of("/.") + 1);
}

// Into Linked, what the one-pass reading of Line tells of the edit's link.
void ReadLinkedLine(std::string_view line, const LineEdit& edit,
                    std::optional<Squish::SoughtAddress>& sought, std::uint8_t& linked) {
  if (line.find(LastDigits(edit.link)) == std::string_view::npos) return;
  if (!sought || sought->Text() != edit.link) sought.emplace(edit.link);
  const std::optional<bool> usual = Squish::LinkedUsual(line, *sought);
  linked = usual ? *usual : kUnsure;
}

// The edits Begin..End of that reading, each area looked up, into Linked.
void ReadLinkedShare(const Squish::AreaFileImage& image, const std::vector<LineEdit>& edits,
                     std::size_t begin, std::size_t end, std::vector<std::uint8_t>& linked) {
  std::optional<Squish::SoughtAddress> sought;
  for (std::size_t i = begin; i < end; ++i) {
    const std::optional<std::size_t> at = image.FindAreaLine(edits[i].area);
    if (at) ReadLinkedLine(image.Line(*at), edits[i], sought, linked[i]);
  }
}

std::vector<std::uint8_t> LinkedByLookUps(const Squish::AreaFileImage& image,
                                          const std::vector<LineEdit>& edits) {
  constexpr std::size_t kEditsPerThread = 4096;
  image.PrepareLookups();  // nothing changes while the shares read
  std::vector<std::uint8_t> linked(edits.size(), 0);
  Parallel::ForShares(edits.size(), Parallel::SharesFor(edits.size(), kEditsPerThread),
                      [&](std::size_t begin, std::size_t end, std::size_t) {
                        ReadLinkedShare(image, edits, begin, end, linked);
                      });
  return linked;
}

// The places of the lines that hold Digits, read on every core in file order.
std::vector<std::size_t> LinesHolding(const Squish::AreaFileImage& image, std::string_view digits) {
  constexpr std::size_t kLinesPerThread = 8192;
  // Counted here, which settles the image before other threads read it.
  const std::size_t count = image.LineCount();
  std::vector<std::vector<std::size_t>> shares(Parallel::SharesFor(count, kLinesPerThread));
  Parallel::ForShares(count, shares.size(),
                      [&](std::size_t begin, std::size_t end, std::size_t share) {
                        for (std::size_t i = begin; i < end; ++i) {
                          if (image.Line(i).find(digits) != std::string_view::npos) {
                            shares[share].push_back(i);
                          }
                        }
                      });
  std::vector<std::size_t> lines;
  for (const std::vector<std::size_t>& share : shares) {
    lines.insert(lines.end(), share.begin(), share.end());
  }
  return lines;
}

// The same reading where every edit is of one link whose digits few lines
// hold, as when a new link is added to every area of a hub: those lines are
// found in file order, and an area whose line is none of them is not looked
// up at random in the file. Nothing where that does not pay.
std::optional<std::vector<std::uint8_t>> LinkedAmongFewLines(const Squish::AreaFileImage& image,
                                                             const std::vector<LineEdit>& edits) {
  constexpr std::size_t kFewerThanEdits = 8;
  const std::string& link = edits.front().link;
  const bool oneLink = std::all_of(edits.begin(), edits.end(),
                                   [&link](const LineEdit& edit) { return edit.link == link; });
  if (!oneLink) return std::nullopt;
  const std::vector<std::size_t> holding = LinesHolding(image, LastDigits(link));
  if (holding.size() * kFewerThanEdits > edits.size()) return std::nullopt;
  // Each such line that its tag's look-up finds, by the folded hash of the tag.
  std::vector<std::pair<std::uint64_t, std::size_t>> named;
  for (const std::size_t line : holding) {
    const std::string_view tag = Squish::AreaTagOf(image.Line(line));
    if (image.FindAreaLine(tag) == line) named.emplace_back(TFUnit::FoldedHash(tag), line);
  }
  std::sort(named.begin(), named.end());
  std::vector<std::uint8_t> linked(edits.size(), 0);
  std::optional<Squish::SoughtAddress> sought;
  for (std::size_t i = 0; i < edits.size() && !named.empty(); ++i) {
    const std::string_view area = edits[i].area;
    const std::uint64_t hash = TFUnit::FoldedHash(area);
    auto it = std::lower_bound(named.begin(), named.end(), std::pair{hash, std::size_t{0}});
    for (; it != named.end() && it->first == hash; ++it) {
      const std::string_view line = image.Line(it->second);
      if (!TFUnit::SameText(Squish::AreaTagOf(line), area)) continue;
      ReadLinkedLine(line, edits[i], sought, linked[i]);
      break;
    }
  }
  return linked;
}

}  // namespace

void WarnAboutNoOps(CliSession::Session& session, LineEdit::Kind kind,
                    const std::vector<LineEdit>& edits) {
  if (kind != LineEdit::Kind::AddLink && kind != LineEdit::Kind::RemoveLink) return;
  if (edits.empty()) return;
  const Squish::AreaFileImage& image = session.Image();
  std::optional<std::vector<std::uint8_t>> linked = LinkedAmongFewLines(image, edits);
  if (!linked) linked = LinkedByLookUps(image, edits);
  // What the lines report is said by the edit that reads them next.
  Basic::HeldReports quiet;
  std::vector<int> states;
  Squish::LinkList scratch;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const LineEdit& edit = edits[i];
    bool isLinked = (*linked)[i] == 1;
    if ((*linked)[i] == kUnsure) {
      Squish::FindLinkInLine(image.Line(*image.FindAreaLine(edit.area)),
                             Squish::SoughtAddress(edit.link), states, scratch);
      isLinked = !states.empty();
    }
    if (kind == LineEdit::Kind::AddLink && isLinked) {
      session.Warn(edit.link + " already linked in " + TerminalText::AreaText(edit.area));
    } else if (kind == LineEdit::Kind::RemoveLink && !isLinked) {
      session.Warn(edit.link + " not linked in " + TerminalText::AreaText(edit.area));
    }
  }
  quiet.Drop();
}

}  // namespace Commands
