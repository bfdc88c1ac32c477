#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "AreaSub.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Words.h"

namespace AreaSub {
namespace {

constexpr std::string_view kBaseExtension = ".sq";

// The base a file name belongs to when it is Base + ".sq" + one character
// (letters in any case), folded; none for any other name.
std::optional<std::string> BaseKeyOf(std::string_view name) {
  const std::size_t suffix = kBaseExtension.size() + 1;
  if (name.size() <= suffix) return std::nullopt;
  const std::size_t stem = name.size() - suffix;
  if (!TFUnit::SameText(name.substr(stem, kBaseExtension.size()), kBaseExtension))
    return std::nullopt;
  return TFUnit::LowerCase(name.substr(0, stem));
}

// A regular file (or a link to one) that is not marked read-only: a
// read-only file is protected from deletion, as on the tosser's own system.
bool IsDeletableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0;
}

}  // namespace

std::vector<std::string> BaseFileDeleter::Files(const std::string& basePath) {
  const std::string dir = FileSys::DirectoryPart(basePath);
  const auto& bases = BasesIn(dir);
  const auto found = bases.find(TFUnit::LowerCase(FileSys::FileNamePart(basePath)));
  std::vector<std::string> files;
  if (found == bases.end()) return files;
  for (const auto& name : found->second) {
    if (IsDeletableFile(dir + name)) files.push_back(dir + name);
  }
  return files;
}

std::vector<std::string> BaseFileDeleter::Delete(const std::string& basePath) {
  std::vector<std::string> deleted;
  for (const std::string& path : Files(basePath)) {
    // A file that cannot be deleted simply stays.
    if (::unlink(path.c_str()) == 0) deleted.push_back(path);
  }
  return deleted;
}

const BaseFileDeleter::Bases& BaseFileDeleter::BasesIn(const std::string& dir) {
  const auto known = m_folders.find(dir);
  if (known != m_folders.end()) return known->second;
  Bases& bases = m_folders[dir];
  std::vector<std::string> names;
  try {
    names = FileSys::ListDirectory(dir.empty() ? "." : dir);
  } catch (const Basic::IoError&) {
    return bases;  // a directory that cannot be searched holds nothing to delete
  }
  for (auto& name : names) {
    if (name.front() == '.') continue;  // hidden files stay
    if (auto key = BaseKeyOf(name)) bases[std::move(*key)].push_back(std::move(name));
  }
  return bases;
}

void DeleteFilesByMask(const std::string& basePath) { BaseFileDeleter().Delete(basePath); }

}  // namespace AreaSub
