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

// A run of digits: its value and how many digits it has.
struct Run {
  std::uint32_t value = 0;
  std::uint32_t length = 0;
};

std::size_t ReadDigits(std::string_view text, std::size_t at, Run& run) {
  run = {};
  for (; at < text.size(); ++at) {
    const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(text[at]) - '0');
    if (digit > 9) break;
    run.value = run.value * 10 + digit;
    ++run.length;
  }
  return at;
}

// The forms of the usual link words, digit runs between separators: Z:N/F,
// N/F, F and /F, each with an optional .P, and .P alone.
enum class Form { Full, NetNode, Node, SlashNode, Point };

struct Written {
  Form form = Form::Full;
  Run zone, net, node, point;  // the runs the form has; point.length 0 when absent
  std::size_t length = 0;      // of the word
};

bool EndsWord(std::string_view text, std::size_t at) {
  return at == text.size() || text[at] == ' ';
}

// Reads the word at the front of Text as one of the forms; false for
// anything else.
bool ReadWritten(std::string_view text, Written& out) {
  if (text.empty()) return false;
  const char lead = text.front();
  std::size_t at = lead == '/' || lead == '.' ? 1 : 0;
  Run first;
  at = ReadDigits(text, at, first);
  if (first.length == 0) return false;
  out.point = {};
  if (lead == '.') {
    out.form = Form::Point;
    out.point = first;
  } else {
    out.form = lead == '/' ? Form::SlashNode : Form::Node;
    out.node = first;
    if (lead != '/' && at < text.size() && text[at] == ':') {
      out.form = Form::Full;
      out.zone = first;
      at = ReadDigits(text, at + 1, out.net);
      if (out.net.length == 0 || at == text.size() || text[at] != '/') return false;
      at = ReadDigits(text, at + 1, out.node);
      if (out.node.length == 0) return false;
    } else if (lead != '/' && at < text.size() && text[at] == '/') {
      out.form = Form::NetNode;
      out.net = first;
      at = ReadDigits(text, at + 1, out.node);
      if (out.node.length == 0) return false;
    }
    if (at < text.size() && text[at] == '.') {
      at = ReadDigits(text, at + 1, out.point);
      if (out.point.length == 0) return false;
    }
  }
  out.length = at;
  return EndsWord(text, at);
}

bool LengthIn(const Run& run, std::uint32_t low, std::uint32_t high) {
  return run.length >= low && run.length <= high;
}

// One part of an address key: the digits' value and how many there are (four
// at most), so that "052" and "52" differ as their texts do.
std::uint64_t PartKey(const Run& run) { return std::uint64_t{run.length} << 14 | run.value; }

// The moving base of the short forms: the text of its zone, net and node
// (the point never counts) and their runs. A new base shares the part in
// front of what was written with the old one, so only that part is copied.
class Base {
 public:
  // The AKA must be a right full address itself.
  bool Start(std::string_view aka) {
    Written written;
    if (!ReadWritten(aka, written) || written.length != aka.size() || written.form != Form::Full)
      return false;
    return Next(aka, written).has_value();
  }

  // How much of Text goes in front of Word (written as Written) to give its
  // address; none when the address has parts of the wrong lengths. Moves the
  // base past the part in front, which stays as it was.
  std::optional<std::size_t> Next(std::string_view word, const Written& written) {
    Run zone = m_zone, net = m_net, node = m_node;
    std::size_t prefix = 0;
    switch (written.form) {
      case Form::Full:
        zone = written.zone, net = written.net, node = written.node;
        break;
      case Form::NetNode:
        net = written.net, node = written.node, prefix = m_zone.length + 1;
        break;
      case Form::Node:
        node = written.node, prefix = m_zone.length + 1 + m_net.length + 1;
        break;
      case Form::SlashNode:
        node = written.node, prefix = m_zone.length + 1 + m_net.length;
        break;
      case Form::Point:
        prefix = m_zone.length + 1 + m_net.length + 1 + m_node.length;
        break;
    }
    const Run& point = written.point;
    if (!LengthIn(zone, 1, 2) || !LengthIn(net, 2, 4) || !LengthIn(node, 1, 4) ||
        point.length > 4) {
      return std::nullopt;
    }
    const std::uint64_t zoneKey =
        std::uint64_t{zone.length} << 7 | zone.value;  // two digits at most
    m_key = zoneKey << 51 | PartKey(net) << 34 | PartKey(node) << 17 | PartKey(point);
    if (written.form != Form::Point) {
      const std::size_t bare = word.size() - (point.length != 0 ? point.length + 1 : 0);
      word.copy(m_text.data() + prefix, bare);
      m_zone = zone, m_net = net, m_node = node;
    }
    return prefix;
  }

  std::string_view Text(std::size_t length) const { return {m_text.data(), length}; }
  // The key of the address Next read last.
  std::uint64_t Key() const { return m_key; }

 private:
  std::array<char, 16> m_text{};  // "zz:nnnn/ffff" at most
  Run m_zone, m_net, m_node;
  std::uint64_t m_key = 0;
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
    m_links.Add(state, m_base.Text(*prefix), word, m_base.Key());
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

void LinkList::Add(int state, std::string_view address, std::string_view more, std::uint64_t key) {
  m_items.push_back({key, static_cast<std::uint32_t>(m_text.size()),
                     static_cast<std::uint32_t>(address.size() + more.size()), state});
  m_text.append(address).append(more);
}

std::uint64_t UsualAddressKey(std::string_view address) {
  Written written;
  Base base;
  if (!ReadWritten(address, written) || written.length != address.size() ||
      written.form != Form::Full || !base.Next(address, written))
    return 0;
  return base.Key();
}

void ReadLinksOfLine(std::string_view line, LinkList& links) {
  links.Clear();
  if (UsualLine(line, links).Read()) return;
  links.Clear();
  for (const ScannedLink& link : LinksOfLine(line))
    links.Add(link.state, link.Address(), {}, UsualAddressKey(link.Address()));
}

}  // namespace Squish
