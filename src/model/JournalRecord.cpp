#include "model/JournalRecord.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace Journal {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string Hex(std::uint64_t value) {
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 15];
  return text;
}

std::optional<std::uint64_t> Number(std::string_view text, int base = 10) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Backslash, line feed and carriage return escaped: a value is one line.
// Where the first byte to escape is in Bytes, or its size: searched with
// memchr, since nearly every line of a record has none.
std::size_t FirstToEscape(std::string_view bytes) {
  std::size_t first = bytes.size();
  if (first == 0) return 0;  // an empty view may have no data to search
  for (const char c : {'\\', '\n', '\r'}) {
    if (const void* at = std::memchr(bytes.data(), c, first)) {
      first = static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data());
    }
  }
  return first;
}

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

std::optional<std::string> Unescaped(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        bytes += '\\';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 'r':
        bytes += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return bytes;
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
    if (hunk.before) EncodeLine(out, '<', *hunk.before, {});
    for (const std::string& line : hunk.oldLines) EncodeLine(out, '-', line, {});
    for (const std::string& line : hunk.newLines) EncodeLine(out, '+', line, {});
    if (hunk.after) EncodeLine(out, '>', *hunk.after, {});
  }
  return out;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool ReadField(Record& r, std::string_view key, std::string_view raw) {
  const std::optional<std::string> value = Unescaped(raw);
  if (!value) return false;
  const std::vector<std::string_view> words = Words(*value);
  if (key == "time") {
    const auto n = Number(*value);
    if (!n) return false;
    r.time = static_cast<std::int64_t>(*n);
  } else if (key == "user") {
    r.user = *value;
  } else if (key == "host") {
    r.host = *value;
  } else if (key == "program") {
    r.program = *value;
  } else if (key == "command") {
    r.command = *value;
  } else if (key == "kind") {
    if (words.empty()) return false;
    if (words[0] == "edit") {
      r.kind = Kind::Edit;
    } else {
      r.kind = words[0] == "undo" ? Kind::Undo : Kind::Redo;
      if ((words[0] != "undo" && words[0] != "redo") || words.size() != 2) return false;
      const auto target = Number(words[1]);
      if (!target) return false;
      r.target = *target;
    }
  } else if (key == "hash") {
    if (words.size() != 2) return false;
    const auto before = Number(words[0], 16);
    const auto after = Number(words[1], 16);
    if (!before || !after) return false;
    r.beforeHash = *before;
    r.afterHash = *after;
  } else if (key == "lines") {
    const auto n = Number(*value);
    if (!n) return false;
    r.changedLines = static_cast<std::size_t>(*n);
  } else if (key == "areas") {
    if (words.empty()) return false;
    const auto n = Number(words[0]);
    if (!n) return false;
    r.areaCount = static_cast<std::size_t>(*n);
    for (std::size_t i = 1; i < words.size(); ++i) r.areas.emplace_back(words[i]);
  }
  // Keys of a later version are passed over.
  return true;
}

bool ReadPayload(std::string_view payload, Record& r, bool withHunks) {
  Hunk* hunk = nullptr;
  for (std::size_t at = 0; at < payload.size();) {
    const std::size_t lf = payload.find('\n', at);
    if (lf == std::string_view::npos) return false;
    const std::string_view line = payload.substr(at, lf - at);
    at = lf + 1;
    if (line.empty()) return false;
    const char mark = line.front();
    if (mark == '<' || mark == '-' || mark == '+' || mark == '>') {
      if (hunk == nullptr) return false;
      std::optional<std::string> bytes = Unescaped(line.substr(1));
      if (!bytes) return false;
      if (mark == '<') hunk->before = std::move(*bytes);
      if (mark == '-') hunk->oldLines.push_back(std::move(*bytes));
      if (mark == '+') hunk->newLines.push_back(std::move(*bytes));
      if (mark == '>') hunk->after = std::move(*bytes);
      continue;
    }
    const std::size_t blank = line.find(' ');
    const std::string_view key = line.substr(0, blank);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (key == "hunk") {
      // The fields come first: a reader of the fields stops here.
      if (!withHunks) return true;
      // A hunk ends where the next begins: the record's length and
      // checksum make sure none is cut short.
      const std::vector<std::string_view> words = Words(value);
      if (words.size() != 2) return false;
      const auto oldStart = Number(words[0]);
      const auto newStart = Number(words[1]);
      if (!oldStart || !newStart) return false;
      hunk = &r.hunks.emplace_back();
      hunk->oldStart = static_cast<std::size_t>(*oldStart);
      hunk->newStart = static_cast<std::size_t>(*newStart);
      continue;
    }
    if (hunk != nullptr || !ReadField(r, key, value)) return false;
  }
  return true;
}

}  // namespace

std::string Encode(const Record& record) {
  const std::string payload = Payload(record);
  std::string encoded = EncodeHeader(record.id, payload.size(), HashOf(payload));
  encoded += payload;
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

std::optional<Record> ParseOne(std::string_view bytes, std::size_t from, std::size_t* end,
                               bool hunks) {
  const std::size_t lf = bytes.find('\n', from);
  if (lf == std::string_view::npos || bytes[from] != '@') return std::nullopt;
  const std::vector<std::string_view> words = Words(bytes.substr(from + 1, lf - from - 1));
  if (words.size() != 3) return std::nullopt;
  const auto id = Number(words[0]);
  const auto length = Number(words[1]);
  const auto check = Number(words[2], 16);
  if (!id || !length || !check || *length > bytes.size() - (lf + 1)) return std::nullopt;
  const std::string_view payload = bytes.substr(lf + 1, static_cast<std::size_t>(*length));
  if (HashOf(payload) != *check) return std::nullopt;
  Record record;
  record.id = *id;
  if (!ReadPayload(payload, record, hunks)) return std::nullopt;
  record.rawBegin = from;
  // The closing line: a writer cut short never leaves it.
  const std::size_t closing = lf + 1 + payload.size();
  const std::string expected = EncodeTrailer(*id, closing - from);
  if (bytes.substr(closing, expected.size()) != expected) return std::nullopt;
  record.rawEnd = closing + expected.size();
  if (end != nullptr) *end = record.rawEnd;
  return record;
}

Parsed Parse(std::string_view bytes, bool hunks) {
  Parsed parsed;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = 0;
    std::optional<Record> record = ParseOne(bytes, at, &end, hunks);
    if (!record) {
      // A bad record with a good one after it is damage; at the end, a cut write.
      for (std::size_t next = bytes.find("\n@", at); next != std::string_view::npos;
           next = bytes.find("\n@", next + 1)) {
        if (ParseOne(bytes, next + 1, nullptr, false)) {
          parsed.damaged = true;
          break;
        }
      }
      parsed.tornTail = !parsed.damaged;
      break;
    }
    parsed.records.push_back(std::move(*record));
    at = end;
    parsed.goodEnd = end;
  }
  return parsed;
}

void ContentHash::Add(std::string_view bytes) {
  // Eight bytes at a time through a multiply-rotate mix: fast on a file of
  // many megabytes, and the same on every machine.
  m_length += bytes.size();
  std::size_t i = 0;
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
  std::uint64_t state = m_state ^ m_pending ^ (m_length * 0x9E3779B97F4A7C15ULL);
  state ^= state >> 33;
  state *= 0xFF51AFD7ED558CCDULL;
  state ^= state >> 33;
  return state;
}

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
