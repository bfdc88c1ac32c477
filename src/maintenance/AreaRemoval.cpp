#include <optional>
#include <unordered_map>

#include "AreaSub.h"
#include "core/Words.h"

namespace AreaSub {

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
  kept.reserve(image.Lines().size());
  for (const auto& line : image.Lines()) {
    // Only EchoArea lines go: a LocalArea, BadArea or comment of the same tag stays.
    if (Squish::IsAreaLine(line)) {
      const auto found = byTag.find(TFUnit::LowerCase(SplitAreaLine(line).tag));
      if (found != byTag.end()) {
        lastLines[found->second] = line;
        continue;
      }
    }
    kept.push_back(line);
  }
  image.SetLines(std::move(kept));

  std::vector<std::string> removed;
  for (auto& lastLine : lastLines) {
    if (lastLine) removed.push_back(std::move(*lastLine));
  }
  return removed;
}

namespace {

// Each removed line's base through Act (Files or Delete), the paths collected.
template <typename Act>
std::vector<std::string> ForEachBase(const std::vector<std::string>& removedLines, Act act) {
  BaseFileDeleter deleter;
  std::vector<std::string> paths;
  for (const auto& line : removedLines) {
    // A line without a path names no base: never take another word for it.
    const std::string_view basePath = SplitAreaLine(line).path;
    if (basePath.empty()) continue;
    const std::vector<std::string> some = act(deleter, std::string(basePath));
    paths.insert(paths.end(), some.begin(), some.end());
  }
  return paths;
}

}  // namespace

std::vector<std::string> BaseFilesOf(const std::vector<std::string>& removedLines) {
  return ForEachBase(removedLines, [](BaseFileDeleter& deleter, const std::string& base) {
    return deleter.Files(base);
  });
}

std::vector<std::string> ProcessDelEchos(Squish::AreaFileImage& image,
                                         const std::vector<std::string>& tags, bool deleteFiles) {
  const std::vector<std::string> removed = RemoveAreaLines(image, tags);
  image.Save("ProcessDelEcho");
  if (!deleteFiles) return {};
  return ForEachBase(removed, [](BaseFileDeleter& deleter, const std::string& base) {
    return deleter.Delete(base);
  });
}

void ProcessDelEchos(const std::vector<std::string>& tags, bool deleteFiles) {
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  ProcessDelEchos(image, tags, deleteFiles);
}

}  // namespace AreaSub
