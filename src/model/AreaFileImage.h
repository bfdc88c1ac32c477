#pragma once
// The area file read once into memory: one buffer of its bytes, its lines
// found by their offsets, the changed lines beside it, and an index of its
// EchoArea lines by tag. Commands that touch many areas read the file once,
// change lines here, and write it back once from the unchanged spans of the
// buffer and the new lines.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FileSys.h"
#include "core/SafeWrite.h"
#include "model/JournalRecord.h"
#include "model/LineArena.h"

namespace Squish {

class AreaFileImage {
 public:
  // The lines of the image in file order, each without its line end; the
  // lines removed since the reading are left out.
  class LineRange;

  // Reads Path. A missing file gives an image without lines whose look-ups
  // report it as GetFileString does; an unreadable one throws Basic::IoError,
  // one that is no text file of lines AreaFileCheck::Refused.
  static AreaFileImage Load(const std::string& path);
  static AreaFileImage FromBytes(std::string path, std::string bytes);
  // The image of Bytes read from Path as the version Stamp.
  static AreaFileImage FromRead(std::string path, std::string bytes,
                                const FileSys::FileStamp& stamp);
  // Reads Path into Bytes (its memory reused) with the checks Load makes;
  // the version read.
  static FileSys::FileStamp ReadChecked(const std::string& path, std::string& bytes);

  const std::string& Path() const { return m_path; }
  bool Exists() const { return m_exists; }
  LineRange Lines() const;
  // The number of line places: the lines read, then the lines appended. A
  // removed line keeps its place, empty.
  std::size_t LineCount() const;
  // The line at place I as it stands now, without its line end. A view into
  // the image: valid until the line is changed again or the image saved.
  std::string_view Line(std::size_t i) const;
  bool Removed(std::size_t i) const {
    Settle();
    return ChangeOf(i) == kRemoved;
  }
  // The line end a new line takes: the one most lines of the file have.
  std::string_view LineEnd() const { return m_lineEnd; }

  // Makes the look-ups ready, so that they change nothing while readers on
  // other threads use them (and nothing else changes the image).
  void PrepareLookups() const;
  // A mark of the look-ups' present answers: while LookupsAsAt(mark), every
  // FindAreaLine answers as it did when the mark was taken.
  std::uint64_t LookupMark() const {
    PrepareLookups();
    return m_indexBuilds;
  }
  bool LookupsAsAt(std::uint64_t mark) const {
    return !m_settlePending && m_indexed && m_indexBuilds == mark;
  }
  // Index of the first line that GetFileString("echoarea", 2, Tag) would return.
  std::optional<std::size_t> FindAreaLine(std::string_view tag) const;
  // How many area lines carry Tag (letter case ignored), at least 1 in a file
  // where no tag repeats; edits reach the first.
  std::size_t AreaLineCount(std::string_view tag) const;
  // That line as the tosser reads it (its comment cut off: ChangeInFile puts
  // it back), or empty; reports a missing file exactly as GetFileString does.
  std::string GetAreaLine(std::string_view tag) const;

  // ChangeInFile on the image: NewLine replaces the first line (not a comment)
  // whose word 1 equals NewLine's word 1 and whose word WordNo equals Key.
  // Reports a missing file as ChangeInFile does.
  void ChangeInFile(std::size_t wordNo, std::string_view key, std::string_view newLine);
  // The same for the line at place At, found before (FindAreaLine).
  void ChangeLine(std::size_t at, std::string_view newLine);
  // What ChangeLine makes of NewLine in place of Old: the new words, the
  // comment of Old that goes back behind them, and whether the line keeps
  // its tag (and so its slot in the index). Reads nothing but the two lines,
  // so bulk edits work it out ahead on every core.
  struct LineChange {
    std::string_view words;
    std::string_view comment;
    bool keepsTag = false;
  };
  static LineChange ChangeFor(std::string_view old, std::string_view newLine);
  // ChangeLine with the change worked out from the line at At as it is now.
  void ChangeLine(std::size_t at, const LineChange& change);
  // Whether the line at At is still the one read, starting at Start in the
  // buffer: unchanged since Line(At) gave a view starting there.
  bool StillRead(std::size_t at, const char* start) const {
    return !m_settlePending && ChangeOf(at) == kAsRead && at < ReadLineCount() &&
           m_bytes.data() + m_starts[at] == start;
  }
  // Takes line I out of the file (removal rewrites the file this way).
  void RemoveLine(std::size_t i);
  // Adds Line after the last line, with the file's usual line end; a file
  // whose last line has no line end gets one first.
  void AppendLine(std::string_view line);
  // Puts a line (with its own line end) before place I (or after the last
  // line, at LineCount()): written with the file, seen by the look-ups only
  // once the image is saved. Undo puts lines back where they were this way,
  // as views of the journal record's bytes (Storage), which the image keeps
  // while it needs them: a bulk undo copies no line.
  void InsertBefore(std::size_t place, std::string_view lineWithEnd,
                    const std::shared_ptr<const void>& storage);
  // The line at place I as read, with its line end.
  std::string_view ReadLineWithEnd(std::size_t i) const;

  // Asks for a rewrite even when no line changes (a removal rewrites the
  // whole file, with a line end after its last line).
  void Touch() { m_touched = true; }
  // Whether a rewrite was asked for since loading or the last save.
  bool Touched() const { return m_touched; }
  // The file as it would be written: the unchanged lines with their own
  // line ends, a changed line with the end it had, a new one (or a last
  // line without one) with LineEnd().
  std::string Bytes() const;
  // The bytes the file held when it was read (or last written).
  const std::string& OriginalBytes() const {
    Settle();
    return m_bytes;
  }
  // Hands over the memory of those bytes, for an image that is done with.
  std::string ReleaseBytes() && {
    Settle();
    return std::move(m_bytes);
  }
  // The version of the file that was read (nothing for an image from bytes):
  // a save first checks that the file is still that version.
  const std::optional<FileSys::FileStamp>& Stamp() const { return m_stamp; }

  // Writes the image back through the safe rewrite when a rewrite was asked
  // for, with the temporary file named after Routine. Drops LinkCache.
  // Returns whether the file's bytes changed.
  bool Save(std::string_view routine = "ChangeInFile");

 private:
  // What became of a line place: as read, removed, or 1 + its index in m_newLines.
  static constexpr std::uint32_t kAsRead = 0;
  static constexpr std::uint32_t kRemoved = UINT32_MAX;

  // A slot of the tag index: a line number, and the high half of its tag's
  // hash, so that most probes compare no tag.
  struct TagSlot {
    std::uint32_t line = kNoLine;
    std::uint32_t check = 0;
  };
  static constexpr std::uint32_t kNoLine = UINT32_MAX;
  // The first indexed line of Tag; nothing when none, after putting Line in
  // the free slot when Insert.
  std::optional<std::size_t> ProbeTag(std::string_view tag, std::uint64_t hash, bool insert,
                                      std::size_t line) const;
  // AreaTagOf(Line(I)), reading as little of the line as it can.
  std::string_view TagOfLine(std::size_t i) const;

  // Takes Bytes as the file's content, its lines unchanged.
  void SetBytes(std::string bytes) const;
  // After a save the file's new content is the buffer with the changed lines
  // (written as pieces, never joined): joined into one buffer only when the
  // image is used again, so a command that ends with the save holds the file once.
  void Settle() const {
    if (m_settlePending) SettleNow();
  }
  void SettleNow() const;
  std::size_t ReadLineCount() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
  std::uint32_t ChangeOf(std::size_t i) const {
    return i < m_changeOf.size() ? m_changeOf[i] : kAsRead;
  }
  std::string_view ReadLine(std::size_t i) const;
  std::string_view ReadLineEnd(std::size_t i) const;
  // Starts keeping changes; a new line (First followed by Second) goes to place I.
  void SetNewLine(std::size_t i, std::string_view first, std::string_view second = {});
  // The bytes to write in order, given to Sink as pieces: the unchanged
  // spans of the buffer, the changed lines and their line ends.
  template <class Sink>
  void Compose(Sink&& sink) const;
  void BuildIndex() const;
  bool Write(std::string_view routine);
  // What the journal records of a save, but its changed lines: who made it
  // (read on the saving thread), then the hashes and the areas of the new
  // content as Compose gives it, which only reads the image. And those
  // lines in the journal's form.
  static Journal::Record JournalOrigin();
  void CountChanges(Journal::Record& record, const SafeWrite::Writer& compose) const;
  void WriteJournalHunks(const std::function<void(std::string_view)>& sink) const;
  template <class Visitor>
  void VisitChanges(Visitor& visit) const;

  std::string m_path;
  bool m_exists = false;
  // The file as read (or as last written): the one copy of its bytes.
  mutable std::string m_bytes;
  // Where each line read begins, then the end of the bytes.
  mutable std::vector<std::size_t> m_starts;
  // Per line place once a line changed (else empty): kAsRead, kRemoved or 1 + index.
  mutable std::vector<std::uint32_t> m_changeOf;
  // The changed and appended lines, as views of their bytes in the arena.
  mutable std::vector<std::string_view> m_newLines;
  mutable LineArena m_newLineBytes;
  // Lines put before a place, with their line ends, and what holds their bytes.
  mutable std::map<std::size_t, std::vector<std::string_view>> m_inserted;
  mutable std::vector<std::shared_ptr<const void>> m_insertedStorage;
  mutable bool m_settlePending = false;
  std::optional<FileSys::FileStamp> m_stamp;
  std::string m_lineEnd;
  bool m_touched = false;
  mutable bool m_indexed = false;
  mutable std::uint64_t m_indexBuilds = 0;
  // Area lines by tag, letter case ignored: line numbers in open addressing.
  mutable std::vector<TagSlot> m_tagSlots;
  // Tags (folded) on more than one area line, with their count: nearly always empty.
  mutable std::unordered_map<std::string, std::size_t> m_repeatedTags;
};

class AreaFileImage::LineRange {
 public:
  class Iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    Iterator(const AreaFileImage* image, std::size_t at) : m_image(image), m_at(at) { Skip(); }
    std::string_view operator*() const { return m_image->Line(m_at); }
    Iterator& operator++() {
      ++m_at;
      Skip();
      return *this;
    }
    bool operator==(const Iterator& other) const { return m_at == other.m_at; }

   private:
    void Skip() {
      while (m_at < m_image->LineCount() && m_image->Removed(m_at)) ++m_at;
    }
    const AreaFileImage* m_image;
    std::size_t m_at;
  };
  explicit LineRange(const AreaFileImage* image) : m_image(image) {}
  Iterator begin() const { return {m_image, 0}; }
  Iterator end() const { return {m_image, m_image->LineCount()}; }

 private:
  const AreaFileImage* m_image;
};

inline AreaFileImage::LineRange AreaFileImage::Lines() const { return LineRange(this); }

// An area line as the queries see it: its keyword (the text before its first
// blank, after leading white space) is "echoarea" in any letter case.
bool IsAreaLine(std::string_view line);
// The tag of an area line: its second word before any comment.
std::string_view AreaTagOf(std::string_view line);

// The area file named by SelfVar::AreaFile; a missing file is an IoError here.
AreaFileImage LoadAreaFile();

inline constexpr std::string_view kChangeInFileSender = "Unit Squish, proc ChangeInFile";

// Rewrites FileName with NewLine in place of the line ChangeInFile picks.
void ChangeInFile(std::size_t wordNo, std::string_view key, const std::string& newLine,
                  const std::string& fileName);

}  // namespace Squish
