#include "SubscriptionEdits.h"

#include <algorithm>

#include "core/Address.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/LinkOrder.h"
#include "model/LinkScan.h"

namespace Squish {
namespace {

using TFUnit::DropFirstWordView;
using TFUnit::TrimLeft;

// A flag of the head: entries 1..12, or any other word that begins with "-".
bool IsHeadFlag(std::string_view word, int k) {
  return (k >= 1 && k <= SelfVar::kFlagAka) || (k == 0 && !word.empty() && word.front() == '-');
}

std::string AkaOf(std::string_view line) {
  std::string aka = GetAreaFlagValue(line, 3, SelfVar::kFlagAka);
  return aka.empty() ? SelfVar::SysAddress : aka;
}

// Moves words of a line, with the spacing after them, from the rest to a
// prefix; a quoted description takes all its words along.
class WordMover {
 public:
  explicit WordMover(std::string_view line) : m_line(line), m_lastQuote(line.rfind('"')) {}

  void Move(std::string& prefix, std::string_view& rest, std::string_view word, int k) const {
    MoveOne(prefix, rest);
    if (k != 0 && SelfVar::AreaFlags[k].Quoted && word.find('"') != std::string_view::npos) {
      while (HasQuote(rest)) MoveOne(prefix, rest);
    }
  }

 private:
  static void MoveOne(std::string& prefix, std::string_view& rest) {
    prefix += TFUnit::LeadingWords(1, rest);
    rest = TrimLeft(DropFirstWordView(rest));
  }
  // Rest is always a tail of the line.
  bool HasQuote(std::string_view rest) const {
    return m_lastQuote != std::string_view::npos &&
           static_cast<std::size_t>(rest.data() - m_line.data()) <= m_lastQuote;
  }

  std::string_view m_line;
  std::size_t m_lastQuote;
};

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
  const std::string target(WithoutMark(linkArg));
  std::string base = AkaOf(line);
  std::size_t consumed = 0;
  std::string prefix = TFUnit::LeadingWords(3, line, &consumed);
  std::string_view rest = TrimLeft(std::string_view(line).substr(consumed));
  const WordMover mover(line);
  while (!rest.empty()) {
    std::string_view word = TFUnit::GetWordView(1, rest);
    const int k = MatchFlag(word);
    std::string_view stateToken;
    if (IsStatePrefix(k)) {
      stateToken = rest.substr(0, SelfVar::AreaFlags[k].Name.size());
      rest.remove_prefix(stateToken.size());
      word.remove_prefix(stateToken.size());
    }
    if (!IsHeadFlag(word, k) && !target.empty()) {
      const std::string address = Basic::ExpandAddress(word, base);
      if (word.empty() || word.front() != '.') base = address;
      if (address == target && rest.starts_with(word)) {
        std::string newLine = prefix + std::string(StateToken(state));
        newLine += rest;
        image.ChangeInFile(2, tag, std::move(newLine));
        return;
      }
    }
    prefix += stateToken;
    mover.Move(prefix, rest, word, k);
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
  const std::string_view line = TFUnit::Trim(found);
  const std::string aka = AkaOf(line);
  const Basic::TFtnAddress akaParsed = Basic::ParseAddress(aka);

  std::size_t consumed = 0;
  std::string head = TFUnit::LeadingWords(3, line, &consumed);
  std::string_view rest = TrimLeft(line.substr(consumed));
  const WordMover mover(line);
  while (!rest.empty()) {
    const std::string_view word = TFUnit::GetWordView(1, rest);
    const int k = MatchFlag(word);
    if (!IsHeadFlag(word, k)) break;
    mover.Move(head, rest, word, k);
  }
  head = std::string(TFUnit::TrimRight(head));

  LinkScanResult scanned = ScanLinks(rest, aka);
  std::vector<ScannedLink>& links = scanned.links;
  if (add) {
    const bool present = std::any_of(links.begin(), links.end(),
                                     [&](const ScannedLink& l) { return l.Address() == address; });
    if (!present) links.emplace_back(0, address);
  } else {
    std::erase_if(links, [&](const ScannedLink& l) { return l.Address() == address; });
  }
  SortByAka(links, akaParsed);

  // Words that are not valid links are kept: in front of the links, except a
  // state token without an address, which would claim the first link there.
  std::string newLine = head;
  std::string trailing;
  for (std::size_t i = 0; i < scanned.others.size(); ++i) {
    std::string& into = scanned.othersBind[i] ? trailing : newLine;
    into += ' ';
    into += scanned.others[i];
  }
  newLine += WriteLinks(links, aka);
  newLine += trailing;
  image.ChangeInFile(2, tag, std::move(newLine));
}

void SetLinkState(std::string_view area, std::string_view link, int state) {
  EditAreaFile(SelfVar::AreaFile, [&](AreaFileImage& image) {
    SetLinkState(image, area, link, state);
    image.Save();
  });
}

void AddRemove_Link(std::string_view area, std::string_view link, bool add) {
  EditAreaFile(SelfVar::AreaFile, [&](AreaFileImage& image) {
    AddRemove_Link(image, area, link, add);
    image.Save();
  });
}

}  // namespace Squish
