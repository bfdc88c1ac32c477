#include <optional>
#include <unordered_map>

#include "AreaSub.h"
#include "core/EditLock.h"
#include "core/FileSys.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"
#include "model/SubscriptionEdits.h"

namespace AreaSub {
namespace {

// Whether the file of Image is still the version it was read from.
bool StillCurrent(const Squish::AreaFileImage& image) {
  if (!image.Exists() || !image.Stamp()) return false;
  const std::optional<FileSys::FileStamp> now = FileSys::StampOf(image.Path());
  return now && now->SameVersion(*image.Stamp());
}

}  // namespace

void ProcessDelEcho(std::string_view tag, bool deleteFiles) {
  ProcessDelEchos({std::string(tag)}, deleteFiles);
}

std::vector<std::string> RemoveAreaLines(Squish::AreaFileImage& image,
                                         const std::vector<std::string>& tags) {
  // A tag named twice is removed by its first mention; the second finds nothing.
  // Per tag, in the order given, its line: the first, as every edit takes it;
  // a tag on several lines keeps the others (and is said once).
  std::vector<std::optional<std::string>> areaLines;
  std::unordered_map<std::string, std::size_t> byTag;
  Squish::RepeatedTagWarnings warnings;
  for (const auto& tag : tags) {
    if (byTag.emplace(TFUnit::LowerCase(tag), areaLines.size()).second) areaLines.emplace_back();
    warnings.Check(image, tag);
  }

  image.Touch();
  std::string folded;  // one buffer for the folded tag of every line
  for (std::size_t i = 0; i < image.LineCount(); ++i) {
    const std::string_view line = image.Line(i);
    // Only EchoArea lines go: a LocalArea, BadArea or comment of the same tag stays.
    if (image.Removed(i) || !Squish::IsAreaLine(line)) continue;
    folded.assign(SplitAreaLine(line).tag);
    for (char& c : folded) c = TFUnit::LowerAscii(c);
    const auto found = byTag.find(folded);
    if (found != byTag.end() && !areaLines[found->second]) {
      areaLines[found->second] = std::string(line);
      image.RemoveLine(i);
    }
  }

  std::vector<std::string> removed;
  for (auto& areaLine : areaLines) {
    if (areaLine) removed.push_back(std::move(*areaLine));
  }
  return removed;
}

Removal PlanRemoval(Squish::AreaFileImage& image, const std::vector<std::string>& tags,
                    bool deleteFiles) {
  Removal removal;
  removal.lines = RemoveAreaLines(image, tags);
  if (!deleteFiles) return removal;
  MessageBases::Folders folders;
  // Another area (or a net, local, bad or dupe area) sharing a base keeps its messages.
  const MessageBases::BaseSet inUse = BasesInUse(image, folders);
  MessageBases::BaseSet taken;
  for (const std::string& line : removal.lines) {
    // A line without a path names no base: never take another word for it.
    const auto path = UsedBasePath(line);
    if (!path || path->empty()) continue;
    MessageBases::Base base = folders.Find(*path);
    if (inUse.Has(base) || taken.Has(base)) continue;
    ReportUnlistedFolder(folders, *path);
    taken.Add(base);
    for (std::string& file : base.files) removal.files.push_back(std::move(file));
  }
  return removal;
}

Removal ProcessDelEchos(Squish::AreaFileImage& image, const std::vector<std::string>& tags,
                        bool deleteFiles, const Removal* agreed) {
  // Held until the files are gone: no writer of ours can give a base to an
  // area between the rewrite and the deletion.
  const FileLock::EditLock lock(image.Path());
  // An image read before the lock that the file no longer is, is read again
  // under it, as a reading made here would be.
  if (!StillCurrent(image)) {
    image = Squish::AreaFileImage();  // the old bytes go first: the file is held once
    image = Squish::LoadAreaFile();
  }
  Removal removal;
  Squish::EditAreaFile(image, [&](Squish::AreaFileImage& current) {
    {
      // What the plan says was told when the removal was agreed to.
      Basic::HeldReports planReports;
      removal = PlanRemoval(current, tags, deleteFiles);
      if (agreed != nullptr) planReports.Drop();
    }
    if (agreed != nullptr && removal != *agreed) throw RemovalChanged(std::string(kRemovalChanged));
    current.Save("ProcessDelEcho");
  });
  // The base files go only once the lines are out of the file.
  removal.files = DeleteBaseFiles(removal.files);
  return removal;
}

Removal ProcessDelEchos(const std::vector<std::string>& tags, bool deleteFiles,
                        const Removal* agreed) {
  const FileLock::EditLock lock(SelfVar::AreaFile);
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  return ProcessDelEchos(image, tags, deleteFiles, agreed);
}

}  // namespace AreaSub
