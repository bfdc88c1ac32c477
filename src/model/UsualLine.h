#pragma once
// The usual area line read in one pass by the rules of LinksOfLine: the
// first description is cut out up to the line's last quote, the AKA comes
// from the one -p in front of the links, flags are passed over, and every
// link must be a right address in one of the usual forms. Anything else
// makes the reader give up, and the caller falls back to the full word rules.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/UsualAddress.h"

namespace Squish {
namespace UsualLineWords {

constexpr std::size_t npos = std::string_view::npos;

// Where the word at From ends: at a blank, a tab or the end of the line,
// which part words as the word rules do. Npos when another control byte
// comes first: the word rules trim such bytes in front of a word.
inline std::size_t WordEnd(std::string_view line, std::size_t from) {
  while (from < line.size() && static_cast<unsigned char>(line[from]) > ' ') ++from;
  if (from < line.size() && !TFUnit::IsSpaceOrTab(line[from])) return npos;
  return from;
}

inline std::size_t SkipBlanks(std::string_view line, std::size_t from) {
  while (from < line.size() && TFUnit::IsSpaceOrTab(line[from])) ++from;
  return from;
}

}  // namespace UsualLineWords

// Readers that leave the flags among the links alone.
struct NoFlagsAmongLinks {
  void operator()(std::size_t, std::size_t) const {}
};

// Each link goes to OnLink(state, base, prefix, word): its address is the
// first Prefix bytes of the base's text followed by Word, its key the
// base's. Read() is false, with only some links given, where the line needs
// the full rules. An OnLink that returns a bool stops the reading where it
// returns false: the words after a link never change how it and the words
// before it read (the description's end, the line's last quote, is found
// from the whole line), so what was read up to there stands. Each flag that
// stands after a link (a state token is none) goes to OnFlag(begin, end),
// its place in the line, a description with all its words.
template <class OnLink, class OnFlagAmongLinks = NoFlagsAmongLinks>
class UsualLine {
 public:
  UsualLine(std::string_view line, OnLink onLink, OnFlagAmongLinks onFlag = {})
      : m_line(line), m_onLink(onLink), m_onFlag(onFlag) {}

  bool Read() {
    using UsualLineWords::npos;
    using UsualLineWords::SkipBlanks;
    using UsualLineWords::WordEnd;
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
      m_wordAt = at;
      at = m_line[at] == '-' ? Flag(at) : Link(at, 0);
      if (at == npos) return false;
    }
    // A quote outside the description.
    return m_firstQuote == npos || m_described;
  }

  // After Read: where the first link's word (its state token included)
  // begins; npos for a line without links.
  std::size_t FirstLinkAt() const { return m_firstLinkAt; }
  // After Read: the AKA the links are completed from and ordered by (a -p
  // value, else the system's address); valid while the line is.
  std::string_view Aka() const { return m_aka; }

 private:
  // Reads the flag word at At; where reading goes on, npos to give up.
  std::size_t Flag(std::size_t at) {
    using UsualLineWords::npos;
    const std::size_t end = UsualLineWords::WordEnd(m_line, at);
    if (end == npos) return npos;
    const std::string_view word = m_line.substr(at, end - at);
    const int k = MatchFlag(word);
    if (IsStatePrefix(k)) {
      const std::size_t name = SelfVar::AreaFlags[k].Name.size();
      return Link(word.size() > name ? at + name : UsualLineWords::SkipBlanks(m_line, end),
                  StateCodeOfFlag(k));
    }
    std::size_t next = end;
    if (k == SelfVar::kFlagDescription && !m_described) {
      next = Description(at, end);
    } else if (k == SelfVar::kFlagAka) {
      // A second -p restarts completion; left to the full rules.
      next = m_akaSeen ? npos : Aka(at, end);
    }
    if (m_linkSeen && next != npos) m_onFlag(at, next);
    return next;
  }

  std::size_t Description(std::size_t at, std::size_t end) {
    m_described = true;
    if (m_firstQuote == UsualLineWords::npos) return end;
    if (m_firstQuote < at || m_firstQuote >= end) return UsualLineWords::npos;
    return std::max(end, UsualLineWords::WordEnd(m_line, m_line.rfind('"')));
  }

  // The AKA must be known before the first link; a -p after links is left
  // to the full rules.
  std::size_t Aka(std::size_t at, std::size_t end) {
    using UsualLineWords::npos;
    m_akaSeen = true;
    if (m_linkSeen) return npos;
    std::size_t valueAt = at + SelfVar::AreaFlags[SelfVar::kFlagAka].Name.size();
    // A value apart from its -p is read as the first link too, which moves
    // the base there anyway; only a joined one is the AKA the links are
    // ordered by.
    const bool joined = valueAt != end;
    if (!joined) valueAt = UsualLineWords::SkipBlanks(m_line, end);
    const std::size_t valueEnd = UsualLineWords::WordEnd(m_line, valueAt);
    if (valueEnd == npos || m_line.substr(valueAt).starts_with("-$n")) return npos;
    if (valueEnd > valueAt) {
      const std::string_view value = m_line.substr(valueAt, valueEnd - valueAt);
      if (!m_base.Start(value)) return npos;
      if (joined) m_aka = value;
      m_baseReady = true;
    }
    return end;
  }

  // Reads the link written at At.
  std::size_t Link(std::size_t at, int state) {
    using UsualAddress::Base;
    if (!m_baseReady && !m_base.Start(m_aka)) return UsualLineWords::npos;
    m_baseReady = true;
    const std::string_view text(m_line.data() + at, m_line.size() - at);
    if (!ReadWritten(text, m_written)) return UsualLineWords::npos;
    const std::string_view word(text.data(), m_written.length);
    const std::size_t prefix = m_base.Next(word, m_written);
    if (prefix == Base::kNone) return UsualLineWords::npos;
    if (!m_linkSeen) m_firstLinkAt = m_wordAt;
    m_linkSeen = true;
    if constexpr (std::is_same_v<decltype(m_onLink(state, m_base, prefix, word)), bool>) {
      if (!m_onLink(state, m_base, prefix, word)) return m_line.size();
    } else {
      m_onLink(state, m_base, prefix, word);
    }
    return at + word.size();
  }

  std::string_view m_line;
  OnLink m_onLink;
  OnFlagAmongLinks m_onFlag;
  UsualAddress::Base m_base;
  UsualAddress::Written m_written;
  std::string_view m_aka = SelfVar::SysAddress;
  std::size_t m_firstQuote = UsualLineWords::npos;
  std::size_t m_wordAt = 0;
  std::size_t m_firstLinkAt = UsualLineWords::npos;
  bool m_baseReady = false;
  bool m_described = false;
  bool m_akaSeen = false;
  bool m_linkSeen = false;
};

}  // namespace Squish
