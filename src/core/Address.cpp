#include "Address.h"

#include <charconv>

#include "IoError.h"
#include "Reports.h"
#include "Words.h"

namespace Basic {
namespace {

std::int32_t ParseNumber(std::string_view part, std::string_view addr) {
  std::int32_t value = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, value);
  if (part.empty() || ec != std::errc() || ptr != end || part.front() == '-') {
    throw IoError("Cannot order address", std::string(addr),
                  "part \"" + std::string(part) + "\" is not a decimal number");
  }
  return value;
}

// The text before the first Sep, and Rest moved past it (all of Rest when absent).
std::string_view CutBefore(std::string_view& rest, char sep) {
  const std::size_t at = TFUnit::FindByte(rest, sep);
  const std::string_view head = rest.substr(0, at);
  rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  return head;
}

std::string_view WithoutPoint(std::string_view addr) {
  return addr.substr(0, TFUnit::FindByte(addr, '.'));
}

// Addr up to (and, when Including, with) its first Sep; empty when Sep is absent.
std::string_view UpTo(std::string_view addr, char sep, bool including) {
  const std::size_t at = TFUnit::FindByte(addr, sep);
  if (at == std::string_view::npos) return {};
  return addr.substr(0, including ? at + 1 : at);
}

// FidoNet numbers the parts of an address from 0 to 32767 (zone and net from 1).
constexpr int kMaxAddressPart = 32767;

// Part is a decimal number from Low to 32767 (at most five digits).
bool NumberIn(std::string_view part, int low) {
  if (part.empty() || part.size() > 5) return false;
  int value = 0;
  for (const char c : part) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= kMaxAddressPart;
}

// Zone:net/node[.point], each a number in its range; a missing ":" or "/"
// leaves its part empty, so the address is wrong.
bool PartsRight(std::string_view addr) {
  constexpr auto npos = std::string_view::npos;
  const std::size_t colon = TFUnit::FindByte(addr, ':');
  if (colon == npos || !NumberIn(addr.substr(0, colon), 1)) return false;
  const std::size_t slash = TFUnit::FindByte(addr, '/', colon + 1);
  if (slash == npos || !NumberIn(addr.substr(colon + 1, slash - colon - 1), 1)) return false;
  const std::string_view rest = addr.substr(slash + 1);
  const std::size_t dot = TFUnit::FindByte(rest, '.');
  if (dot == npos) return NumberIn(rest, 0);
  return NumberIn(rest.substr(0, dot), 0) && NumberIn(rest.substr(dot + 1), 0);
}

}  // namespace

// Zone:net/node[.point] with every part a run of one to nine digits, read
// without a look at anything else; false for any other text.
bool ParseDigitParts(std::string_view addr, TFtnAddress& out) {
  std::int32_t parts[4] = {0, 0, 0, 0};
  constexpr char kAfter[4] = {':', '/', '.', '\0'};
  std::size_t part = 0;
  std::size_t digits = 0;
  for (const char c : addr) {
    if (c >= '0' && c <= '9') {
      if (++digits > 9) return false;
      parts[part] = parts[part] * 10 + (c - '0');
    } else if (part < 3 && c == kAfter[part] && digits != 0) {
      ++part;
      digits = 0;
    } else {
      return false;
    }
  }
  if (digits == 0 || part < 2) return false;
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

TFtnAddress ParseAddress(std::string_view addr) {
  TFtnAddress result;
  // The links of a hub are plain digits: read them in one pass.
  if (ParseDigitParts(addr, result)) return result;
  std::string_view rest = addr;
  result.Zone = ParseNumber(CutBefore(rest, ':'), addr);
  result.Net = ParseNumber(CutBefore(rest, '/'), addr);
  const bool hasPoint = TFUnit::FindByte(rest, '.') != std::string_view::npos;
  result.Node = ParseNumber(CutBefore(rest, '.'), addr);
  result.Point = hasPoint ? ParseNumber(rest, addr) : 0;
  return result;
}

bool AddressLess(std::string_view a, std::string_view b) {
  return ParseAddress(a) < ParseAddress(b);
}

std::string ExpandAddress(std::string_view shortForm, std::string_view base) {
  base = WithoutPoint(base);
  if (shortForm.empty()) return {};
  std::string_view prefix;
  const char first = shortForm.front();
  if (first >= '0' && first <= '9') {
    if (TFUnit::FindByte(shortForm, ':') != std::string_view::npos) return std::string(shortForm);
    const bool hasSlash = TFUnit::FindByte(shortForm, '/') != std::string_view::npos;
    prefix = hasSlash ? UpTo(base, ':', true) : UpTo(base, '/', true);
  } else if (first == '/') {
    prefix = UpTo(base, '/', false);
  } else if (first == '.') {
    prefix = base;
  }
  std::string result;
  result.reserve(prefix.size() + shortForm.size());
  result.append(prefix).append(shortForm);
  return result;
}

std::string_view ShortFormOf(std::string_view full, std::string_view base) {
  // Each part is cut where the base begins with the full address up to that
  // part's separator: one look at each separator, no copies.
  constexpr auto npos = std::string_view::npos;
  base = WithoutPoint(base);
  std::string_view result = full;
  const std::size_t colon = TFUnit::FindByte(full, ':');
  if (colon != npos && base.starts_with(full.substr(0, colon + 1))) result.remove_prefix(colon + 1);
  const std::size_t slash = TFUnit::FindByte(full, '/');
  if (slash != npos && base.starts_with(full.substr(0, slash + 1)))
    result = result.substr(TFUnit::FindByte(result, '/') + 1);
  const std::size_t dot = TFUnit::FindByte(full, '.');
  if (dot != npos && full.substr(0, dot) == base)
    result = result.substr(TFUnit::FindByte(result, '.'));
  return result;
}

std::string ShortenAddress(std::string_view full, std::string_view base) {
  return std::string(ShortFormOf(full, base));
}

bool IsRightAddress(std::string_view addr) { return PartsRight(TFUnit::Trim(addr)); }

bool IsNumericAddress(std::string_view addr) {
  std::size_t at = 0;
  auto digits = [&] {
    const std::size_t from = at;
    while (at < addr.size() && addr[at] >= '0' && addr[at] <= '9') ++at;
    return at > from;
  };
  auto separator = [&](char c) { return at < addr.size() && addr[at++] == c; };
  if (!digits() || !separator(':') || !digits() || !separator('/') || !digits()) return false;
  if (at == addr.size()) return true;
  return separator('.') && digits() && at == addr.size();
}

bool RightAddress(std::string_view addr) {
  const std::string_view trimmed = TFUnit::Trim(addr);
  if (!PartsRight(trimmed)) {
    ShowError("Wrong address \"" + std::string(trimmed.substr(0, 15)) + "\"", kRightAddressSender);
    return false;
  }
  return true;
}

}  // namespace Basic
