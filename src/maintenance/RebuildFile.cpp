#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "AreaSub.h"
#include "Rebuild.h"
#include "core/FileSys.h"
#include "core/Reports.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaQueries.h"

namespace Rebuild {
namespace {

struct AreaLines {
  std::vector<std::size_t> indexes;  // of the area lines, in file order
  std::size_t tagWidth = 0;
  std::size_t pathWidth = 0;
};

AreaLines CollectAreaLines(const Squish::AreaFileImage& lines) {
  AreaLines areas;
  for (std::size_t i = 0; i < lines.LineCount(); ++i) {
    if (!Squish::IsAreaLine(lines.Line(i))) continue;
    const AreaSub::AreaLineParts parts = AreaSub::SplitAreaLine(lines.Line(i));
    areas.indexes.push_back(i);
    areas.tagWidth = std::max(areas.tagWidth, parts.tag.size());
    areas.pathWidth = std::max(areas.pathWidth, parts.path.size());
  }
  return areas;
}

// The area line each place receives when sorting: the k-th occurrence of a
// tag in the sorted list takes the k-th line of that tag, so every line
// appears once also when tags repeat. None when a tag has no line left.
std::optional<std::vector<std::size_t>> SortedPlaces(const Squish::AreaFileImage& lines,
                                                     const AreaLines& areas,
                                                     const std::vector<std::string>& sortedTags) {
  std::unordered_map<std::string, std::vector<std::size_t>> byTag;
  for (auto it = areas.indexes.rbegin(); it != areas.indexes.rend(); ++it) {
    byTag[TFUnit::LowerCase(AreaSub::SplitAreaLine(lines.Line(*it)).tag)].push_back(*it);
  }
  std::vector<std::size_t> places;
  places.reserve(sortedTags.size());
  for (const auto& tag : sortedTags) {
    const auto found = byTag.find(TFUnit::LowerCase(tag));
    if (found == byTag.end() || found->second.empty()) return std::nullopt;
    places.push_back(found->second.back());
    found->second.pop_back();
  }
  return places;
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

void ReportConfused() { Basic::ShowError(kProgramConfused, kRebuildFTSender); }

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

std::optional<Plan> PlanRebuild(const Squish::AreaFileImage& source, const std::string& target,
                                bool sort, bool includeComments) {
  // Another spelling, a relative path or a link of the source is the source too.
  if (source.Path() == target || FileSys::SameFile(source.Path(), target)) {
    Basic::ShowMsg(kCantWriteInItself);
    return std::nullopt;
  }
  if (RefusedTarget(target)) return std::nullopt;

  // The copy holds every area, whatever the filter view of the window hides.
  std::vector<std::string> sortedTags = Squish::GetEveryArea(source);
  std::stable_sort(sortedTags.begin(), sortedTags.end(), TFUnit::TextLess);

  const AreaLines areas = CollectAreaLines(source);
  if (areas.indexes.size() != sortedTags.size()) {
    ReportConfused();
    return std::nullopt;
  }
  std::vector<std::size_t> places = areas.indexes;
  if (sort) {
    auto sorted = SortedPlaces(source, areas, sortedTags);
    if (!sorted) {
      ReportConfused();
      return std::nullopt;
    }
    places = std::move(*sorted);
  }

  Plan plan;
  if (FileSys::FileExists(target)) {
    plan.current = FileSys::ReadFile(target, std::numeric_limits<std::uint64_t>::max(), {},
                                     /*followLinks=*/false)
                       .bytes;
  }
  const std::string_view lineEnd = TargetLineEnd(plan.current, source.OriginalBytes());
  plan.bytes.reserve(source.OriginalBytes().size() + source.LineCount() * 2);
  auto write = [&](std::string_view line) {
    plan.bytes += line;
    plan.bytes += lineEnd;
  };
  std::size_t nextArea = 0;
  for (const std::string_view line : source.Lines()) {
    if (Squish::IsAreaLine(line)) {
      write(LayOutAreaLine(source.Line(places[nextArea++]), areas.tagWidth, areas.pathWidth,
                           includeComments));
    } else if (includeComments || !IsComment(line)) {
      write(line);
    }
  }
  // The source is read as at least one line: an empty one gives one empty line.
  if (source.LineCount() == 0) write({});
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
  const std::optional<Plan> plan = PlanRebuild(source, target, sort, includeComments);
  if (!plan) return false;
  SafeWrite::Options options;
  options.routine = "RebuildFT";
  if (plan->current) options.currentBytes = *plan->current;
  options.refuseLinks = true;
  // Written in full before it replaces the target, so a failure leaves the old one.
  SafeWrite::ReplaceFile(target, plan->bytes, options);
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
