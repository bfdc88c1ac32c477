#include <optional>
#include <unordered_map>

#include "AreaSub.h"
#include "core/FileSys.h"
#include "core/SelfVar.h"
#include "core/Words.h"

namespace AreaSub {
namespace {

constexpr std::string_view kBaseExtension = ".sqd";

// The text after the last "/", "\" or ":", in upper case.
std::string BaseNameOf(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\:");
  return TFUnit::UpperCase(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

bool HasBaseExtension(std::string_view name) {
  return name.size() >= kBaseExtension.size() &&
         TFUnit::SameText(name.substr(name.size() - kBaseExtension.size()), kBaseExtension);
}

// The names of the .SQD files in EchoPath, without extension, in upper case.
std::vector<std::string> ListBases(const std::string& echoPath) {
  std::vector<std::string> bases = SqdBaseNames(echoPath);
  for (auto& base : bases) base = TFUnit::UpperCase(base);
  return bases;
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

// The message base a line uses, by its file-name part; none for other lines.
std::optional<std::string> UsedBase(std::string_view line) {
  const auto path = UsedBasePath(line);
  if (!path) return std::nullopt;
  return BaseNameOf(*path);
}

}  // namespace

std::optional<std::string_view> UsedBasePath(std::string_view line) {
  if (line.empty() || line.front() == ';') return std::nullopt;
  const std::string keyword = TFUnit::LowerCase(TFUnit::GetWordView(1, line));
  if (keyword == "echoarea" || keyword == "localarea") return SplitAreaLine(line).path;
  if (keyword == "badarea" || keyword == "dupearea") return QuotedTagAreaPath(line);
  return std::nullopt;
}

std::vector<std::string> SqdBaseNames(const std::string& echoPath) {
  std::vector<std::string> bases;
  if (!FileSys::DirectoryExists(echoPath)) return bases;
  for (const auto& name : FileSys::ListDirectory(echoPath)) {
    if (HasBaseExtension(name)) bases.push_back(name.substr(0, name.rfind('.')));
  }
  return bases;
}

std::vector<std::string> GetUnusedSQDFiles() { return GetUnusedSQDFiles(Squish::LoadAreaFile()); }

std::vector<std::string> GetUnusedSQDFiles(const Squish::AreaFileImage& image) {
  const std::vector<std::string> bases = ListBases(SelfVar::EchoPath);
  // Each use takes out the first listing of that name not taken yet.
  std::unordered_map<std::string_view, std::vector<std::size_t>> positions;
  for (std::size_t i = bases.size(); i-- > 0;) positions[bases[i]].push_back(i);
  std::vector<bool> used(bases.size(), false);

  for (const std::string& line : image.Lines()) {
    const auto base = UsedBase(line);
    if (!base) continue;
    const auto found = positions.find(*base);
    if (found == positions.end() || found->second.empty()) continue;
    used[found->second.back()] = true;
    found->second.pop_back();
  }

  std::vector<std::string> unused;
  for (std::size_t i = 0; i < bases.size(); ++i) {
    if (!used[i]) unused.push_back(bases[i]);
  }
  return unused;
}

}  // namespace AreaSub
