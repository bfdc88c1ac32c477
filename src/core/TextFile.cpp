/*
 * Cuts text held in memory into lines, looks lines up by their words, and joins edited lines again
 * with their line ends kept. Splitting, reading and the line end list all step through NextLine,
 * so entry i of LineEndsOf belongs to entry i of SplitLines. Lookups return an empty string when
 * nothing matches.
 */
#include "TextFile.h"

#include "FileSys.h"
#include "Reports.h"
#include "Words.h"

namespace TFUnit {

std::string_view PlatformLineEnd() {
#ifdef _WIN32
  return "\r\n";
#else
  return "\n";
#endif
}

std::string_view LineEndOf(std::string_view bytes) {
  const std::size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos) return PlatformLineEnd();
  return (lf > 0 && bytes[lf - 1] == '\r') ? "\r\n" : "\n";
}

std::string_view NextLine(std::string_view bytes, std::size_t& pos) {
  if (pos >= bytes.size()) return {};
  const std::string_view rest = bytes.substr(pos);
  const std::size_t lf = rest.find('\n');
  if (lf == std::string_view::npos) {
    pos = bytes.size();
    return rest;
  }
  // The index lf counts from the old pos, hence the addition. For "ab\r\ncd" from 0, lf is 3, pos
  // becomes 4 and "ab" is returned.
  pos += lf + 1;
  return rest.substr(0, (lf > 0 && rest[lf - 1] == '\r') ? lf - 1 : lf);
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < bytes.size();) lines.emplace_back(NextLine(bytes, pos));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + lineEnd.size();
  std::string bytes;
  bytes.reserve(size);
  for (const auto& line : lines) {
    bytes += line;
    bytes += lineEnd;
  }
  return bytes;
}

std::vector<std::string_view> LineEndsOf(std::string_view bytes) {
  std::vector<std::string_view> ends;
  for (std::size_t pos = 0; pos < bytes.size();) {
    NextLine(bytes, pos);
    // NextLine has moved pos by at least one, so pos - 1 is a valid index; it holds LF unless the
    // last line is unterminated. "a\r\nb" gives "\r\n", then an empty entry.
    if (bytes[pos - 1] != '\n') {
      ends.emplace_back();
    } else {
      ends.push_back(pos >= 2 && bytes[pos - 2] == '\r' ? "\r\n" : "\n");
    }
  }
  return ends;
}

std::string_view MostFrequentLineEnd(std::string_view bytes) {
  std::size_t crlf = 0;
  std::size_t lf = 0;
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
       at = bytes.find('\n', at + 1)) {
    ++(at > 0 && bytes[at - 1] == '\r' ? crlf : lf);
  }
  // Equal counts include zero and zero, where LineEndOf falls back to the platform's end.
  if (crlf == lf) return LineEndOf(bytes);
  return crlf > lf ? "\r\n" : "\n";
}

std::string JoinLines(const std::vector<std::string>& lines,
                      const std::vector<std::string_view>& ends, std::string_view newLineEnd) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i];
    // Lines a, b, c with ends "\r\n" and empty, and "\n" as newLineEnd, give "a\r\nb\nc\n".
    bytes += i < ends.size() && !ends[i].empty() ? ends[i] : newLineEnd;
  }
  return bytes;
}

TextFile TextFile::Open(const std::string& path) {
  return TextFile(FileSys::ReadFile(path, kMaxFileBytes).bytes);
}

// The view points into m_bytes, so it must not outlive this object.
std::string_view TextFile::ReadLine() { return NextLine(m_bytes, m_pos); }

std::string ReadNextKeyLine(std::string_view key, TextFile& file) {
  while (!file.Eof()) {
    const std::string_view line = TrimLeft(file.ReadLine());
    const std::size_t blank = FindSeparator(line);
    // A keyword with nothing after it has no separator and is skipped. A match therefore is never
    // empty, and callers can take an empty result as the end.
    if (blank != std::string_view::npos && SameText(line.substr(0, blank), key)) {
      return std::string(line);
    }
  }
  return {};
}

bool IsCommentOrBlank(std::string_view line) {
  line = TrimLeft(line);
  return line.empty() || line.front() == ';';
}

bool LineMatches(std::string_view line, std::string_view firstWord, std::size_t n,
                 std::string_view value) {
  if (IsCommentOrBlank(line)) return false;
  // With n of 1 firstWord is ignored, so callers may pass it empty.
  if (n > 1 && !SameText(GetWordView(1, line), firstWord)) return false;
  return SameText(GetWordView(n, line), value);
}

std::string GetFileString(std::string_view firstWord, std::size_t n, std::string_view value,
                          const std::string& fileName) {
  if (!FileSys::FileExists(fileName)) {
    Basic::ShowError("File " + fileName + " does not exists", kGetFileStringSender);
    return {};
  }
  return FindFileString(TextFile::Open(fileName), firstWord, n, value);
}

// Taking file by value leaves the caller's position alone, so one opened file serves many lookups;
// the result is copied out because that copy dies on return.
std::string FindFileString(TextFile file, std::string_view firstWord, std::size_t n,
                           std::string_view value) {
  while (!file.Eof()) {
    const std::string_view line = file.ReadLine();
    if (LineMatches(line, firstWord, n, value)) return std::string(line);
  }
  return {};
}

}  // namespace TFUnit
