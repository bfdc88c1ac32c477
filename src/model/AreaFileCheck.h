#pragma once
// Both front ends work only on an area file that is a text file of lines:
// bytes that no text file holds, or lines they could not find, would have
// an edit change the wrong text or rewrite what the tosser reads differently.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace AreaFileCheck {

// Longer lines are not configuration lines (a tosser reads far shorter ones).
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;
// Far beyond the largest hub's area file; refused before it is read.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{512} * 1024 * 1024;

// Looks at the bytes as they are read, so that a hopeless file is given up
// at its first bad byte rather than after reading all of it.
class Scanner {
 public:
  // Bytes holds all that was read so far; From is where the new part begins.
  std::optional<std::string> Feed(std::string_view bytes, std::size_t from);
  // The verdict once the whole file is read.
  std::optional<std::string> Finish(std::string_view bytes);

 private:
  std::size_t m_lineStart = 0;
  bool m_sawLf = false;
  bool m_sawCr = false;
};

// Why the bytes are not an area file to work on; nothing when they are.
std::optional<std::string> Problem(std::string_view bytes);

// The area file named Path, refused for Problem: "the area file " + Path +
// " " + Problem. Shown as it is by both front ends; nothing is written.
class Refused : public std::runtime_error {
 public:
  Refused(const std::string& path, const std::string& problem);
};

// A UTF-8 byte-order mark before the first line: the tosser would take it
// as part of that line's first word.
bool StartsWithByteOrderMark(std::string_view bytes);
std::string ByteOrderMarkWarning(const std::string& path);

}  // namespace AreaFileCheck
