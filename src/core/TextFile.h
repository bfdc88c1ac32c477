#pragma once
// Unit TFUnit, line access: configuration files are read as bytes and handed
// out line by line. A line ends at LF or CR LF; a lone CR belongs to the line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TFUnit {

// The line end a rewritten file keeps: the one of its first line, or the
// platform's own when it has none.
std::string_view LineEndOf(std::string_view bytes);
std::string_view PlatformLineEnd();

// The line that starts at Pos (without its line end); Pos moves past it.
std::string_view NextLine(std::string_view bytes, std::size_t& pos);

// The lines of a file's bytes; a final line end does not start another line.
std::vector<std::string> SplitLines(std::string_view bytes);

// Joins lines, each followed by LineEnd (a last line without one gets one).
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd);

// The line end of each line of Bytes, as SplitLines splits them: "\n",
// "\r\n", or empty for a last line without one.
std::vector<std::string_view> LineEndsOf(std::string_view bytes);
// The line end most lines of Bytes have (the first line's on a tie), or the
// platform's when none has one: the end a new line takes.
std::string_view MostFrequentLineEnd(std::string_view bytes);
// Joins lines, each followed by its own line end; a line without one (a last
// line, or one beyond Ends) gets NewLineEnd.
std::string JoinLines(const std::vector<std::string>& lines,
                      const std::vector<std::string_view>& ends, std::string_view newLineEnd);

// A text file open for reading, line by line.
class TextFile {
 public:
  // Far beyond any settings or links file; refused before it is read.
  static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{512} * 1024 * 1024;

  explicit TextFile(std::string bytes) : m_bytes(std::move(bytes)) {}
  // Reads the whole file; throws Basic::IoError when it cannot be read (or
  // is no regular file, or larger than kMaxFileBytes).
  static TextFile Open(const std::string& path);

  bool Eof() const { return m_pos >= m_bytes.size(); }
  // The next line without its line end; empty at the end of the file.
  std::string_view ReadLine();

 private:
  std::string m_bytes;
  std::size_t m_pos = 0;
};

// The next line whose keyword (text before its first blank or tab, after leading
// white space) equals Key; returned without its leading white space, or empty.
std::string ReadNextKeyLine(std::string_view key, TextFile& file);

// Finds the first line (not empty, not a comment) whose word N equals Value
// and, when N > 1, whose word 1 equals FirstWord. Reports a missing file.
std::string GetFileString(std::string_view firstWord, std::size_t n, std::string_view value,
                          const std::string& fileName);
// The same in a file already read into memory, from where File stands.
std::string FindFileString(TextFile file, std::string_view firstWord, std::size_t n,
                           std::string_view value);

// The rule of GetFileString for one line already in memory.
bool IsCommentOrBlank(std::string_view line);
bool LineMatches(std::string_view line, std::string_view firstWord, std::size_t n,
                 std::string_view value);

inline constexpr std::string_view kGetFileStringSender = "Unit TextFile, func GetFileString";

}  // namespace TFUnit
