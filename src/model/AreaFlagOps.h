#pragma once
// Unit Squish, the flag operations on an EchoArea line: read, test, insert,
// remove and set one flag of the table SelfVar::AreaFlags while the rest of
// the line keeps its bytes and spacing. Skip is the number of leading words
// left out of the search (3 on an EchoArea line: keyword, tag, path).

#include <cstddef>
#include <string>
#include <string_view>

namespace Squish {

// Index (1..16) of the longest flag name that begins Token; 0 when none does.
int MatchFlag(std::string_view token);
// A flag of the head of a line: entries 1..12, or any other word that begins
// with "-" (K is MatchFlag(Word)); links and state-prefixed links are not.
bool IsFlagWord(std::string_view word, int k);
// No word of Text begins with a flag name (state prefixes count as flags).
bool HasNoFlags(std::string_view text);

// The word of the first occurrence of flag Index (its name and value as
// written, without the rest of a quoted value); empty when absent.
std::string_view FindFlagWord(std::string_view line, std::size_t skip, int index);
std::string GetAreaFlagValue(std::string_view line, std::size_t skip, int index);
bool HasAreaFlag(std::string_view line, std::size_t skip, int index);
void InsertAreaFlag(std::string& line, std::size_t skip, int index, std::string_view value);
void RemoveAreaFlag(std::string& line, std::size_t skip, int index);
void SetAreaFlag(std::string& line, std::size_t skip, int index, std::string_view value);

}  // namespace Squish
