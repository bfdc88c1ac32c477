#pragma once
// One record of the edit journal and its form in the journal file. A record
// says who changed the area file, when, with what command, and every line
// that changed with its old and new bytes, so that the change can be shown,
// undone and made again. The file form is text: a line "@<id> <length>
// <checksum>" and the record's lines, each value escaped so that no line
// end of the area file's bytes can cut it; a record whose length or checksum
// does not hold was torn or damaged and is never taken for one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Journal {

// The lines of one place of the file that changed, each with its own line
// end, and the unchanged line before and after them (when there is one), by
// which the place is found again when other lines moved it. The lines are
// views of the record's bytes (Record::lineBytes), or of the file at hand
// (LinesAtHand) where it holds them.
struct Hunk {
  std::size_t oldStart = 0;  // the first line's index in the file before
  std::size_t newStart = 0;  // and in the file after
  std::vector<std::string_view> oldLines;
  std::vector<std::string_view> newLines;
  std::optional<std::string_view> before;
  std::optional<std::string_view> after;

  bool operator==(const Hunk&) const = default;
};

// The area file as an undo or redo finds it: the side of the record it
// should hold (the new lines for an undo) and its line at an index, with
// its line end, while it lasts. A record read for the step views the lines
// of that side in the file where they are the same bytes at their place,
// so that a bulk edit's lines are not held a second time.
struct LinesAtHand {
  bool newSide = true;
  std::function<std::optional<std::string_view>(std::size_t)> line;
};

enum class Kind { Edit, Undo, Redo };

struct Record {
  std::uint64_t id = 0;
  std::int64_t time = 0;  // seconds since 1970, UTC
  std::string user;
  std::string host;
  std::string program;
  std::string command;
  Kind kind = Kind::Edit;
  std::uint64_t target = 0;  // the edit an undo or redo is of
  std::uint64_t beforeHash = 0;
  std::uint64_t afterHash = 0;
  std::size_t changedLines = 0;
  std::size_t areaCount = 0;       // the areas whose lines changed
  std::vector<std::string> areas;  // their tags, the first few
  std::vector<Hunk> hunks;
  // The bytes the hunks' lines are views of: a record read with its lines
  // holds them once, unescaped where they stand, never a string per line.
  std::shared_ptr<const char[]> lineBytes;
  // Where the record stands in the journal's bytes, when read from them.
  std::size_t rawBegin = 0;
  std::size_t rawEnd = 0;
};

// The first line of every journal file.
inline constexpr std::string_view kFileHeader = "VELKORAN-JOURNAL 1\n";
inline constexpr std::string_view kFileMagic = "VELKORAN-JOURNAL ";
// How many tags a record names; the count says how many there were.
inline constexpr std::size_t kNamedAreas = 10;

std::string Encode(const Record& record);

// The parts of a record's form, for a writer that streams the changed lines
// instead of holding them: the first line, the fields (all but the hunks),
// a hunk's first line, and one of its lines ('<' the unchanged line before,
// '-' an old line, '+' a new one, '>' the unchanged line after) given as
// its text and line end.
std::string EncodeHeader(std::uint64_t id, std::size_t payloadSize, std::uint64_t payloadHash);
// The line that closes a record: "=<id> <size of the first line and the
// payload>". A writer reads the journal's last record from its end this way.
std::string EncodeTrailer(std::uint64_t id, std::size_t recordSize);
std::string EncodeFields(const Record& record);
void EncodeHunkStart(std::string& out, std::size_t oldStart, std::size_t newStart);
void EncodeLine(std::string& out, char mark, std::string_view text, std::string_view end);

// The hash of a file's content that the records keep, to tell when another
// program changed the file between two edits.
class ContentHash {
 public:
  void Add(std::string_view bytes);
  std::uint64_t Value() const;

 private:
  std::uint64_t m_state = 0x9E3779B97F4A7C15ULL;
  std::uint64_t m_length = 0;
  std::uint64_t m_pending = 0;
  unsigned m_pendingBytes = 0;
};
std::uint64_t HashOf(std::string_view bytes);

// A recorded line (or any text of the area file) without its line end.
std::string_view WithoutLineEnd(std::string_view line);

}  // namespace Journal
