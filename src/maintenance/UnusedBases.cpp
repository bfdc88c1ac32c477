#include <sys/stat.h>

#include <unordered_set>

#include "AreaSub.h"
#include "core/FileSys.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"

namespace AreaSub {
namespace {

constexpr std::string_view kSqdExtension = ".sqd";

// A name of a base's .SQD file: a name part (not hidden) and the extension in any case.
bool IsSqdName(std::string_view name) {
  return name.size() > kSqdExtension.size() && name.front() != '.' &&
         TFUnit::SameText(name.substr(name.size() - kSqdExtension.size()), kSqdExtension);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string BasePathIn(const std::string& echoPath, std::string_view name) {
  return echoPath + FileSys::kNativeSeparator + std::string(name);
}

// The path word of a BadArea or DupeArea line: after the keyword and the
// tag, which may be quoted and hold blanks. Empty when the quote is not closed.
std::optional<std::string_view> QuotedTagAreaPath(std::string_view line) {
  std::string_view rest = TFUnit::TrimLeft(TFUnit::DropFirstWordView(line));
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(close + 1);
  } else {
    rest = TFUnit::DropFirstWordView(rest);
  }
  return TFUnit::GetWordView(1, rest);
}

}  // namespace

std::optional<std::string_view> UsedBasePath(std::string_view line) {
  // The tosser reads no further than the first ";": the rest is a comment.
  line = line.substr(0, TFUnit::FindByte(line, ';'));
  const std::string keyword = TFUnit::LowerCase(TFUnit::GetWordView(1, line));
  if (keyword == "echoarea" || keyword == "netarea" || keyword == "localarea") {
    return SplitAreaLine(line).path;
  }
  if (keyword == "badarea" || keyword == "dupearea") return QuotedTagAreaPath(line);
  return std::nullopt;
}

MessageBases::BaseSet BasesInUse(const Squish::AreaFileImage& image,
                                 MessageBases::Folders& folders) {
  MessageBases::BaseSet inUse;
  for (const std::string_view line : image.Lines()) {
    const auto path = UsedBasePath(line);
    if (path && !path->empty()) inUse.Add(folders.Find(*path));
  }
  return inUse;
}

std::vector<std::string> SqdBaseNames(const std::string& echoPath) {
  std::vector<std::string> bases;
  if (!FileSys::DirectoryExists(echoPath)) return bases;
  // X.SQD and X.sqd are the files of one base X.
  std::unordered_set<std::string> seen;
  for (const auto& name : FileSys::ListDirectory(echoPath)) {
    // A folder or a link carrying the name is no base.
    if (!IsSqdName(name) || !IsRegularFile(BasePathIn(echoPath, name))) continue;
    std::string base = name.substr(0, name.size() - kSqdExtension.size());
    if (seen.insert(base).second) bases.push_back(std::move(base));
  }
  return bases;
}

UnusedBases ListUnusedBases(const Squish::AreaFileImage& image) {
  UnusedBases unused;
  const std::vector<std::string> names = SqdBaseNames(SelfVar::EchoPath);
  if (names.empty()) return unused;
  MessageBases::Folders folders;
  const MessageBases::BaseSet inUse = BasesInUse(image, folders);
  for (const std::string& name : names) {
    if (inUse.Has(folders.Find(BasePathIn(SelfVar::EchoPath, name)))) continue;
    if (const auto c = MessageBases::UnfitCharacter(name)) {
      unused.unfit.push_back({name, *c});
    } else {
      unused.names.push_back(name);
    }
  }
  return unused;
}

std::string UnfitReason(char character) {
  return "its name holds " + MessageBases::CharacterName(character) +
         ", which an area line cannot hold";
}

std::string UnfitBaseText(const UnfitBase& base) {
  return "Message base \"" + base.name + "\" is not offered: " + UnfitReason(base.character);
}

std::vector<std::string> GetUnusedSQDFiles() { return GetUnusedSQDFiles(Squish::LoadAreaFile()); }

std::vector<std::string> GetUnusedSQDFiles(const Squish::AreaFileImage& image) {
  UnusedBases unused = ListUnusedBases(image);
  for (const UnfitBase& base : unused.unfit) Basic::ShowWarning(UnfitBaseText(base));
  return std::move(unused.names);
}

}  // namespace AreaSub
