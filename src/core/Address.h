#pragma once
// Unit Basic, FidoNet addresses: zone:net/node[.point] and the short forms of
// EchoArea lines. Addresses travel as text; the numeric form is for ordering.

#include <cstdint>
#include <string>
#include <string_view>

namespace Basic {

struct TFtnAddress {
  std::int32_t Zone = 0;
  std::int32_t Net = 0;
  std::int32_t Node = 0;
  std::int32_t Point = 0;
  auto operator<=>(const TFtnAddress&) const = default;
};

// Parses a full address; a part that is not a decimal number throws IoError.
TFtnAddress ParseAddress(std::string_view addr);
bool AddressLess(std::string_view a, std::string_view b);

std::string ExpandAddress(std::string_view shortForm, std::string_view base);
std::string ShortenAddress(std::string_view full, std::string_view base);
// The same as a view into Full: the shortest form is always its tail.
std::string_view ShortFormOf(std::string_view full, std::string_view base);

// Checks a full address: zone and net 1 to 32767, node and point 0 to
// 32767, written in decimal digits; reports a wrong one.
bool RightAddress(std::string_view addr);
// The same check without a report.
bool IsRightAddress(std::string_view addr);
// Zone:net/node[.point] with digits only in every part: a word the tosser
// reads as an address even where its numbers are out of RightAddress's range.
bool IsNumericAddress(std::string_view addr);

inline constexpr std::string_view kRightAddressSender = "Unit Basic, func RightAddress";

}  // namespace Basic
