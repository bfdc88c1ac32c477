/*
 * Scans the raw bytes of an area file for signs that it cannot be handled line by line, and
 * returns the first problem found as the end of a sentence about the file.
 */
#include "cli/AreaFileCheck.h"

#include <algorithm>

namespace AreaFileCheck {

std::optional<std::string> Problem(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) {
    return "holds NUL bytes: it is not a text file";
  }
  // Lines that end in CR alone are one single line to every routine here.
  if (bytes.find('\r') != std::string_view::npos && bytes.find('\n') == std::string_view::npos) {
    return "ends its lines with CR alone: convert it to CR LF or LF line ends first";
  }
  std::size_t longest = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t lf = std::min(bytes.find('\n', pos), bytes.size());
    const bool crLf = lf > pos && lf < bytes.size() && bytes[lf - 1] == '\r';
    // Line ends do not count: "ab" CR LF measures 3 - 0 - 1 = 2.
    longest = std::max(longest, lf - pos - (crLf ? 1 : 0));
    pos = lf + 1;
  }
  if (longest > kMaxLineBytes) {
    return "has a line of " + std::to_string(longest) + " bytes (at most " +
           std::to_string(kMaxLineBytes) + " are taken)";
  }
  return std::nullopt;
}

}  // namespace AreaFileCheck
