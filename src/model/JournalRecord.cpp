/*
 * Writes a journal record as text and computes the hash used for its checksum. Encode builds the
 * payload of fields and hunks first, because the first line states the payload's length and hash,
 * and closes the record with a line that states the size of all before it. Both Encode and the
 * separate parts go through the same functions for fields, hunk starts and lines, so a streamed
 * record takes the same form. ContentHash takes its bytes in pieces of any size and gives the same
 * value however they were cut.
 */
#include "model/JournalRecord.h"

#include <bit>
#include <cstring>

namespace Journal {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string Hex(std::uint64_t value) {
  std::string text(16, '0');
  // Filled from the right, the lowest four bits first, so the width is fixed at 16 digits: 0x1F
  // gives fourteen zeros and then "1f".
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 15];
  return text;
}

// Backslash, line feed and carriage return escaped: a value is one line.
// Where the first byte to escape is in Bytes, or its size: searched with
// memchr, since nearly every line of a record has none.
std::size_t FirstToEscape(std::string_view bytes) {
  std::size_t first = bytes.size();
  if (first == 0) return 0;  // an empty view may have no data to search
  for (const char c : {'\\', '\n', '\r'}) {
    // Each search stops at the earliest byte found so far, so a later hit can only move the result
    // forward and the smallest of the three positions remains.
    if (const void* at = std::memchr(bytes.data(), c, first)) {
      first = static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data());
    }
  }
  return first;
}

// Copies the runs between escaped bytes whole. For a, line feed, b it appends "a", then a
// backslash and "n", then "b"; text with nothing to escape skips the loop and is appended in one
// go.
void AppendEscaped(std::string& out, std::string_view bytes) {
  std::size_t from = 0;
  for (std::size_t at = FirstToEscape(bytes); at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c != '\\' && c != '\n' && c != '\r') continue;
    out.append(bytes.data() + from, at - from);
    out += '\\';
    out += c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
    from = at + 1;
  }
  out.append(bytes.data() + from, bytes.size() - from);
}

void Field(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += ' ';
  AppendEscaped(out, value);
  out += '\n';
}

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Undo:
      return "undo";
    case Kind::Redo:
      return "redo";
    case Kind::Edit:
      break;
  }
  return "edit";
}

}  // namespace

std::string EncodeFields(const Record& r) {
  std::string out;
  Field(out, "time", std::to_string(r.time));
  Field(out, "user", r.user);
  Field(out, "host", r.host);
  Field(out, "program", r.program);
  Field(out, "command", r.command);
  std::string kind(KindName(r.kind));
  // Only an undo or redo carries a target, as in "undo 12"; a plain edit writes the kind alone.
  if (r.kind != Kind::Edit) {
    kind += ' ';
    kind += std::to_string(r.target);
  }
  Field(out, "kind", kind);
  std::string hashes = Hex(r.beforeHash);
  hashes += ' ';
  hashes += Hex(r.afterHash);
  Field(out, "hash", hashes);
  Field(out, "lines", std::to_string(r.changedLines));
  // The count comes first and can be larger than the number of tags after it, since the record
  // names only the first few.
  std::string areas = std::to_string(r.areaCount);
  for (const std::string& tag : r.areas) {
    areas += ' ';
    areas += tag;
  }
  Field(out, "areas", areas);
  return out;
}

void EncodeHunkStart(std::string& out, std::size_t oldStart, std::size_t newStart) {
  out += "hunk ";
  out += std::to_string(oldStart);
  out += ' ';
  out += std::to_string(newStart);
  out += '\n';
}

void EncodeLine(std::string& out, char mark, std::string_view text, std::string_view end) {
  out += mark;
  AppendEscaped(out, text);
  AppendEscaped(out, end);
  out += '\n';
}

std::string EncodeHeader(std::uint64_t id, std::size_t payloadSize, std::uint64_t payloadHash) {
  // Piece by piece: GCC 12 at -O3 warns on a literal joined to a temporary.
  std::string header = "@";
  header += std::to_string(id);
  header += ' ';
  header += std::to_string(payloadSize);
  header += ' ';
  header += Hex(payloadHash);
  header += '\n';
  return header;
}

namespace {

std::string Payload(const Record& r) {
  std::string out = EncodeFields(r);
  for (const Hunk& hunk : r.hunks) {
    EncodeHunkStart(out, hunk.oldStart, hunk.newStart);
    // The end is left empty because a hunk's lines already hold their own line ends, which are
    // escaped along with the text.
    if (hunk.before) EncodeLine(out, '<', *hunk.before, {});
    for (const std::string_view line : hunk.oldLines) EncodeLine(out, '-', line, {});
    for (const std::string_view line : hunk.newLines) EncodeLine(out, '+', line, {});
    if (hunk.after) EncodeLine(out, '>', *hunk.after, {});
  }
  return out;
}

}  // namespace

std::string Encode(const Record& record) {
  const std::string payload = Payload(record);
  std::string encoded = EncodeHeader(record.id, payload.size(), HashOf(payload));
  encoded += payload;
  // The size is taken before the closing line is appended, so it covers the first line and the
  // payload but not the closing line itself.
  encoded += EncodeTrailer(record.id, encoded.size());
  return encoded;
}

std::string EncodeTrailer(std::uint64_t id, std::size_t recordSize) {
  std::string trailer = "=";
  trailer += std::to_string(id);
  trailer += ' ';
  trailer += std::to_string(recordSize);
  trailer += '\n';
  return trailer;
}

void ContentHash::Add(std::string_view bytes) {
  // Eight bytes at a time through a multiply-rotate mix: fast on a file of
  // many megabytes, and the same on every machine.
  m_length += bytes.size();
  std::size_t i = 0;
  // Bytes left over from an earlier call are completed to a word first, lowest byte first. Adding
  // 3 bytes and then 5 thus mixes the same single word as adding all 8 at once.
  while (m_pendingBytes != 0 && i < bytes.size()) {
    m_pending |= std::uint64_t{static_cast<unsigned char>(bytes[i++])} << (8 * m_pendingBytes);
    if (++m_pendingBytes == 8) {
      m_state = ((m_state ^ m_pending) * 0x100000001B3ULL);
      m_state = (m_state << 29) | (m_state >> 35);
      m_pending = 0;
      m_pendingBytes = 0;
    }
  }
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    // The pending bytes are packed lowest first, so a word loaded whole must have that order too,
    // or the hash would depend on the machine and on how the bytes were cut.
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    m_state = ((m_state ^ word) * 0x100000001B3ULL);
    m_state = (m_state << 29) | (m_state >> 35);
  }
  for (; i < bytes.size(); ++i) {
    m_pending |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * m_pendingBytes);
    ++m_pendingBytes;
  }
}

std::uint64_t ContentHash::Value() const {
  // Works on a copy, so more bytes can be added afterwards. The length is mixed in because a
  // trailing zero byte leaves the pending word unchanged: "a" alone and "a" with a zero byte after
  // it differ only by it.
  std::uint64_t state = m_state ^ m_pending ^ (m_length * 0x9E3779B97F4A7C15ULL);
  state ^= state >> 33;
  state *= 0xFF51AFD7ED558CCDULL;
  state ^= state >> 33;
  return state;
}

// Strips the whole run of carriage returns and line feeds at the end, not just one line end; a
// line of nothing else becomes empty.
std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::uint64_t HashOf(std::string_view bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Value();
}

}  // namespace Journal
