#include "LinkReader.h"

#include <array>
#include <optional>

#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/LinkScan.h"

namespace Squish {
namespace {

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

bool IsStatePrefix(int k) { return k >= SelfVar::kFlagReadOnly && k <= SelfVar::kFlagReadWrite; }

// The forms of the usual link words, digit runs between separators: Z:N/F,
// N/F, F and /F, each with an optional .P, and .P alone.
enum class Form { Full, NetNode, Node, SlashNode, Point };

struct Written {
  Form form = Form::Full;
  std::array<std::size_t, 4> runs{};  // lengths of the digit runs in order
  std::size_t runCount = 0;
  bool hasPoint = false;
  std::size_t length = 0;  // of the word
};

// Reads the word at the front of Text as one of the forms; false for
// anything else.
bool ReadWritten(std::string_view text, Written& out) {
  char lead = 0;
  std::array<char, 3> separators{};
  std::size_t separatorCount = 0;
  std::size_t run = 0;
  std::size_t i = 0;
  out.runCount = 0;
  for (; i < text.size() && text[i] != ' '; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++run;
      continue;
    }
    if (c != ':' && c != '/' && c != '.') return false;
    if (run == 0) {
      if (i != 0 || c == ':') return false;
      lead = c;
      continue;
    }
    if (separatorCount == separators.size()) return false;
    out.runs[out.runCount++] = run;
    separators[separatorCount++] = c;
    run = 0;
  }
  if (run == 0) return false;
  out.length = i;
  out.runs[out.runCount++] = run;
  out.hasPoint = separatorCount > 0 && separators[separatorCount - 1] == '.';
  const std::string_view shape(separators.data(), separatorCount - (out.hasPoint ? 1 : 0));
  if (lead == '.') {
    out.form = Form::Point;
    out.hasPoint = true;
    return separatorCount == 0;
  }
  if (lead == '/') {
    out.form = Form::SlashNode;
    return shape.empty();
  }
  if (shape == ":/") {
    out.form = Form::Full;
  } else if (shape == "/") {
    out.form = Form::NetNode;
  } else if (shape.empty()) {
    out.form = Form::Node;
  } else {
    return false;
  }
  return true;
}

bool LengthIn(std::size_t length, std::size_t low, std::size_t high) {
  return length >= low && length <= high;
}

// The moving base of the short forms: the text of its zone, net and node
// (the point never counts) and their lengths. A new base shares the part in
// front of what was written with the old one, so only that part is copied.
class Base {
 public:
  // The AKA must be a right full address itself.
  bool Start(std::string_view aka) {
    Written written;
    if (!ReadWritten(aka, written) || written.length != aka.size() || written.form != Form::Full)
      return false;
    m_zone = m_net = m_node = 0;
    return Next(aka, written).has_value();
  }

  // How much of Text goes in front of Word (written as Written) to give its
  // address; none when the address has parts of the wrong lengths. Moves the
  // base past the part in front, which stays as it was.
  std::optional<std::size_t> Next(std::string_view word, const Written& written) {
    const auto& runs = written.runs;
    std::size_t zone = m_zone, net = m_net, node = m_node, prefix = 0;
    switch (written.form) {
      case Form::Full:
        zone = runs[0], net = runs[1], node = runs[2];
        break;
      case Form::NetNode:
        net = runs[0], node = runs[1], prefix = m_zone + 1;
        break;
      case Form::Node:
        node = runs[0], prefix = m_zone + 1 + m_net + 1;
        break;
      case Form::SlashNode:
        node = runs[0], prefix = m_zone + 1 + m_net;
        break;
      case Form::Point:
        prefix = m_zone + 1 + m_net + 1 + m_node;
        break;
    }
    const std::size_t point = written.hasPoint ? runs[written.runCount - 1] : 0;
    if (!LengthIn(zone, 1, 2) || !LengthIn(net, 2, 4) || !LengthIn(node, 1, 4) || point > 4) {
      return std::nullopt;
    }
    if (written.form != Form::Point) {
      const std::size_t bare = word.size() - (written.hasPoint ? point + 1 : 0);
      word.copy(m_text.data() + prefix, bare);
      m_zone = zone, m_net = net, m_node = node;
    }
    return prefix;
  }

  std::string_view Text(std::size_t length) const { return {m_text.data(), length}; }

 private:
  std::array<char, 16> m_text{};  // "zz:nnnn/ffff" at most
  std::size_t m_zone = 0, m_net = 0, m_node = 0;
};

// The usual area line read in one pass by the rules of LinksOfLine: the
// first description is cut out up to the line's last quote, the AKA comes
// from the first -p, flags are passed over, and every link must be a right
// address in one of the usual forms. False, with Links incomplete, where the
// line needs the full rules.
class UsualLine {
 public:
  UsualLine(std::string_view line, LinkList& links) : m_line(line), m_links(links) {}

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
    if (k == SelfVar::kFlagAka && !m_akaSeen) return Aka(at, end);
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
    if (m_links.Size() != 0) return npos;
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
    const std::string_view text = m_line.substr(at);
    if (!ReadWritten(text, m_written)) return npos;
    const std::string_view word = text.substr(0, m_written.length);
    const std::optional<std::size_t> prefix = m_base.Next(word, m_written);
    if (!prefix) return npos;
    m_links.Add(state, m_base.Text(*prefix), word);
    return at + word.size();
  }

  std::string_view m_line;
  LinkList& m_links;
  Base m_base;
  Written m_written;
  std::size_t m_firstQuote = npos;
  bool m_baseReady = false;
  bool m_described = false;
  bool m_akaSeen = false;
};

}  // namespace

void LinkList::Add(int state, std::string_view address, std::string_view more) {
  m_items.push_back({static_cast<std::uint32_t>(m_text.size()),
                     static_cast<std::uint32_t>(address.size() + more.size()), state});
  m_text.append(address).append(more);
}

void ReadLinksOfLine(std::string_view line, LinkList& links) {
  links.Clear();
  if (UsualLine(line, links).Read()) return;
  links.Clear();
  for (const ScannedLink& link : LinksOfLine(line)) links.Add(link.state, link.Address());
}

}  // namespace Squish
