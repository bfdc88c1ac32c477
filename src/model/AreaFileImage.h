#pragma once
// The area file read once into memory: its lines with their line ends, and
// an index of its EchoArea lines by tag. Commands that touch many areas read
// the file once, change lines here, and write it back once.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FileSys.h"

namespace Squish {

class AreaFileImage {
 public:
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
  const std::vector<std::string>& Lines() const { return m_lines; }
  // The line end a new line takes: the one most lines of the file have.
  std::string_view LineEnd() const { return m_lineEnd; }
  // Each line's own line end, which a rewrite keeps.
  const std::vector<std::string_view>& LineEnds() const { return m_lineEnds; }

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
  void ChangeInFile(std::size_t wordNo, std::string_view key, std::string newLine);
  // Replaces the lines wholesale (removal rewrites the file this way), each
  // with its line end (one missing takes LineEnd()).
  void SetLines(std::vector<std::string> lines, std::vector<std::string_view> ends = {});

  // Whether a rewrite was asked for since loading or the last save.
  bool Touched() const { return m_touched; }
  // The file as it would be written: every line with its own line end.
  std::string Bytes() const;
  // The bytes the file held when it was read.
  const std::string& OriginalBytes() const { return m_original; }
  // Hands over the memory of those bytes, for an image that is done with.
  std::string ReleaseBytes() && { return std::move(m_original); }
  // The version of the file that was read (nothing for an image from bytes):
  // a save first checks that the file is still that version.
  const std::optional<FileSys::FileStamp>& Stamp() const { return m_stamp; }

  // Writes the image back through the safe rewrite when a rewrite was asked
  // for, with the temporary file named after Routine. Drops LinkCache.
  // Returns whether the file's bytes changed.
  bool Save(std::string_view routine = "ChangeInFile");
  // Writes Bytes as the file's new content through the safe rewrite (for a
  // change the lines cannot express, like a last line without a line end);
  // the image takes them. Drops LinkCache. Returns whether the bytes changed.
  bool SaveBytes(std::string bytes, std::string_view routine);

 private:
  void BuildIndex() const;
  bool Write(std::string bytes, std::string_view routine);

  std::string m_path;
  bool m_exists = false;
  std::string m_original;
  std::optional<FileSys::FileStamp> m_stamp;
  std::vector<std::string> m_lines;
  std::vector<std::string_view> m_lineEnds;
  std::string m_lineEnd;
  bool m_touched = false;
  mutable bool m_indexed = false;
  mutable std::unordered_map<std::string, std::size_t> m_areaIndex;
  // Tags on more than one area line, with their count: nearly always empty.
  mutable std::unordered_map<std::string, std::size_t> m_repeatedTags;
};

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
