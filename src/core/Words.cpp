#include "Words.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace TFUnit {

std::string_view TrimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsWhite(s[i])) ++i;
  return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && IsWhite(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::uint64_t FoldedHash(std::string_view text) {
  // FNV-1a over the folded bytes: tags differ in few places, often at the end.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(LowerAscii(c));
    hash *= 1099511628211ULL;
  }
  return hash ^ (hash >> 29);
}

HashedText Hashed(std::string_view text) { return {FoldedHash(text), text}; }

std::size_t CountDistinctTexts(std::vector<HashedText> texts) {
  // Ordered by hash only, with no text read again: equal texts share a
  // hash, and a run of equal hashes is nearly always one text.
  std::sort(texts.begin(), texts.end(),
            [](const HashedText& a, const HashedText& b) { return a.hash < b.hash; });
  std::size_t count = 0;
  for (auto run = texts.begin(); run != texts.end();) {
    const auto end = std::find_if(run, texts.end(),
                                  [run](const HashedText& item) { return item.hash != run->hash; });
    for (auto item = run; item != end; ++item) {
      const auto same = [item](const HashedText& other) {
        return SameText(other.text, item->text);
      };
      if (std::none_of(run, item, same)) ++count;
    }
    run = end;
  }
  return count;
}

std::string LowerCase(std::string_view s) {
  std::string result(s);
  for (char& c : result) c = LowerAscii(c);
  return result;
}

std::string UpperCase(std::string_view s) {
  std::string result(s);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto cb = static_cast<unsigned char>(LowerAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t CommentStart(std::string_view line) {
  // Whole lines are searched, mostly without finding one: the library's
  // wide search beats a byte loop here. An empty view may have no data at
  // all, which memchr must not be given.
  if (line.empty()) return 0;
  const void* semicolon = std::memchr(line.data(), ';', line.size());
  if (semicolon == nullptr) return line.size();
  std::size_t start = static_cast<std::size_t>(static_cast<const char*>(semicolon) - line.data());
  while (start > 0 && IsSpaceOrTab(line[start - 1])) --start;
  return start;
}

std::string_view DropFirstWordView(std::string_view line) {
  line = TrimLeft(line);
  const std::size_t blank = FindSeparator(line);
  // An empty rest still points into Line, so callers may measure offsets.
  return line.substr(blank == std::string_view::npos ? line.size() : blank);
}

void DropFirstWord(std::string& line) { line = std::string(DropFirstWordView(line)); }

std::string_view GetWordView(std::size_t n, std::string_view line) {
  for (std::size_t i = 1; i < n; ++i) {
    line = TrimLeft(line);
    const std::size_t blank = FindSeparator(line);
    if (blank == std::string_view::npos) break;  // one word left: the line stays as it is
    line.remove_prefix(blank + 1);
  }
  line = TrimLeft(line);
  return line.substr(0, FindSeparator(line));
}

std::string GetWord(std::size_t n, std::string_view line) {
  return std::string(GetWordView(n, line));
}

std::string LeadingWords(std::size_t n, std::string_view line, std::size_t* consumed) {
  std::string result;
  std::size_t pos = 0;
  auto moveSpacesAndTabs = [&] {
    while (pos < line.size() && IsSpaceOrTab(line[pos])) result += line[pos++];
  };
  for (; n > 0; --n) {
    moveSpacesAndTabs();
    std::size_t start = pos;
    while (start < line.size() && IsWhite(line[start])) ++start;
    const std::size_t blank = FindSeparator(line, start);
    const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
    result.append(line.substr(start, end - start));
    pos = end;
  }
  moveSpacesAndTabs();
  if (consumed != nullptr) *consumed = pos;
  return result;
}

}  // namespace TFUnit
