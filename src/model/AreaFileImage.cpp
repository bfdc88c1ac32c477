#include "AreaFileImage.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Reports.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaFileCheck.h"
#include "model/AreaFileEdit.h"

namespace Squish {
namespace {

constexpr std::string_view kEchoArea = "echoarea";

bool IsAreaKeyLine(std::string_view line) {
  line = TFUnit::CodeOf(line);
  return !TFUnit::IsCommentOrBlank(line) &&
         TFUnit::SameText(TFUnit::GetWordView(1, line), kEchoArea);
}

}  // namespace

FileSys::FileStamp AreaFileImage::ReadChecked(const std::string& path, std::string& bytes) {
  AreaFileCheck::Scanner scanner;
  const FileSys::FileStamp stamp = FileSys::ReadFileInto(
      path, bytes, AreaFileCheck::kMaxFileBytes, [&](std::string_view read, std::size_t from) {
        if (auto problem = scanner.Feed(read, from)) throw AreaFileCheck::Refused(path, *problem);
      });
  if (auto problem = scanner.Finish(bytes)) throw AreaFileCheck::Refused(path, *problem);
  // The byte-order mark is told once per file while it stays.
  static std::set<std::string> warned;
  if (!AreaFileCheck::StartsWithByteOrderMark(bytes)) {
    warned.erase(path);
  } else if (warned.insert(path).second) {
    Basic::ShowWarning(AreaFileCheck::ByteOrderMarkWarning(path));
  }
  return stamp;
}

AreaFileImage AreaFileImage::Load(const std::string& path) {
  if (!FileSys::FileExists(path)) {
    AreaFileImage image;
    image.m_path = path;
    image.m_lineEnd = TFUnit::PlatformLineEnd();
    return image;
  }
  std::string bytes;
  const FileSys::FileStamp stamp = ReadChecked(path, bytes);
  return FromRead(path, std::move(bytes), stamp);
}

AreaFileImage AreaFileImage::FromRead(std::string path, std::string bytes,
                                      const FileSys::FileStamp& stamp) {
  AreaFileImage image = FromBytes(std::move(path), std::move(bytes));
  image.m_stamp = stamp;
  return image;
}

AreaFileImage AreaFileImage::FromBytes(std::string path, std::string bytes) {
  AreaFileImage image;
  image.m_path = std::move(path);
  image.m_exists = true;
  image.m_lines = TFUnit::SplitLines(bytes);
  image.m_lineEnds = TFUnit::LineEndsOf(bytes);
  image.m_lineEnd = TFUnit::MostFrequentLineEnd(bytes);
  image.m_original = std::move(bytes);
  return image;
}

void AreaFileImage::BuildIndex() const {
  m_areaIndex.clear();
  m_repeatedTags.clear();
  m_areaIndex.reserve(m_lines.size());
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (!IsAreaKeyLine(m_lines[i])) continue;
    auto [at, first] = m_areaIndex.emplace(TFUnit::LowerCase(AreaTagOf(m_lines[i])), i);
    if (first) continue;
    // Only lines with a tag of their own count ("EchoArea" alone is found
    // by the tag ECHOAREA, but is no second area of that name).
    auto [count, added] = m_repeatedTags.emplace(at->first, 0);
    if (added) count->second = IsAreaLine(m_lines[at->second]) ? 1 : 0;
    if (IsAreaLine(m_lines[i])) ++count->second;
  }
  m_indexed = true;
}

std::optional<std::size_t> AreaFileImage::FindAreaLine(std::string_view tag) const {
  if (!m_indexed) BuildIndex();
  const auto found = m_areaIndex.find(TFUnit::LowerCase(tag));
  if (found == m_areaIndex.end()) return std::nullopt;
  return found->second;
}

std::size_t AreaFileImage::AreaLineCount(std::string_view tag) const {
  if (!m_indexed) BuildIndex();
  // Asked for every area of a bulk edit: a file without repeated tags needs no look-up.
  if (m_repeatedTags.empty()) return 1;
  if (!FindAreaLine(tag)) return 0;
  const auto found = m_repeatedTags.find(TFUnit::LowerCase(tag));
  return found == m_repeatedTags.end() ? 1 : std::max<std::size_t>(found->second, 1);
}

std::string AreaFileImage::GetAreaLine(std::string_view tag) const {
  if (!m_exists) {
    Basic::ShowError("File " + m_path + " does not exists", TFUnit::kGetFileStringSender);
    return {};
  }
  const auto index = FindAreaLine(tag);
  return index ? std::string(TFUnit::CodeOf(m_lines[*index])) : std::string();
}

void AreaFileImage::ChangeInFile(std::size_t wordNo, std::string_view key, std::string newLine) {
  if (!m_exists) {
    Basic::ShowError("Can't open \"" + m_path + "\"", kChangeInFileSender);
    return;
  }
  m_touched = true;
  const std::string_view keyword = TFUnit::GetWordView(1, newLine);
  std::optional<std::size_t> target;
  if (wordNo == 2 && TFUnit::SameText(keyword, kEchoArea)) {
    target = FindAreaLine(key);
  } else {
    for (std::size_t i = 0; i < m_lines.size() && !target; ++i) {
      const std::string_view line = TFUnit::CodeOf(m_lines[i]);
      if (!TFUnit::IsCommentOrBlank(line) &&
          TFUnit::SameText(TFUnit::GetWordView(1, line), keyword) &&
          TFUnit::SameText(TFUnit::GetWordView(wordNo, line), key)) {
        target = i;
      }
    }
  }
  if (!target) return;
  std::string& old = m_lines[*target];
  // Edits see the line without its comment (GetAreaLine); the comment goes
  // back behind the new words with the spacing it had, unless the caller
  // wrote a comment of its own.
  const std::string_view comment = TFUnit::CommentOf(old);
  if (!comment.empty() && TFUnit::CommentStart(newLine) == newLine.size()) {
    while (!newLine.empty() && TFUnit::IsSpaceOrTab(newLine.back())) newLine.pop_back();
    newLine += comment;
  }
  const bool sameTag = TFUnit::SameText(AreaTagOf(newLine), AreaTagOf(old));
  const bool stillArea = IsAreaKeyLine(newLine) == IsAreaKeyLine(old);
  old = std::move(newLine);
  if (!sameTag || !stillArea) m_indexed = false;
}

void AreaFileImage::SetLines(std::vector<std::string> lines, std::vector<std::string_view> ends) {
  m_lines = std::move(lines);
  m_lineEnds = std::move(ends);
  m_indexed = false;
  m_touched = true;
}

std::string AreaFileImage::Bytes() const {
  return TFUnit::JoinLines(m_lines, m_lineEnds, m_lineEnd);
}

bool AreaFileImage::Save(std::string_view routine) {
  if (!m_touched || !m_exists) return false;
  return Write(Bytes(), routine);
}

bool AreaFileImage::SaveBytes(std::string bytes, std::string_view routine) {
  m_lines = TFUnit::SplitLines(bytes);
  m_lineEnds = TFUnit::LineEndsOf(bytes);
  m_lineEnd = TFUnit::MostFrequentLineEnd(bytes);
  m_indexed = false;
  return Write(std::move(bytes), routine);
}

bool AreaFileImage::Write(std::string bytes, std::string_view routine) {
  SafeWrite::Options options;
  options.routine = routine;
  options.currentBytes = m_original;
  options.expected = m_stamp;
  FileSys::FileStamp written;
  options.written = &written;
  const bool changed = SafeWrite::ReplaceFile(m_path, bytes, options);
  if (changed) m_stamp = written;
  m_original = std::move(bytes);
  m_exists = true;
  m_touched = false;
  // What the program writes changes the links known to it.
  SelfVar::LinkCache.clear();
  return changed;
}

bool IsAreaLine(std::string_view line) {
  line = TFUnit::TrimLeft(TFUnit::CodeOf(line));
  const std::size_t blank = TFUnit::FindSeparator(line);
  return blank != std::string_view::npos && TFUnit::SameText(line.substr(0, blank), kEchoArea);
}

std::string_view AreaTagOf(std::string_view line) {
  return TFUnit::GetWordView(2, TFUnit::CodeOf(line));
}

AreaFileImage LoadAreaFile() {
  AreaFileImage image = AreaFileImage::Load(SelfVar::AreaFile);
  if (!image.Exists()) throw Basic::IoError::FromErrno("Cannot open", SelfVar::AreaFile, ENOENT);
  return image;
}

void ChangeInFile(std::size_t wordNo, std::string_view key, const std::string& newLine,
                  const std::string& fileName) {
  EditAreaFile(fileName, [&](AreaFileImage& image) {
    image.ChangeInFile(wordNo, key, newLine);
    image.Save();
  });
}

}  // namespace Squish
