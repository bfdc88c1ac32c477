/*
 * Reads an address word into digit runs, completes it against a base that moves with each word,
 * and packs the result into one integer that can be turned back into text. ReadWritten settles the
 * form, then Base::Next takes the missing front parts from the base, checks the lengths and builds
 * the key. Start has to succeed before Next is given a short form, since those forms borrow the
 * base's runs and text. UsualAddressKey takes the same path for a single full address.
 */
#include "UsualAddress.h"

#include <cstring>
#include <utility>

namespace Squish::UsualAddress {
namespace {

// A character below '0' wraps to a large unsigned number, so one comparison rejects every
// non-digit. The value can wrap on ten or more digits, but the length stays right, and Next
// refuses such runs by length.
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

bool EndsWord(std::string_view text, std::size_t at) {
  return at == text.size() || text[at] == ' ' || text[at] == '\t';
}

bool LengthIn(const Run& run, std::uint32_t low, std::uint32_t high) {
  return run.length >= low && run.length <= high;
}

// One part of an address key: the digits' value and how many there are (four
// at most), so that "052" and "52" differ as their texts do.
std::uint64_t PartKey(const Run& run) { return std::uint64_t{run.length} << 14 | run.value; }

}  // namespace

bool ReadWritten(std::string_view text, Written& out) {
  if (text.empty()) return false;
  const char lead = text.front();
  std::size_t at = lead == '/' || lead == '.' ? 1 : 0;
  Run first;
  at = ReadDigits(text, at, first);
  if (first.length == 0) return false;
  // Callers may reuse one Written, so the point is cleared here; a zone or net the form lacks
  // keeps its old contents, and Next doesn't read it.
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

bool Base::Start(std::string_view aka) {
  Written written;
  if (!ReadWritten(aka, written) || written.length != aka.size() || written.form != Form::Full)
    return false;
  return Next(aka, written) != kNone;
}

// Works on copies of the runs, so a refused word leaves base, text and key as they were. With base
// 2:5020/1042, "113" gets prefix 7 ("2:5020/"), "/113" gets 6 because it brings its own slash, and
// ".5" gets all 11.
std::size_t Base::Next(std::string_view word, const Written& written) {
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
  // The narrow usual shapes only: a longer part or a one-digit net is left to
  // the full rules, and zone and net 0 are no address at all.
  if (!LengthIn(zone, 1, 2) || !LengthIn(net, 2, 4) || !LengthIn(node, 1, 4) || point.length > 4 ||
      zone.value == 0 || net.value == 0) {
    return kNone;
  }
  // Values up to 9999 fit 14 bits and lengths up to 4 fit the 3 above, so the parts never overlap.
  // The zone's length is at least 1, which keeps every key different from 0.
  const std::uint64_t zoneKey = std::uint64_t{zone.length} << 7 | zone.value;  // two digits at most
  m_key = zoneKey << kZoneShift | PartKey(net) << kNetShift | PartKey(node) << kNodeShift |
          PartKey(point);
  if (written.form != Form::Point) {
    // The point is left out of the base: of "113.5" only 3 characters are copied. Word must be
    // exactly the text that Written was read from, or this count is wrong.
    const std::size_t bare = word.size() - (point.length != 0 ? point.length + 1 : 0);
    std::memcpy(m_text.data() + prefix, word.data(), bare);
    m_zone = zone, m_net = net, m_node = node;
  }
  return prefix;
}

}  // namespace Squish::UsualAddress

namespace Squish {

// A full address borrows nothing from the base, so a fresh one will do without Start.
std::uint64_t UsualAddressKey(std::string_view address) {
  UsualAddress::Written written;
  UsualAddress::Base base;
  if (!UsualAddress::ReadWritten(address, written) || written.length != address.size() ||
      written.form != UsualAddress::Form::Full ||
      base.Next(address, written) == UsualAddress::Base::kNone)
    return 0;
  return base.Key();
}

UsualKeyParts PartsOfUsualKey(std::uint64_t key) {
  const auto part = [key](int shift) {
    return std::pair{static_cast<std::uint32_t>(key >> shift & 0x3FFF),
                     static_cast<std::uint32_t>(key >> (shift + 14) & 7)};
  };
  const auto [net, netLength] = part(kNetShift);
  const auto [node, nodeLength] = part(kNodeShift);
  const auto [point, pointLength] = part(0);
  const auto zone = static_cast<std::uint32_t>(key >> kZoneShift & 0x7F);
  const auto zoneLength = static_cast<std::uint32_t>(key >> (kZoneShift + 7));
  return {{zone, net, node, point}, {zoneLength, netLength, nodeLength, pointLength}};
}

std::string UsualKeyText(std::uint64_t key) {
  const UsualKeyParts parts = PartsOfUsualKey(key);
  std::string text;
  const auto append = [&](std::size_t part) {
    // The digits as written, leading zeros included.
    char digits[8];
    std::uint32_t value = parts.value[part];
    // Filled from the last digit back, so value 52 with length 3 gives "052".
    for (std::uint32_t i = parts.length[part]; i > 0; --i) {
      digits[i - 1] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    text.append(digits, parts.length[part]);
  };
  append(0);
  text += ':';
  append(1);
  text += '/';
  append(2);
  // Decided by length, not value: a written ".0" has length 1 and is kept.
  if (parts.length[3] != 0) {
    text += '.';
    append(3);
  }
  return text;
}

}  // namespace Squish
