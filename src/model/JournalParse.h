#pragma once
// The records of a journal's bytes read back, each checked by its length,
// its checksum and its closing line: a record torn by a write cut short or
// damaged since is never taken for one. The bytes are read through a small
// buffer; only a record asked for with its lines is held whole.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/JournalRecord.h"
#include "model/JournalSource.h"

namespace Journal {

// The records of Source from From (a journal file after its header line) in order.
struct Parsed {
  std::vector<Record> records;
  // A record in the middle that does not read: the file was damaged.
  bool damaged = false;
  // Bytes after the last good record that are no whole record (a write cut
  // short): ignored.
  bool tornTail = false;
  // Where the good records end.
  std::size_t goodEnd = 0;
};
// Only what a record says of its edit is read, not its lines (a list of
// thousands of edits needs no more); each is checked all the same.
Parsed Parse(const Source& source, std::size_t from);

// The record that starts at From of Source, if it is whole; with its lines
// when Hunks, those of the side AtHand holds taken from it where they agree.
std::optional<Record> ParseOne(const Source& source, std::size_t from, bool hunks,
                               const LinesAtHand* atHand = nullptr);

}  // namespace Journal
