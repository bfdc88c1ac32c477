#pragma once
// Reads the link part of an area line from left to right: state prefixes,
// flags to step over, and short forms completed against a moving base (the
// AKA first, then the last link not written in point-relative form).

#include <string>
#include <string_view>
#include <vector>

#include "model/LinkEntries.h"

namespace Squish {

// A link as the lists show it: the entry (state mark + full address) is
// built once, so the lists take it as it is.
struct ScannedLink {
  ScannedLink(int linkState, std::string_view address);

  int state = 0;      // code 0..4
  std::string entry;  // mark + full address

  std::string_view Address() const { return EntryText(entry); }
};

struct LinkScanResult {
  std::vector<ScannedLink> links;
  // Words that are not valid links (flags, broken words, a state token
  // without an address), each group as written.
  std::vector<std::string_view> others;
  // Groups among `others` that would bind to a following word: a state
  // token with nothing after it.
  std::vector<bool> othersBind;
};

// Scans Text (views into it are returned) with the AKA as first base.
// An invalid address is reported through RightAddress and left out.
LinkScanResult ScanLinks(std::string_view text, std::string_view aka);

// The links of a whole line: an EchoArea line loses its description and its
// first three words; any other text is used whole. The AKA is its -p value
// or SysAddress.
std::vector<ScannedLink> LinksOfLine(std::string_view line);

}  // namespace Squish
