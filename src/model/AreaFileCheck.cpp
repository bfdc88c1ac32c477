/*
 * Checks an area file's bytes for content the program refuses: NUL bytes, overlong lines and line
 * ends of CR alone. Scanner carries the start of the open line and the line ends seen from one
 * Feed to the next, and Finish judges what only the end of the content can settle.
 */
#include "model/AreaFileCheck.h"

namespace AreaFileCheck {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string LongLine() {
  return "has a line longer than " + std::to_string(kMaxLineBytes) + " bytes";
}

}  // namespace

// bytes is all content so far and from is where the new part begins; m_lineStart is an offset into
// the whole, so earlier bytes must stay in place between calls.
std::optional<std::string> Scanner::Feed(std::string_view bytes, std::size_t from) {
  const std::string_view part = bytes.substr(from);
  if (part.find('\0') != std::string_view::npos) return "holds NUL bytes: it is not a text file";
  m_sawCr = m_sawCr || part.find('\r') != std::string_view::npos;
  for (std::size_t lf = bytes.find('\n', from); lf != std::string_view::npos;
       lf = bytes.find('\n', lf + 1)) {
    m_sawLf = true;
    // Looks back into bytes, so a CR that ended the previous part still pairs with this LF. For
    // "ab\r\n" the length is 3 - 0 - 1 = 2.
    const bool crLf = lf > m_lineStart && bytes[lf - 1] == '\r';
    if (lf - m_lineStart - (crLf ? 1 : 0) > kMaxLineBytes) return LongLine();
    m_lineStart = lf + 1;
  }
  // The line still open can only lose one byte, a CR before its LF.
  if (bytes.size() - m_lineStart > kMaxLineBytes + 1) return LongLine();
  return std::nullopt;
}

std::optional<std::string> Scanner::Finish(std::string_view bytes) {
  // Lines that end in CR alone are one single line to every routine here.
  if (m_sawCr && !m_sawLf) {
    return "ends its lines with CR alone: convert it to CR LF or LF line ends first";
  }
  // No LF can follow any more, so a trailing CR now counts towards the length.
  if (bytes.size() - m_lineStart > kMaxLineBytes) return LongLine();
  return std::nullopt;
}

std::optional<std::string> Problem(std::string_view bytes) {
  Scanner scanner;
  if (auto problem = scanner.Feed(bytes, 0)) return problem;
  return scanner.Finish(bytes);
}

Refused::Refused(const std::string& path, const std::string& problem)
    : std::runtime_error("the area file " + path + " " + problem) {}

bool StartsWithByteOrderMark(std::string_view bytes) { return bytes.starts_with(kByteOrderMark); }

std::string ByteOrderMarkWarning(const std::string& path) {
  return "The area file " + path +
         " begins with a UTF-8 byte-order mark: the tosser will not read its first line";
}

}  // namespace AreaFileCheck
