#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AreaSub.h"
#include "Rebuild.h"
#include "core/FileSys.h"
#include "core/Reports.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"

namespace Rebuild {
namespace {

// An area line and where its tag, folded to lower case, lies among the sort keys.
struct AreaLine {
  std::size_t place;
  std::uint32_t keyStart;
  std::uint32_t keyLength;
};

// The area lines of the source, read once: in file order, then in the order
// of the copy, with the widths of the tag and path columns.
struct AreaLines {
  std::vector<std::size_t> inFileOrder;
  std::vector<AreaLine> inCopyOrder;
  std::string keys;  // the folded tags, one after another
  std::size_t tagWidth = 0;
  std::size_t pathWidth = 0;
};

AreaLines CollectAreaLines(const Squish::AreaFileImage& lines) {
  AreaLines areas;
  for (std::size_t i = 0; i < lines.LineCount(); ++i) {
    const std::string_view line = lines.Line(i);
    if (!Squish::IsAreaLine(line)) continue;
    const AreaSub::AreaLineParts parts = AreaSub::SplitAreaLine(line);
    areas.inFileOrder.push_back(i);
    areas.inCopyOrder.push_back({i, static_cast<std::uint32_t>(areas.keys.size()),
                                 static_cast<std::uint32_t>(parts.tag.size())});
    for (const char c : parts.tag) areas.keys += TFUnit::LowerAscii(c);
    areas.tagWidth = std::max(areas.tagWidth, parts.tag.size());
    areas.pathWidth = std::max(areas.pathWidth, parts.path.size());
  }
  return areas;
}

// Sorted by tag, letter case ignored (TextLess: bytes compared once folded),
// lines of the same tag in file order.
void SortByTag(AreaLines& areas) {
  const std::string_view keys = areas.keys;
  auto key = [keys](const AreaLine& area) { return keys.substr(area.keyStart, area.keyLength); };
  std::sort(areas.inCopyOrder.begin(), areas.inCopyOrder.end(),
            [&key](const AreaLine& a, const AreaLine& b) {
              const int order = key(a).compare(key(b));
              return order != 0 ? order < 0 : a.place < b.place;
            });
}

bool IsComment(std::string_view line) {
  line = TFUnit::TrimLeft(line);
  return !line.empty() && line.front() == ';';
}

// An existing target keeps its own line end; a new one takes the source's.
std::string_view TargetLineEnd(const std::optional<std::string>& targetBytes,
                               std::string_view sourceBytes) {
  if (targetBytes && targetBytes->find('\n') != std::string::npos) {
    return TFUnit::LineEndOf(*targetBytes);
  }
  return TFUnit::LineEndOf(sourceBytes);
}

// The target is written only as a plain file of its own name: a link planted
// at it would send the copy into whatever file it points to.
bool RefusedTarget(const std::string& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    Basic::ShowError(TargetIsALink(target), kRebuildFTSender);
    return true;
  }
  if (!S_ISREG(st.st_mode)) {
    Basic::ShowError(TargetIsNoFile(target), kRebuildFTSender);
    return true;
  }
  return false;
}

}  // namespace

namespace {

// What the copy is made of, worked out before a byte of it is made.
struct Preparation {
  AreaLines areas;
  std::optional<std::string> current;  // Target's bytes now, when it exists
  std::string_view lineEnd;
  bool includeComments = true;
};

std::optional<Preparation> Prepare(const Squish::AreaFileImage& source, const std::string& target,
                                   bool sort, bool includeComments) {
  // Another spelling, a relative path or a link of the source is the source too.
  if (source.Path() == target || FileSys::SameFile(source.Path(), target)) {
    Basic::ShowMsg(kCantWriteInItself);
    return std::nullopt;
  }
  if (RefusedTarget(target)) return std::nullopt;

  Preparation copy;
  // The copy holds every area, whatever the filter view of the window hides.
  copy.areas = CollectAreaLines(source);
  if (sort) SortByTag(copy.areas);
  if (FileSys::FileExists(target)) {
    copy.current = FileSys::ReadFile(target, std::numeric_limits<std::uint64_t>::max(), {},
                                     /*followLinks=*/false)
                       .bytes;
  }
  copy.lineEnd = TargetLineEnd(copy.current, source.OriginalBytes());
  copy.includeComments = includeComments;
  return copy;
}

// The copy given to Sink in pieces of about a megabyte, so that it is never
// held whole beside the source: each area line in turn receives the line
// its place has in the copy's order.
void WriteCopy(const Squish::AreaFileImage& source, const Preparation& copy,
               const SafeWrite::Sink& sink) {
  constexpr std::size_t kPieceSize = 1 << 20;
  const AreaLines& areas = copy.areas;
  AreaLineLayout layout(areas.tagWidth, areas.pathWidth, copy.includeComments);
  std::string piece;
  piece.reserve(kPieceSize + 4096);
  auto endLine = [&] {
    piece += copy.lineEnd;
    if (piece.size() >= kPieceSize) {
      sink(piece);
      piece.clear();
    }
  };
  std::size_t nextArea = 0;
  for (std::size_t i = 0; i < source.LineCount(); ++i) {
    if (nextArea < areas.inFileOrder.size() && areas.inFileOrder[nextArea] == i) {
      layout.Append(piece, source.Line(areas.inCopyOrder[nextArea++].place));
      endLine();
    } else if (!source.Removed(i)) {
      const std::string_view line = source.Line(i);
      if (!copy.includeComments && IsComment(line)) continue;
      piece += line;
      endLine();
    }
  }
  // The source is read as at least one line: an empty one gives one empty line.
  if (source.LineCount() == 0) endLine();
  if (!piece.empty()) sink(piece);
}

}  // namespace

std::optional<Plan> PlanRebuild(const Squish::AreaFileImage& source, const std::string& target,
                                bool sort, bool includeComments) {
  std::optional<Preparation> copy = Prepare(source, target, sort, includeComments);
  if (!copy) return std::nullopt;
  Plan plan;
  plan.bytes.reserve(source.OriginalBytes().size() + source.LineCount() * 2);
  WriteCopy(source, *copy, [&plan](std::string_view piece) { plan.bytes += piece; });
  plan.current = std::move(copy->current);
  return plan;
}

bool ReplacesAnotherFile(const std::string& source, const std::string& target) {
  // A link or a folder at Target is refused by the rebuild itself, not asked about.
  struct stat st {};
  return ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && source != target &&
         !FileSys::SameFile(source, target);
}

namespace {

// Built piece by piece: "literal" + std::string trips GCC 12's -Wrestrict at -O3.
std::string QuotedTarget(std::string_view target, std::string_view rest) {
  std::string text = "\"";
  text += target;
  text += '"';
  text += rest;
  return text;
}

}  // namespace

std::string TargetIsALink(std::string_view target) {
  return QuotedTarget(target, " is a symbolic link: nothing written through it");
}

std::string TargetIsNoFile(std::string_view target) {
  return QuotedTarget(target, " is not a regular file: nothing written");
}

bool RebuildFT(const Squish::AreaFileImage& source, const std::string& target, bool sort,
               bool includeComments) {
  const std::optional<Preparation> copy = Prepare(source, target, sort, includeComments);
  if (!copy) return false;
  const SafeWrite::Writer writer = [&](const SafeWrite::Sink& sink) {
    WriteCopy(source, *copy, sink);
  };
  // A target that already holds the copy is left untouched.
  if (copy->current && SafeWrite::SameBytes(*copy->current, writer)) return true;
  SafeWrite::Options options;
  options.routine = "RebuildFT";
  if (copy->current) options.currentBytes = *copy->current;
  options.refuseLinks = true;
  // Written in full before it replaces the target, so a failure leaves the old one.
  SafeWrite::ReplaceFile(target, writer, options);
  return true;
}

bool RebuildFT(const std::string& source, const std::string& target, bool sort,
               bool includeComments) {
  // Refused before the source is read, as the rebuild always did.
  if (source == target || FileSys::SameFile(source, target)) {
    Basic::ShowMsg(kCantWriteInItself);
    return false;
  }
  // Read with the checks every read of an area file makes.
  std::string bytes;
  const FileSys::FileStamp stamp = Squish::AreaFileImage::ReadChecked(source, bytes);
  return RebuildFT(Squish::AreaFileImage::FromRead(source, std::move(bytes), stamp), target, sort,
                   includeComments);
}

}  // namespace Rebuild
