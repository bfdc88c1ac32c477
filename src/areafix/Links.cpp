/*
 * Turns the links file into a list of Link records and answers questions about them. ReadLinks
 * passes each line with content to ReadLine, which fills a Link or gives the reason it cannot, and
 * keeps the first line of a repeated address. Addresses go through NodeAddressText both when
 * stored and when looked up, so FindLink can compare plain text.
 */
#include "areafix/Links.h"

#include <algorithm>

#include "core/Address.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"

namespace AreaFix {
namespace {

// The words of a line between blanks and tabs.
std::vector<std::string_view> WordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && TFUnit::IsSpaceOrTab(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !TFUnit::IsSpaceOrTab(line[at])) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// Why the line names no link, or empty when it names one (stored in Link).
std::string ReadLine(std::string_view line, Link& link) {
  const std::vector<std::string_view> words = WordsOf(TFUnit::CodeOf(line));
  // ReadLinks skips lines without code before this, so there is a first word to look at.
  if (!TFUnit::SameText(words.front(), "link")) return "not a Link line";
  if (words.size() < 3) return "a Link line needs an address and a password";
  if (words.size() > 4) return "more words than address, password and groups";
  const std::string address = Basic::ExpandAddress(words[1], SelfVar::SysAddress);
  if (!Basic::IsRightAddress(address)) return "wrong address";
  link.address = NodeAddressText(address);
  link.password = std::string(words[2]);
  link.groups.clear();
  // The word Link itself counts: three words mean no groups word, which opens every area.
  link.everyArea = words.size() == 3;
  if (words.size() == 4) {
    for (const char c : words[3]) {
      if (c == '*') {
        // The loop goes on after a *, so a bad character later in the word still rejects the line.
        link.everyArea = true;
      } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        link.groups += TFUnit::UpperCase(std::string_view(&c, 1));
      } else {
        // An unreadable restriction must not become a permission.
        return "groups are letters A to Z or *";
      }
    }
  }
  return {};
}

}  // namespace

bool Link::MayHave(char group) const {
  // This comes first so that an area without a group is open here; a link held to letters gets no
  // such area.
  if (everyArea) return true;
  if (group == 0) return false;
  const char upper = TFUnit::UpperCase(std::string_view(&group, 1)).front();
  return groups.find(upper) != std::string::npos;
}

std::vector<Link> ReadLinks(const std::string& path) {
  TFUnit::TextFile file = TFUnit::TextFile::Open(path);
  std::vector<Link> links;
  // Skipped lines are counted too, so a warning gives the line's true place in the file.
  for (std::size_t number = 1; !file.Eof(); ++number) {
    const std::string_view line = file.ReadLine();
    if (TFUnit::Trim(TFUnit::CodeOf(line)).empty()) continue;
    Link link;
    const std::string wrong = ReadLine(line, link);
    if (!wrong.empty()) {
      Basic::ShowWarning("AreaFix links file " + path + ", line " + std::to_string(number) + ": " +
                         wrong + "; left out");
    } else if (FindLink(links, link.address) != nullptr) {
      Basic::ShowWarning("AreaFix links file " + path + ", line " + std::to_string(number) +
                         ": link " + link.address + " is named before; this line left out");
    } else {
      links.push_back(std::move(link));
    }
  }
  return links;
}

const Link* FindLink(const std::vector<Link>& links, std::string_view address) {
  const std::string wanted = NodeAddressText(address);
  const auto found = std::find_if(links.begin(), links.end(),
                                  [&](const Link& link) { return link.address == wanted; });
  // The pointer leads into the caller's vector and holds only until that vector changes or goes.
  return found == links.end() ? nullptr : &*found;
}

bool PasswordMatches(std::string_view given, std::string_view expected) {
  // Every byte of the longer one is looked at, whatever differs first.
  const std::size_t length = std::max(given.size(), expected.size());
  // Differing lengths count from the start: "ab" against "ab" plus a NUL byte would otherwise
  // match, as the padding below is also NUL.
  unsigned difference = given.size() == expected.size() ? 0U : 1U;
  for (std::size_t i = 0; i < length; ++i) {
    const char a = i < given.size() ? given[i] : '\0';
    const char b = i < expected.size() ? expected[i] : '\0';
    difference |= static_cast<unsigned char>(TFUnit::LowerAscii(a)) ^
                  static_cast<unsigned char>(TFUnit::LowerAscii(b));
  }
  // An empty expected password matches nothing, not even an empty given one.
  return difference == 0 && !expected.empty();
}

std::string NodeAddressText(std::string_view full) {
  std::string text(TFUnit::Trim(full));
  // 1:2/3.0 becomes 1:2/3, while 1:2/3.10 stays, as its last two characters are 10.
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

}  // namespace AreaFix
