#pragma once
// Reads the part of an area line after its path from left to right, as the
// tosser reads it: flags to step over (a -p restarts completion from its
// value), state prefixes, and short link forms completed against the last
// link before them that was not written in point-relative form.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Address.h"
#include "model/LinkEntries.h"

namespace Squish {

// A link as the lists show it: the entry (state mark + full address) is
// built once, so the lists take it as it is.
struct ScannedLink {
  ScannedLink(int linkState, std::string_view address);

  int state = 0;      // code 0..4
  std::string entry;  // mark + full address

  std::string_view Address() const { return EntryText(entry); }
};

// One word of the part, or the group of words that is read as one: a quoted
// description, a state token with the address after it.
struct PartWord {
  enum class Kind {
    Flag,  // entries 1..12 or any other word that begins with "-"
    Link,  // a right address, with or without a state token
    Odd,   // anything else where a link could stand, a lone state token too
  };
  Kind kind = Kind::Flag;
  std::size_t begin = 0;  // offsets into the text read
  std::size_t end = 0;
  std::size_t addressAt = 0;  // Link and Odd: where the address as written begins
  int state = 0;              // Link and Odd: state code of the token
  std::string full;           // Link and Odd: the written form completed against its base
  // A link in a usual form: its address as numbers, as ParseAddress(full) gives them.
  std::optional<Basic::TFtnAddress> numbers;

  bool IsLinkPlace() const { return kind != Kind::Flag; }
};

// Reads Text with Base as the first base. A -p flag with a value restarts
// completion from it. Every word not in point-relative form that the tosser
// takes for an address (any completed form of digits) becomes the next base.
// ReportWrong: a word in a link's place that is not a right address is
// reported through RightAddress. AreaLine: Text is the part after the path
// of an EchoArea line, whose first -$n is the area's description.
std::vector<PartWord> ReadPartWords(std::string_view text, std::string_view base, bool reportWrong,
                                    bool areaLine = true);
// The same into Words, whose memory is reused from line to line.
void ReadPartWords(std::string_view text, std::string_view base, bool reportWrong, bool areaLine,
                   std::vector<PartWord>& words);

// Whether Written, completed to Full, becomes the base of the next short form.
bool MovesBase(std::string_view written, std::string_view full);

// The base a flag word of Text sets: the value of a -p that has one; empty
// for any other flag.
std::string_view BaseSetBy(std::string_view text, const PartWord& flag);

// The base after Words: where the short form of a word following them is
// completed from.
std::string BaseAfter(std::string_view text, const std::vector<PartWord>& words,
                      std::string_view base);

// The links of a whole line: an EchoArea line without its first three words;
// any other text is used whole. Completion starts from
// SysAddress. Wrong addresses are reported and left out.
std::vector<ScannedLink> LinksOfLine(std::string_view line);

}  // namespace Squish
