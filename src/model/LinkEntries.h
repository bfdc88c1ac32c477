#pragma once
// Subscription states and the list entries built from them: a two-character
// mark followed by a full address (link entry) or by a tag (area entry).

#include <string>
#include <string_view>

namespace Squish {

// State codes 0..4: normal, read-only, write-only, disconnected, read-only and write-only.
inline constexpr int kStateCount = 5;
std::string_view StateMark(int code);   // "  ", "R ", "W ", "- ", "D "
std::string_view StateToken(int code);  // "", "-x", "-y", "-z", "-xy"
// The code of a mark; 0 for any mark that is not one of the five.
int StateCodeOfMark(std::string_view mark);
// The code of a state prefix flag (13..16 of the flag table); 0 for any other flag.
int StateCodeOfFlag(int flagIndex);
inline bool IsStatePrefix(int flagIndex) { return StateCodeOfFlag(flagIndex) != 0; }

// The two mark characters of an entry and its text from the third character
// on, whatever those characters are (lists built here always have a mark).
inline std::string_view EntryMark(std::string_view entry) { return entry.substr(0, 2); }
inline std::string_view EntryText(std::string_view entry) {
  return entry.substr(entry.size() < 2 ? entry.size() : 2);
}

// An entry carries a mark when its second character is a blank.
bool HasMark(std::string_view entry);
// The entry's text without its mark (the address of a link entry, the tag of an area entry).
std::string_view WithoutMark(std::string_view entry);

inline constexpr std::string_view kDifferentMark = "? ";

}  // namespace Squish
