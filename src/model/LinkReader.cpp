#include "LinkReader.h"

#include <array>
#include <optional>

#include "core/Address.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/LinkScan.h"

namespace Squish {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Where a word of a line that holds no white space but blanks begins:
// at or after From, not inside another word.
std::size_t FindWordStart(std::string_view line, std::string_view start, std::size_t from) {
  for (std::size_t at = line.find(start, from); at != npos; at = line.find(start, at + 1)) {
    if (at == 0 || line[at - 1] == ' ') return at;
  }
  return npos;
}

std::size_t WordEnd(std::string_view line, std::size_t from) {
  const std::size_t blank = line.find(' ', from);
  return blank == npos ? line.size() : blank;
}

// The words of a line from a position on, passing over one cut-out span.
class WordWalk {
 public:
  WordWalk(std::string_view line, std::size_t from) : m_line(line), m_pos(from) {}
  void Skip(std::size_t begin, std::size_t end) {
    m_skipBegin = begin;
    m_skipEnd = end;
  }
  // The next word; empty at the end of the line.
  std::string_view Next() {
    for (;;) {
      while (m_pos < m_line.size() && m_line[m_pos] == ' ') ++m_pos;
      if (m_pos != m_skipBegin) break;
      m_pos = m_skipEnd;
    }
    const std::size_t start = m_pos;
    m_pos = WordEnd(m_line, m_pos);
    return m_line.substr(start, m_pos - start);
  }
  std::size_t Position() const { return m_pos; }

 private:
  std::string_view m_line;
  std::size_t m_pos;
  std::size_t m_skipBegin = npos;
  std::size_t m_skipEnd = npos;
};

bool HasControlBytes(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < ' ') return true;
  }
  return false;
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
};

// Reads Word as one of the forms; false for anything else.
bool ReadWritten(std::string_view word, Written& out) {
  char lead = 0;
  std::array<char, 3> separators{};
  std::size_t separatorCount = 0;
  std::size_t run = 0;
  out.runCount = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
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
    if (!ReadWritten(aka, written) || written.form != Form::Full) return false;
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

// The usual area line read in one pass, by the rules of LinksOfLine: the
// description (up to the line's last quote) is cut out, the AKA comes from
// -p, flags are passed over, and every link must be a right address. False,
// with Links incomplete, where the line needs the full rules.
bool ReadUsualLine(std::string_view line, LinkList& links) {
  if (HasControlBytes(line)) return false;
  WordWalk head(line, 0);
  if (!TFUnit::SameText(head.Next(), "echoarea")) return false;
  head.Next();
  head.Next();
  const std::size_t linksFrom = head.Position();

  std::size_t cutBegin = npos;
  std::size_t cutEnd = npos;
  const std::size_t description = FindWordStart(line, "-$n", linksFrom);
  const std::size_t lastQuote = line.rfind('"');
  if (description != npos) {
    cutBegin = description;
    cutEnd = WordEnd(line, description);
    const bool quoted = line.substr(description, cutEnd - description).find('"') != npos;
    if (quoted && lastQuote >= cutEnd) cutEnd = WordEnd(line, lastQuote);
  }
  // Quotes anywhere else make words the full rules take apart differently.
  if (lastQuote != npos && lastQuote >= linksFrom) {
    const std::size_t firstQuote = line.find('"', linksFrom);
    if (cutBegin == npos || firstQuote < cutBegin || lastQuote >= cutEnd) return false;
  }

  std::string_view aka;
  std::size_t akaAt = FindWordStart(line, "-p", linksFrom);
  while (akaAt != npos && akaAt >= cutBegin && akaAt < cutEnd)
    akaAt = FindWordStart(line, "-p", akaAt + 1);
  if (akaAt != npos) {
    WordWalk value(line, akaAt + 2);
    value.Skip(cutBegin, cutEnd);
    aka = value.Next();
  }
  if (aka.empty()) aka = SelfVar::SysAddress;

  Base base;
  if (!base.Start(aka)) return false;
  Written written;
  WordWalk walk(line, linksFrom);
  walk.Skip(cutBegin, cutEnd);
  for (std::string_view word = walk.Next(); !word.empty(); word = walk.Next()) {
    int state = 0;
    if (word.front() == '-') {
      const int k = MatchFlag(word);
      if (!IsStatePrefix(k)) continue;
      state = StateCodeOfFlag(k);
      word.remove_prefix(SelfVar::AreaFlags[k].Name.size());
      if (word.empty()) word = walk.Next();
    }
    if (!ReadWritten(word, written)) return false;
    const std::optional<std::size_t> prefix = base.Next(word, written);
    if (!prefix) return false;
    links.Add(state, base.Text(*prefix), word);
  }
  return true;
}

}  // namespace

void LinkList::Add(int state, std::string_view address, std::string_view more) {
  m_items.push_back({static_cast<std::uint32_t>(m_text.size()),
                     static_cast<std::uint32_t>(address.size() + more.size()), state});
  m_text.append(address).append(more);
}

void ReadLinksOfLine(std::string_view line, LinkList& links) {
  links.Clear();
  if (ReadUsualLine(line, links)) return;
  links.Clear();
  for (const ScannedLink& link : LinksOfLine(line)) links.Add(link.state, link.Address());
}

}  // namespace Squish
