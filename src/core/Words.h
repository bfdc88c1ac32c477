#pragma once
// Unit TFUnit, word routines: every configuration line is taken apart here.
// A word is a run of characters between blanks or tabs, as the tosser reads
// its lines; white space is any byte 0..32 and is skipped before a word.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TFUnit {

inline bool IsWhite(char c) { return static_cast<unsigned char>(c) <= 32; }
inline bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Position of C in S from From on, or npos. Words and addresses are short: a
// plain loop beats a library call on every one of the many thousand per file.
inline std::size_t FindByte(std::string_view s, char c, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] == c) return i;
  }
  return std::string_view::npos;
}

std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);
std::string_view Trim(std::string_view s);

// Letter case rules touch the letters A to Z only; other bytes stay as they are.
char LowerAscii(char c);
std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);

// The key comparison: equal after folding A to Z.
bool SameText(std::string_view a, std::string_view b);
// The one case-insensitive ordering of the program: bytes compared with A to Z folded.
int CompareText(std::string_view a, std::string_view b);
inline bool TextLess(std::string_view a, std::string_view b) { return CompareText(a, b) < 0; }
// A hash that texts equal by SameText share.
std::uint64_t FoldedHash(std::string_view text);
// A text with its FoldedHash, taken while the text is at hand.
struct HashedText {
  std::uint64_t hash = 0;
  std::string_view text;
};
HashedText Hashed(std::string_view text);
// How many of Texts differ by SameText.
std::size_t CountDistinctTexts(std::vector<HashedText> texts);

// Word N (1 or more) of Line; beyond the last word, the last word (or empty
// when the line ends with a blank after it).
std::string_view GetWordView(std::size_t n, std::string_view line);
std::string GetWord(std::size_t n, std::string_view line);

// Where the first blank or tab at or after From is, or npos.
inline std::size_t FindSeparator(std::string_view s, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i) {
    if (IsSpaceOrTab(s[i])) return i;
  }
  return std::string_view::npos;
}

// The tosser cuts every line at its first ';' before it reads a word: the
// rest is a comment that no routine reads and every edit keeps. Where that
// kept tail begins: at the blanks and tabs in front of the ';' (so the
// comment keeps its spacing), or at the end of a line without one.
std::size_t CommentStart(std::string_view line);
// The line as the tosser reads it, and the tail that an edit carries over.
inline std::string_view CodeOf(std::string_view line) { return line.substr(0, CommentStart(line)); }
inline std::string_view CommentOf(std::string_view line) { return line.substr(CommentStart(line)); }

// Line without its first word; the result begins with the separator that followed it.
std::string_view DropFirstWordView(std::string_view line);
void DropFirstWord(std::string& line);

// The first N words of Line with their own spacing, including the spaces and
// tabs that follow word N. When `consumed` is given, it receives how many
// bytes of Line the result stands for, so callers can take the rest.
std::string LeadingWords(std::size_t n, std::string_view line, std::size_t* consumed = nullptr);

}  // namespace TFUnit
