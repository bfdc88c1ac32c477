#pragma once
// The edit journal: one append-only file beside the area file
// ("<area file>_VKRN.journal"), shared by every user and both programs, with
// a record of every edit made through the one safe rewrite. The record is
// prepared (the journal opened and room for it taken) before the area file
// is replaced, so an edit that cannot be recorded is not made, and appended
// right after: a kill in between leaves an edit without record, which the
// next record's hashes show as a change by another program, never a record
// of an edit that was not made. A journal that cannot be read is set aside
// and started anew; it never stops an edit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/JournalRecord.h"
#include "model/JournalSource.h"

namespace Journal {

// The journal file of the area file at Path: beside the file Path leads to.
std::string PathOf(const std::string& areaFile);

// Whether edits are recorded, and how many the journal keeps (vars.ctl).
bool Enabled();

// A record on its way into the journal: the journal is open and has room
// for it; Commit appends it once the area file holds the edit.
class Pending {
 public:
  // Gives the hunks of a record in their written form, piece by piece, the
  // same each time it is called: the changed lines are never held twice.
  using Sink = std::function<void(std::string_view)>;
  using HunkWriter = std::function<void(const Sink&)>;

  // A record measured before it is written: its length and checksum go in
  // front of its lines.
  struct Measured {
    std::string fields;    // encoded
    std::size_t size = 0;  // of the fields and the hunks
    std::uint64_t hash = 0;
  };
  // Measures the record of Fields (its hunks left out) and Hunks. Only
  // reads them, so it may run on another thread.
  static Measured Measure(const Record& fields, const HunkWriter& hunks);

  // Opens (or makes) the journal of AreaFile and takes room for the record
  // Measure gave for Hunks, numbered after the last record. Throws
  // Basic::IoError when the journal cannot be written; nothing when the
  // journal is switched off. Hunks must stay callable until Commit.
  static std::optional<Pending> Prepare(const std::string& areaFile, Measured measured,
                                        HunkWriter hunks);
  Pending(Pending&& other) noexcept;
  Pending& operator=(Pending&&) = delete;
  Pending(const Pending&) = delete;
  ~Pending();

  // Appends the record; a failure now is a warning
  // (the area file already holds the edit). Keeps the journal in its bounds.
  void Commit();

 private:
  Pending(std::string areaFile, std::string path, int fd);
  std::string m_areaFile;
  std::string m_path;
  int m_fd = -1;
  std::string m_head;  // the record's first line and fields
  std::string m_trailer;
  HunkWriter m_hunks;
  // The journal grows past its bounds with this record: shortened after it.
  bool m_overBounds = false;
};

// The journal of AreaFile as read: the file, kept open, and its records
// oldest first with what they say of their edits (not their lines:
// WithLines reads those). None when there is no journal; a damaged journal
// is reported, set aside and started anew.
struct Contents {
  std::shared_ptr<const Source> file;
  std::vector<Record> records;
};
Contents Read(const std::string& areaFile);
std::vector<Record> ReadAll(const std::string& areaFile);
// Record of Contents with its changed lines, read from the file as it was
// read (the record alone); none when they do not read. The lines of the
// side AtHand holds are viewed there where it has them.
std::optional<Record> ReadLines(const Contents& contents, const Record& record,
                                const LinesAtHand* atHand = nullptr);
// The same for a display, which shows the record as it is when its lines
// do not read.
Record WithLines(const Contents& contents, const Record& record);

// The kind of the records the next edits make: an undo or a redo of Target
// while alive, an edit again after.
class RecordingAs {
 public:
  RecordingAs(Kind kind, std::uint64_t target);
  ~RecordingAs();
  RecordingAs(const RecordingAs&) = delete;
  RecordingAs& operator=(const RecordingAs&) = delete;
};
Kind CurrentKind();
std::uint64_t CurrentTarget();

// The user, host and time a new record carries.
std::string UserName();
std::string HostName();

}  // namespace Journal
