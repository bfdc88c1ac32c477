/*
 * Changes flags on an area line while its links go on naming the same nodes, and compares the
 * links two lines read as. A flag edit works on the whole line first; if it touched the AKA, the
 * old and new link parts are split into words, paired by position, and the new one is rebuilt from
 * left to right against a running base. The comparisons read lines with reports held back, so
 * asking twice tells the user nothing twice.
 */
#include "LinkPart.h"

#include <algorithm>
#include <vector>

#include "core/Address.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkReader.h"
#include "model/LinkScan.h"

namespace Squish {
namespace {

std::vector<const PartWord*> LinkPlaces(const std::vector<PartWord>& words) {
  std::vector<const PartWord*> places;
  for (const PartWord& word : words) {
    if (word.IsLinkPlace()) places.push_back(&word);
  }
  return places;
}

}  // namespace

bool HasPath(std::string_view line) {
  for (int i = 0; i < 2; ++i) line = TFUnit::DropFirstWordView(line);
  return !TFUnit::TrimLeft(line).empty();
}

void ReportNoPath(std::string_view tag, std::string_view sender) {
  Basic::ShowError(
      "Area " + std::string(tag) + " has no message base path; its line is left as it is", sender);
}

std::vector<std::pair<std::string, int>> LinkReading(std::string_view line) {
  std::vector<ScannedLink> links;
  {
    // What the line reports was told when it was read for the edit.
    Basic::HeldReports quiet;
    links = LinksOfLine(line);
    quiet.Drop();
  }
  std::vector<std::pair<std::string, int>> reading;
  reading.reserve(links.size());
  for (const ScannedLink& link : links) reading.emplace_back(link.Address(), link.state);
  // Sorted so that two lines holding the same links in different order compare equal; a repeated
  // link still counts each time.
  std::sort(reading.begin(), reading.end());
  return reading;
}

bool SameLinkReading(std::string_view a, std::string_view b) {
  // Kept per thread, so the lists are reused from call to call without being shared between
  // threads.
  thread_local LinkList first;
  thread_local LinkList second;
  {
    Basic::HeldReports quiet;
    ReadLinksOfLine(a, first);
    ReadLinksOfLine(b, second);
    quiet.Drop();
  }
  // An edit of flags leaves the links in their order: the same list in the
  // same order settles it without the sorted reading.
  if (first.Size() == second.Size()) {
    std::size_t i = 0;
    while (i < first.Size() && first.State(i) == second.State(i) &&
           first.Address(i) == second.Address(i)) {
      ++i;
    }
    if (i == first.Size()) return true;
  }
  // The same links may still stand in another order, which only the sorted readings can tell.
  return LinkReading(a) == LinkReading(b);
}

void ReportOtherLinksChanged(std::string_view tag, std::string_view sender) {
  Basic::ShowError("Area " + std::string(tag) +
                       ": the edit would change other links the tosser reads; its line is left "
                       "as it is",
                   sender);
}

std::size_t PartOffset(std::string_view line) {
  // What TFUnit::LeadingWords(3, ...) consumes, without building its text:
  // asked for every line of a bulk edit.
  std::size_t at = 0;
  auto skipSpacesAndTabs = [&] {
    while (at < line.size() && TFUnit::IsSpaceOrTab(line[at])) ++at;
  };
  for (int word = 0; word < 3; ++word) {
    skipSpacesAndTabs();
    while (at < line.size() && TFUnit::IsWhite(line[at])) ++at;
    // The clamp keeps a line that ends early in range: the offset is then its size and the part
    // after it is empty. In "Area tag path 2:5/1" the result is 14, where the link begins.
    at = std::min(TFUnit::FindSeparator(line, at), line.size());
  }
  skipSpacesAndTabs();
  return at;
}

std::string KeepLinkMeaning(std::string_view before, std::string_view after) {
  const std::string_view oldPart = before.substr(PartOffset(before));
  const std::size_t offset = PartOffset(after);
  const std::string_view newPart = after.substr(offset);
  const std::vector<PartWord> oldWords = ReadPartWords(oldPart, SelfVar::SysAddress, false);
  const std::vector<PartWord> newWords = ReadPartWords(newPart, SelfVar::SysAddress, false);
  const std::vector<const PartWord*> oldPlaces = LinkPlaces(oldWords);
  // Only flags changed: the link places stand in the same order.
  if (LinkPlaces(newWords).size() != oldPlaces.size()) return std::string(after);

  std::string result(after.substr(0, offset));
  std::size_t copied = 0;
  std::string base = SelfVar::SysAddress;
  std::size_t place = 0;
  for (const PartWord& word : newWords) {
    if (!word.IsLinkPlace()) {
      // A flag that sets the AKA moves the base for the words after it, just as when the line is
      // read.
      base = BaseAfter(newPart, {word}, base);
      continue;
    }
    const PartWord& old = *oldPlaces[place++];
    const std::string_view written = newPart.substr(word.addressAt, word.end - word.addressAt);
    std::string text;
    if (old.kind == PartWord::Kind::Link) {
      // A link written 200 under AKA 2:5020/100 would name 2:5030/200 once the AKA is 2:5030/7, so
      // it is shortened anew from its old full address.
      text = Basic::ShortenAddress(old.full, base);
    } else if (old.full.empty() || Basic::ExpandAddress(written, base) == old.full) {
      text = written;
    } else {
      text = old.full;
    }
    // The base follows the word as now written, since the next short form is completed against it.
    if (MovesBase(text, old.full)) base = old.full;
    // Copying up to the address, not up to the word's begin, carries over the flags, spacing and
    // state token in front of it.
    result.append(newPart.substr(copied, word.addressAt - copied));
    result += text;
    copied = word.end;
  }
  result.append(newPart.substr(copied));
  return result;
}

bool FlagHoldsValue(std::string_view line, int flag, std::string_view value) {
  const std::string_view word = FindFlagWord(line, 3, flag);
  // An absent flag holds no value, not even an empty one, so setting it to empty still counts as a
  // change.
  if (word.empty()) return false;
  if (SelfVar::AreaFlags[flag].Quoted) return GetAreaFlagValue(line, 3, flag) == value;
  return word.substr(SelfVar::AreaFlags[flag].Name.size()) == value;
}

void EditAreaFlag(std::string& line, int flag, bool remove, std::string_view value) {
  const std::string before = line;
  if (remove) {
    RemoveAreaFlag(line, 3, flag);
  } else {
    SetAreaFlag(line, 3, flag, value);
  }
  // Links are completed against the AKA, so other flags need no rewriting of them; the copy taken
  // before the edit supplies the old meanings.
  if (flag == SelfVar::kFlagAka && line != before) line = KeepLinkMeaning(before, line);
}

}  // namespace Squish
