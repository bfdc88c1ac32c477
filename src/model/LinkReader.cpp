#include "LinkReader.h"

#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/LinkScan.h"
#include "model/UsualAddress.h"

namespace Squish {
namespace {

using UsualAddress::Base;
using UsualAddress::Written;

constexpr std::size_t npos = std::string_view::npos;

// Where the word at From ends: at a blank or the end of the line. Npos when
// a control byte comes first: white space other than blanks splits words
// by other rules.
std::size_t WordEnd(std::string_view line, std::size_t from) {
  while (from < line.size() && static_cast<unsigned char>(line[from]) > ' ') ++from;
  if (from < line.size() && line[from] != ' ') return npos;
  return from;
}

std::size_t SkipBlanks(std::string_view line, std::size_t from) {
  while (from < line.size() && line[from] == ' ') ++from;
  return from;
}

// The usual area line read in one pass by the rules of LinksOfLine: the
// first description is cut out up to the line's last quote, the AKA comes
// from the one -p in front of the links, flags are passed over, and every link must be a right
// address in one of the usual forms. Each link goes to OnLink(state, base,
// prefix, word): its address is the first Prefix bytes of the base's text
// followed by Word, its key the base's. False, with only some links given,
// where the line needs the full rules.
template <class OnLink>
class UsualLine {
 public:
  UsualLine(std::string_view line, OnLink onLink) : m_line(line), m_onLink(onLink) {}

  bool Read() {
    std::size_t at = 0;
    for (int word = 1; word <= 3; ++word) {
      const std::size_t start = SkipBlanks(m_line, at);
      at = WordEnd(m_line, start);
      if (at == npos) return false;
      if (word == 1 && !TFUnit::SameText(m_line.substr(start, at - start), "echoarea"))
        return false;
    }
    m_firstQuote = m_line.find('"', at);
    for (at = SkipBlanks(m_line, at); at < m_line.size(); at = SkipBlanks(m_line, at)) {
      at = m_line[at] == '-' ? Flag(at) : Link(at, 0);
      if (at == npos) return false;
    }
    // A quote outside the description.
    return m_firstQuote == npos || m_described;
  }

 private:
  // Reads the flag word at At; where reading goes on, npos to give up.
  std::size_t Flag(std::size_t at) {
    const std::size_t end = WordEnd(m_line, at);
    if (end == npos) return npos;
    const std::string_view word = m_line.substr(at, end - at);
    const int k = MatchFlag(word);
    if (IsStatePrefix(k)) {
      const std::size_t name = SelfVar::AreaFlags[k].Name.size();
      return Link(word.size() > name ? at + name : SkipBlanks(m_line, end), StateCodeOfFlag(k));
    }
    if (k == SelfVar::kFlagDescription && !m_described) return Description(at, end);
    // A second -p restarts completion; left to the full rules.
    if (k == SelfVar::kFlagAka) return m_akaSeen ? npos : Aka(at, end);
    return end;
  }

  std::size_t Description(std::size_t at, std::size_t end) {
    m_described = true;
    if (m_firstQuote == npos) return end;
    if (m_firstQuote < at || m_firstQuote >= end) return npos;
    return std::max(end, WordEnd(m_line, m_line.rfind('"')));
  }

  // The AKA must be known before the first link; a -p after links is left
  // to the full rules.
  std::size_t Aka(std::size_t at, std::size_t end) {
    m_akaSeen = true;
    if (m_linkSeen) return npos;
    std::size_t valueAt = at + SelfVar::AreaFlags[SelfVar::kFlagAka].Name.size();
    if (valueAt == end) valueAt = SkipBlanks(m_line, end);
    const std::size_t valueEnd = WordEnd(m_line, valueAt);
    if (valueEnd == npos || m_line.substr(valueAt).starts_with("-$n")) return npos;
    if (valueEnd > valueAt && !m_base.Start(m_line.substr(valueAt, valueEnd - valueAt)))
      return npos;
    m_baseReady = valueEnd > valueAt;
    return end;
  }

  // Reads the link written at At.
  std::size_t Link(std::size_t at, int state) {
    if (!m_baseReady && !m_base.Start(SelfVar::SysAddress)) return npos;
    m_baseReady = true;
    const std::string_view text(m_line.data() + at, m_line.size() - at);
    if (!ReadWritten(text, m_written)) return npos;
    const std::string_view word(text.data(), m_written.length);
    const std::size_t prefix = m_base.Next(word, m_written);
    if (prefix == Base::kNone) return npos;
    m_linkSeen = true;
    m_onLink(state, m_base, prefix, word);
    return at + word.size();
  }

  std::string_view m_line;
  OnLink m_onLink;
  Base m_base;
  Written m_written;
  std::size_t m_firstQuote = npos;
  bool m_baseReady = false;
  bool m_described = false;
  bool m_akaSeen = false;
  bool m_linkSeen = false;
};

}  // namespace

void LinkList::Add(int state, std::string_view address, std::string_view more, std::uint64_t key) {
  m_items.push_back({key, static_cast<std::uint32_t>(m_text.size()),
                     static_cast<std::uint32_t>(address.size() + more.size()), state});
  m_text.append(address).append(more);
}

void ReadLinksOfLine(std::string_view line, LinkList& links) {
  line = TFUnit::CodeOf(line);
  links.Clear();
  const auto add = [&links](int state, const Base& base, std::size_t prefix,
                            std::string_view word) {
    links.Add(state, base.Text(prefix), word, base.Key());
  };
  if (UsualLine(line, add).Read()) return;
  links.Clear();
  for (const ScannedLink& link : LinksOfLine(line))
    links.Add(link.state, link.Address(), {}, UsualAddressKey(link.Address()));
}

void FindLinkInLine(std::string_view line, const SoughtAddress& sought, std::vector<int>& states,
                    LinkList& scratch) {
  states.clear();
  // A link of the one-pass reading always has a key: a sought address
  // without one is never among them, and one with a key is where the keys agree.
  const std::uint64_t key = sought.Key();
  const auto match = [&states, key](int state, const Base& base, std::size_t, std::string_view) {
    if (base.Key() == key) states.push_back(state);
  };
  if (UsualLine(TFUnit::CodeOf(line), match).Read()) return;
  states.clear();
  ReadLinksOfLine(line, scratch);
  for (std::size_t i = 0; i < scratch.Size(); ++i) {
    if (sought.Is(scratch, i)) states.push_back(scratch.State(i));
  }
}

}  // namespace Squish
