/*
 * Translates link states between codes, marks and line tokens by position in two parallel tables,
 * and splits the mark off a list entry. A code outside the tables reads as state 0.
 */
#include "LinkEntries.h"

#include <array>

namespace Squish {
namespace {

constexpr std::array<std::string_view, kStateCount> kMarks = {"  ", "R ", "W ", "- ", "D "};
constexpr std::array<std::string_view, kStateCount> kTokens = {"", "-x", "-y", "-z", "-xy"};

bool ValidCode(int code) { return code >= 0 && code < kStateCount; }

}  // namespace

std::string_view StateMark(int code) { return ValidCode(code) ? kMarks[code] : kMarks[0]; }

std::string_view StateToken(int code) { return ValidCode(code) ? kTokens[code] : kTokens[0]; }

int StateCodeOfMark(std::string_view mark) {
  for (int code = 0; code < kStateCount; ++code) {
    if (mark.substr(0, 2) == kMarks[code]) return code;
  }
  return 0;
}

int StateCodeOfFlag(int flagIndex) {
  // -x, -y, -z, -xy stand at 13..16 of the flag table; codes 1, 2, 3, 4.
  return flagIndex >= 13 && flagIndex <= 16 ? flagIndex - 12 : 0;
}

// An address such as 2:5020/1 has a colon in second place, so WithoutMark returns it whole.
bool HasMark(std::string_view entry) { return entry.size() >= 2 && entry[1] == ' '; }

std::string_view WithoutMark(std::string_view entry) {
  return HasMark(entry) ? entry.substr(2) : entry;
}

}  // namespace Squish
