#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "AreaSub.h"
#include "core/EditLock.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"

namespace AreaSub {
namespace {

// A base path as the deleter matches its files: relative parts resolved in
// the text, letters folded.
std::string BaseKey(std::string_view path) {
  return TFUnit::LowerCase(std::filesystem::path(path).lexically_normal().string());
}

}  // namespace

void ProcessDelEcho(std::string_view tag, bool deleteFiles) {
  ProcessDelEchos({std::string(tag)}, deleteFiles);
}

std::vector<std::string> RemoveAreaLines(Squish::AreaFileImage& image,
                                         const std::vector<std::string>& tags) {
  // A tag named twice is removed by its first mention; the second finds nothing.
  // Per tag, in the order given, the last of its lines: the one whose base files go.
  std::vector<std::optional<std::string>> lastLines;
  std::unordered_map<std::string, std::size_t> byTag;
  for (const auto& tag : tags) {
    if (byTag.emplace(TFUnit::LowerCase(tag), lastLines.size()).second) lastLines.emplace_back();
  }

  std::vector<std::string> kept;
  std::vector<std::string_view> keptEnds;
  kept.reserve(image.Lines().size());
  keptEnds.reserve(image.Lines().size());
  for (std::size_t i = 0; i < image.Lines().size(); ++i) {
    const std::string& line = image.Lines()[i];
    // Only EchoArea lines go: a LocalArea, BadArea or comment of the same tag stays.
    if (Squish::IsAreaLine(line)) {
      const auto found = byTag.find(TFUnit::LowerCase(SplitAreaLine(line).tag));
      if (found != byTag.end()) {
        lastLines[found->second] = line;
        continue;
      }
    }
    kept.push_back(line);
    keptEnds.push_back(i < image.LineEnds().size() ? image.LineEnds()[i] : std::string_view());
  }
  image.SetLines(std::move(kept), std::move(keptEnds));

  std::vector<std::string> removed;
  for (auto& lastLine : lastLines) {
    if (lastLine) removed.push_back(std::move(*lastLine));
  }
  return removed;
}

namespace {

// The bases the lines of Image use: another area (or a local, bad or dupe
// area) sharing a base keeps its messages.
std::unordered_set<std::string> BasesInUse(const Squish::AreaFileImage& image) {
  std::unordered_set<std::string> inUse;
  for (const auto& line : image.Lines()) {
    const auto path = UsedBasePath(line);
    if (path && !path->empty()) inUse.insert(BaseKey(*path));
  }
  return inUse;
}

// Each base of the removed lines that no line of Remaining uses, through Act
// (Files or Delete); the paths collected.
template <typename Act>
std::vector<std::string> ForEachFreedBase(const Squish::AreaFileImage& remaining,
                                          const std::vector<std::string>& removedLines, Act act) {
  const std::unordered_set<std::string> inUse = BasesInUse(remaining);
  BaseFileDeleter deleter;
  std::vector<std::string> paths;
  for (const auto& line : removedLines) {
    // A line without a path names no base: never take another word for it.
    const std::string_view basePath = SplitAreaLine(line).path;
    if (basePath.empty() || inUse.count(BaseKey(basePath)) != 0) continue;
    const std::vector<std::string> some = act(deleter, std::string(basePath));
    paths.insert(paths.end(), some.begin(), some.end());
  }
  return paths;
}

}  // namespace

std::vector<std::string> BaseFilesOf(const Squish::AreaFileImage& remaining,
                                     const std::vector<std::string>& removedLines) {
  return ForEachFreedBase(
      remaining, removedLines,
      [](BaseFileDeleter& deleter, const std::string& base) { return deleter.Files(base); });
}

std::vector<std::string> ProcessDelEchos(Squish::AreaFileImage& image,
                                         const std::vector<std::string>& tags, bool deleteFiles) {
  std::vector<std::string> removed;
  // The base files go only once the lines are out of the file.
  Squish::EditAreaFile(image, [&](Squish::AreaFileImage& current) {
    removed = RemoveAreaLines(current, tags);
    current.Save("ProcessDelEcho");
  });
  if (!deleteFiles) return {};
  return ForEachFreedBase(image, removed, [](BaseFileDeleter& deleter, const std::string& base) {
    return deleter.Delete(base);
  });
}

void ProcessDelEchos(const std::vector<std::string>& tags, bool deleteFiles) {
  const FileLock::EditLock lock(SelfVar::AreaFile);
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  ProcessDelEchos(image, tags, deleteFiles);
}

}  // namespace AreaSub
