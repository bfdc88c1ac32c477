#include "LinkScan.h"

#include "core/Address.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"

namespace Squish {
namespace {

using TFUnit::DropFirstWordView;
using TFUnit::TrimLeft;

// Text from Start up to where Rest now begins, without trailing white space.
std::string_view Span(std::string_view start, std::string_view rest) {
  return TFUnit::TrimRight(start.substr(0, static_cast<std::size_t>(rest.data() - start.data())));
}

}  // namespace

ScannedLink::ScannedLink(int linkState, std::string_view address) : state(linkState) {
  const std::string_view mark = StateMark(linkState);
  entry.reserve(mark.size() + address.size());
  entry.append(mark).append(address);
}

LinkScanResult ScanLinks(std::string_view text, std::string_view aka) {
  LinkScanResult result;
  const std::string_view whole = TFUnit::Trim(text);
  std::string_view rest = whole;
  // Rest is always a tail of Whole, so one search for the last quote answers
  // "does the rest still hold a quote" at every step.
  const std::size_t lastQuote = whole.rfind('"');
  auto restHasQuote = [&] {
    return lastQuote != std::string_view::npos &&
           static_cast<std::size_t>(rest.data() - whole.data()) <= lastQuote;
  };
  std::string base(aka);
  while (!rest.empty()) {
    const std::string_view start = rest;
    const std::string_view token = TFUnit::GetWordView(1, rest);
    const int k = MatchFlag(token);
    int state = 0;
    if (!token.empty() && token.front() == '-' && !IsStatePrefix(k)) {
      // A flag: stepped over, a quoted value with all its words.
      rest = DropFirstWordView(rest);
      if (k != 0 && SelfVar::AreaFlags[k].Quoted) {
        while (restHasQuote()) rest = DropFirstWordView(rest);
      }
      result.others.push_back(Span(start, rest));
      result.othersBind.push_back(false);
      rest = TrimLeft(rest);
      continue;
    }
    if (IsStatePrefix(k)) {
      state = StateCodeOfFlag(k);
      rest.remove_prefix(SelfVar::AreaFlags[k].Name.size());
    }
    const std::string_view written = TFUnit::GetWordView(1, rest);
    std::string address = Basic::ExpandAddress(written, base);
    rest = DropFirstWordView(rest);
    if (Basic::RightAddress(address)) {
      if (written.empty() || written.front() != '.') base = address;
      result.links.emplace_back(state, address);
    } else {
      result.others.push_back(Span(start, rest));
      result.othersBind.push_back(state != 0 && written.empty());
    }
    rest = TrimLeft(rest);
  }
  return result;
}

std::vector<ScannedLink> LinksOfLine(std::string_view line) {
  std::string work;
  std::string_view rest = line;
  if (TFUnit::SameText(TFUnit::GetWordView(1, line), "echoarea")) {
    if (line.find("-$n") != std::string_view::npos) {
      work = line;
      RemoveAreaFlag(work, 3, SelfVar::kFlagDescription);
      rest = work;
    }
    for (int i = 0; i < 3; ++i) rest = DropFirstWordView(rest);
  }
  rest = TFUnit::Trim(rest);
  std::string aka = GetAreaFlagValue(rest, 0, SelfVar::kFlagAka);
  if (aka.empty()) aka = SelfVar::SysAddress;
  return std::move(ScanLinks(rest, aka).links);
}

}  // namespace Squish
