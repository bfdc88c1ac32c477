#include "model/JournalParse.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "core/LargeBuffer.h"

namespace Journal {
namespace {

std::optional<std::uint64_t> Number(std::string_view text, int base = 10) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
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

// The escaped value at Text unescaped where it stands (its bytes never grow
// longer): a recorded line costs no copy of its own. Nothing when an escape is bad.
std::optional<std::string_view> UnescapeInPlace(char* text, std::size_t size) {
  char* const end = text + size;
  char* in = static_cast<char*>(std::memchr(text, '\\', size));
  if (in == nullptr) return std::string_view(text, size);
  char* out = in;
  while (in < end) {
    if (*in != '\\') {
      *out++ = *in++;
      continue;
    }
    if (++in == end) return std::nullopt;
    switch (*in++) {
      case '\\':
        *out++ = '\\';
        break;
      case 'n':
        *out++ = '\n';
        break;
      case 'r':
        *out++ = '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return std::string_view(text, static_cast<std::size_t>(out - text));
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string bytes(text);
  const std::optional<std::string_view> value = UnescapeInPlace(bytes.data(), bytes.size());
  if (!value) return std::nullopt;
  bytes.resize(value->size());
  return bytes;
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

enum class Outcome { Read, Bad, Incomplete };

// Reads a payload line by line into R: its fields, then, when the lines
// are writable, its hunks, their lines unescaped where they stand. Without
// writable lines it stops at the first hunk.
class PayloadReader {
 public:
  PayloadReader(Record& r, const LinesAtHand* atHand) : m_r(r), m_atHand(atHand) {}

  // One line of the payload (without its line end); Writable is its bytes
  // where they may be changed, or null. Incomplete to go on. Kept is how
  // many bytes from Writable on the record keeps: none for a line taken
  // from the file at hand or read into a field of its own.
  Outcome Line(std::string_view line, char* writable, std::size_t& kept) {
    kept = 0;
    if (line.empty()) return Outcome::Bad;
    const char mark = line.front();
    if (mark == '<' || mark == '-' || mark == '+' || mark == '>') {
      if (m_hunk == nullptr) return Outcome::Bad;
      const std::optional<std::string_view> bytes = UnescapeInPlace(writable + 1, line.size() - 1);
      if (!bytes) return Outcome::Bad;
      kept = 1 + bytes->size();
      if (mark == '<') m_hunk->before = *bytes;
      if (mark == '>') m_hunk->after = *bytes;
      if (mark == '-') m_hunk->oldLines.push_back(AtHandOr(false, *bytes, kept));
      if (mark == '+') m_hunk->newLines.push_back(AtHandOr(true, *bytes, kept));
      return Outcome::Incomplete;
    }
    const std::size_t blank = line.find(' ');
    const std::string_view key = line.substr(0, blank);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (key == "hunk") {
      // The fields come first: a reader of the fields stops here.
      if (writable == nullptr) return Outcome::Read;
      // A hunk ends where the next begins: the record's length and
      // checksum make sure none is cut short.
      const std::vector<std::string_view> words = Words(value);
      if (words.size() != 2) return Outcome::Bad;
      const auto oldStart = Number(words[0]);
      const auto newStart = Number(words[1]);
      if (!oldStart || !newStart) return Outcome::Bad;
      m_hunk = &m_r.hunks.emplace_back();
      m_hunk->oldStart = static_cast<std::size_t>(*oldStart);
      m_hunk->newStart = static_cast<std::size_t>(*newStart);
      return Outcome::Incomplete;
    }
    if (m_hunk != nullptr || !ReadField(m_r, key, value)) return Outcome::Bad;
    return Outcome::Incomplete;
  }

 private:
  // A line of the side the file at hand holds, viewed there where the file
  // has the same bytes at its place (its own bytes need not be kept then).
  std::string_view AtHandOr(bool newSide, std::string_view recorded, std::size_t& kept) const {
    if (m_atHand == nullptr || m_atHand->newSide != newSide) return recorded;
    const std::vector<std::string_view>& lines = newSide ? m_hunk->newLines : m_hunk->oldLines;
    const std::size_t start = newSide ? m_hunk->newStart : m_hunk->oldStart;
    const std::optional<std::string_view> have = m_atHand->line(start + lines.size());
    if (!have || *have != recorded) return recorded;
    kept = 0;
    return *have;
  }

  Record& m_r;
  const LinesAtHand* m_atHand;
  Hunk* m_hunk = nullptr;
};

// Reads the fields of Payload into R, up to the first hunk. Whole says
// whether Payload is all of the payload or only its beginning.
Outcome ReadFieldLines(std::string_view payload, bool whole, Record& r) {
  PayloadReader reader(r, nullptr);
  for (std::size_t at = 0; at < payload.size();) {
    const std::size_t lf = payload.find('\n', at);
    if (lf == std::string_view::npos) return whole ? Outcome::Bad : Outcome::Incomplete;
    std::size_t kept = 0;
    const Outcome outcome = reader.Line(payload.substr(at, lf - at), nullptr, kept);
    if (outcome != Outcome::Incomplete) return outcome;
    at = lf + 1;
  }
  return whole ? Outcome::Read : Outcome::Incomplete;
}

// The fields of the payload at [From, From + Length), read while its
// checksum is taken a buffer at a time: its lines are never held.
std::optional<Record> ReadFields(PieceReader& reader, std::size_t from, std::size_t length,
                                 std::uint64_t check) {
  ContentHash hash;
  std::string head;  // the payload's beginning, until its fields are read
  Outcome fields = Outcome::Incomplete;
  Record record;
  std::size_t seen = 0;
  reader.ForEachPiece(from, length, [&](std::string_view piece) {
    hash.Add(piece);
    seen += piece.size();
    if (fields != Outcome::Incomplete) return;
    head += piece;
    record = Record();
    fields = ReadFieldLines(head, /*whole=*/false, record);
  });
  if (seen != length || hash.Value() != check) return std::nullopt;
  if (fields == Outcome::Incomplete) {
    record = Record();
    fields = ReadFieldLines(head, /*whole=*/true, record);
  }
  if (fields != Outcome::Read) return std::nullopt;
  return record;
}

// The payload at [From, From + Length) with its lines, held once. It is
// read a piece at a time into one buffer, each line moved up to the lines
// kept before it, so that only what the record keeps is ever in memory (a
// bulk edit's record is large): not the lines the file at hand holds.
std::optional<Record> ReadWithLines(const Source& source, std::size_t from, std::size_t length,
                                    std::uint64_t check, const LinesAtHand* atHand) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::shared_ptr<char[]> bytes = std::make_shared_for_overwrite<char[]>(length);
  char* const buffer = bytes.get();
  // Only the pages written are taken: in huge pages, a few faults per megabyte.
  LargeBuffer::Advise(buffer, length);
  Record record;
  PayloadReader reader(record, atHand);
  ContentHash hash;
  std::size_t kept = 0;  // the bytes the record keeps, at the front
  std::size_t tail = 0;  // after them, the beginning of a line not read whole yet
  for (std::size_t read = 0; read < length;) {
    const std::size_t piece = std::min(kPiece, length - read);
    char* const into = buffer + kept + tail;
    if (source.ReadAt(from + read, into, piece) != piece) return std::nullopt;
    hash.Add(std::string_view(into, piece));
    read += piece;
    const std::size_t end = kept + tail + piece;
    std::size_t at = kept;
    for (;;) {
      const void* lf = std::memchr(buffer + at, '\n', end - at);
      if (lf == nullptr) break;
      const std::size_t size = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer) - at;
      // Moved up to the kept bytes first: what the record keeps stays where it lands.
      if (at != kept) std::memmove(buffer + kept, buffer + at, size);
      std::size_t keeps = 0;
      if (reader.Line(std::string_view(buffer + kept, size), buffer + kept, keeps) !=
          Outcome::Incomplete) {
        return std::nullopt;
      }
      kept += keeps;
      at += size + 1;
    }
    tail = end - at;
    if (at != kept) std::memmove(buffer + kept, buffer + at, tail);
  }
  // A payload ends with a line end, and its checksum holds.
  if (tail != 0 || hash.Value() != check) return std::nullopt;
  record.lineBytes = std::move(bytes);
  return record;
}

std::optional<Record> ReadRecord(PieceReader& reader, std::size_t from, bool hunks,
                                 const LinesAtHand* atHand = nullptr) {
  const Source& source = reader.Bytes();
  const std::optional<std::size_t> lf = reader.Find(from, "\n");
  if (!lf) return std::nullopt;
  const std::string first = ReadRange(source, from, *lf - from);
  if (first.empty() || first.front() != '@') return std::nullopt;
  const std::vector<std::string_view> words = Words(std::string_view(first).substr(1));
  if (words.size() != 3) return std::nullopt;
  const auto id = Number(words[0]);
  const auto length = Number(words[1]);
  const auto check = Number(words[2], 16);
  if (!id || !length || !check || *length > source.Size() - (*lf + 1)) return std::nullopt;
  const std::size_t payloadAt = *lf + 1;
  const std::size_t payloadSize = static_cast<std::size_t>(*length);
  std::optional<Record> record = hunks
                                     ? ReadWithLines(source, payloadAt, payloadSize, *check, atHand)
                                     : ReadFields(reader, payloadAt, payloadSize, *check);
  if (!record) return std::nullopt;
  record->id = *id;
  record->rawBegin = from;
  // The closing line: a writer cut short never leaves it.
  const std::size_t closing = payloadAt + payloadSize;
  const std::string expected = EncodeTrailer(*id, closing - from);
  if (ReadRange(source, closing, expected.size()) != expected) return std::nullopt;
  record->rawEnd = closing + expected.size();
  return record;
}

}  // namespace

std::optional<Record> ParseOne(const Source& source, std::size_t from, bool hunks,
                               const LinesAtHand* atHand) {
  PieceReader reader(source);
  return ReadRecord(reader, from, hunks, atHand);
}

Parsed Parse(const Source& source, std::size_t from) {
  Parsed parsed;
  parsed.goodEnd = from;
  PieceReader reader(source);
  for (std::size_t at = from; at < source.Size();) {
    std::optional<Record> record = ReadRecord(reader, at, /*hunks=*/false);
    if (!record) {
      // A bad record with a good one after it is damage; at the end, a cut write.
      for (std::optional<std::size_t> next = reader.Find(at, "\n@"); next;
           next = reader.Find(*next + 1, "\n@")) {
        if (ReadRecord(reader, *next + 1, /*hunks=*/false)) {
          parsed.damaged = true;
          break;
        }
      }
      parsed.tornTail = !parsed.damaged;
      break;
    }
    at = record->rawEnd;
    parsed.goodEnd = at;
    parsed.records.push_back(std::move(*record));
  }
  return parsed;
}

}  // namespace Journal
