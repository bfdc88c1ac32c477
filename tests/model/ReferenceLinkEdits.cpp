#include "ReferenceLinkEdits.h"

#include <algorithm>

#include "core/Address.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/LinkEntries.h"
#include "model/LinkOrder.h"
#include "model/LinkPart.h"
#include "model/LinkScan.h"
#include "model/SubscriptionEdits.h"

namespace ReferenceLinkEdits {

using namespace Squish;

namespace {

std::string_view TextOf(std::string_view part, const PartWord& word) {
  return part.substr(word.begin, word.end - word.begin);
}

// The words of a link part that is written anew: the flags go to the head,
// the links are sorted and shortened, and every other word follows them.
struct LinkPartWords {
  std::vector<const PartWord*> flags;
  std::vector<ScannedLink> links;
  std::vector<const PartWord*> odd;
};

LinkPartWords SortOut(const std::vector<PartWord>& words) {
  LinkPartWords sorted;
  for (const PartWord& word : words) {
    switch (word.kind) {
      case PartWord::Kind::Flag:
        sorted.flags.push_back(&word);
        break;
      case PartWord::Kind::Link:
        sorted.links.emplace_back(word.state, word.full);
        break;
      case PartWord::Kind::Odd:
        sorted.odd.push_back(&word);
        break;
    }
  }
  return sorted;
}

// The other words after the links, each as written where it still names
// what it named, else with its completed form: a short form after the
// links would be completed against another base.
std::string OddWords(std::string_view part, const std::vector<const PartWord*>& odd,
                     std::string base) {
  std::string text;
  for (const PartWord* word : odd) {
    const std::string_view written = part.substr(word->addressAt, word->end - word->addressAt);
    text += ' ';
    if (word->full.empty() || Basic::ExpandAddress(written, base) == word->full) {
      text += TextOf(part, *word);
      if (MovesBase(written, word->full)) base = word->full;
    } else {
      text += StateToken(word->state);
      text += word->full;
      if (MovesBase(word->full, word->full)) base = word->full;
    }
  }
  return text;
}

}  // namespace

void SetLinkState(AreaFileImage& image, std::string_view area, std::string_view link, int state) {
  std::string tag(area);
  std::string linkArg(link);
  if (HasMark(tag)) {
    linkArg = tag.substr(0, 2) + linkArg;
    tag.erase(0, 2);
  }
  const std::string line = image.GetAreaLine(tag);
  if (line.empty()) {
    Basic::ShowError("Area not found", kSetLinkStateSender);
    return;
  }
  if (!HasPath(line)) {
    ReportNoPath(tag, kSetLinkStateSender);
    return;
  }
  const std::string target(WithoutMark(linkArg));
  const std::size_t offset = PartOffset(line);
  const std::string_view part = std::string_view(line).substr(offset);
  for (const PartWord& word : ReadPartWords(part, SelfVar::SysAddress, false)) {
    if (!word.IsLinkPlace() || target.empty() || word.full != target) continue;
    // Only the state token changes: the address stays as it was written.
    std::string newLine = line.substr(0, offset + word.begin);
    newLine += StateToken(state);
    newLine += part.substr(word.addressAt);
    image.ChangeInFile(2, tag, std::move(newLine));
    return;
  }
  // Not among the area's links: the line stays exactly as it is.
  Basic::ShowError("Link " + target + " not found in area " + tag, kSetLinkStateSender);
}

void AddRemove_Link(AreaFileImage& image, std::string_view area, std::string_view link, bool add) {
  const std::string tag(WithoutMark(area));
  const std::string address(WithoutMark(link));
  const std::string found = image.GetAreaLine(tag);
  if (found.empty()) {
    Basic::ShowError("Cound not get area string", kAddRemoveLinkSender);
    return;
  }
  if (!HasPath(found)) {
    ReportNoPath(tag, kAddRemoveLinkSender);
    return;
  }
  if (!Basic::RightAddress(address)) return;
  const std::string_view line = TFUnit::Trim(found);
  const std::size_t offset = PartOffset(line);
  const std::string_view part = line.substr(offset);
  const std::vector<PartWord> words = ReadPartWords(part, SelfVar::SysAddress, true);
  LinkPartWords sorted = SortOut(words);

  // The head: keyword, tag, path and the flags in front of the first link
  // as spaced in the file, then the flags that stood among the links.
  std::size_t headEnd = part.size();
  for (const PartWord& word : words) {
    if (word.IsLinkPlace()) {
      headEnd = word.begin;
      break;
    }
  }
  std::string head(line.substr(0, offset + headEnd));
  head = TFUnit::TrimRight(head);
  std::vector<PartWord> flagWords;
  for (const PartWord* flag : sorted.flags) {
    if (flag->begin > headEnd) {
      head += ' ';
      head += TextOf(part, *flag);
    }
    flagWords.push_back(*flag);
  }
  const std::string base = BaseAfter(part, flagWords, SelfVar::SysAddress);

  std::vector<ScannedLink>& links = sorted.links;
  if (add) {
    const bool present = std::any_of(links.begin(), links.end(),
                                     [&](const ScannedLink& l) { return l.Address() == address; });
    if (!present) links.emplace_back(0, address);
  } else {
    std::erase_if(links, [&](const ScannedLink& l) { return l.Address() == address; });
  }
  SortByAka(links, Basic::ParseAddress(base));

  std::string newLine = head + WriteLinks(links, base);
  newLine += OddWords(part, sorted.odd, links.empty() ? base : std::string(links.back().Address()));
  // The new line must read as exactly these links, whatever else it holds.
  std::vector<std::pair<std::string, int>> expected;
  for (const ScannedLink& l : links) expected.emplace_back(l.Address(), l.state);
  std::sort(expected.begin(), expected.end());
  if (LinkReading(newLine) != expected) {
    ReportOtherLinksChanged(tag, kAddRemoveLinkSender);
    return;
  }
  image.ChangeInFile(2, tag, std::move(newLine));
}

}  // namespace ReferenceLinkEdits
