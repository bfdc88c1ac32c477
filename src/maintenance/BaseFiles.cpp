#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "AreaSub.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Reports.h"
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

void ReportNotDeleted(const std::string& path, std::string_view reason) {
  Basic::ShowError("Can't delete " + path + ": " + std::string(reason), kDeleteFilesSender);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Deletes a regular file (or a link to one) of a base. A read-only file is
// protected from deletion, as on the tosser's own system; either way a file
// that stays is reported, so the sysop knows the base is not gone.
bool DeleteBaseFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & 0222) == 0) {
    ReportNotDeleted(path, "the file is read-only");
    return false;
  }
  if (::unlink(path.c_str()) != 0) {
    ReportNotDeleted(path, std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> BaseFileDeleter::Files(const std::string& basePath) {
  const std::string dir = FileSys::DirectoryPart(basePath);
  const auto& bases = BasesIn(dir);
  const auto found = bases.find(TFUnit::LowerCase(FileSys::FileNamePart(basePath)));
  std::vector<std::string> files;
  if (found == bases.end()) return files;
  for (const auto& name : found->second) {
    if (IsRegularFile(dir + name)) files.push_back(dir + name);
  }
  return files;
}

std::vector<std::string> BaseFileDeleter::Delete(const std::string& basePath) {
  std::vector<std::string> deleted;
  for (const std::string& path : Files(basePath)) {
    if (DeleteBaseFile(path)) deleted.push_back(path);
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
  } catch (const Basic::IoError& error) {
    // A missing folder holds no base; one that cannot be searched may.
    if (FileSys::DirectoryExists(dir.empty() ? "." : dir)) {
      Basic::ShowError(std::string("Can't delete the message-base files: ") + error.what(),
                       kDeleteFilesSender);
    }
    return bases;
  }
  for (auto& name : names) {
    if (name.front() == '.') continue;  // hidden files stay
    if (auto key = BaseKeyOf(name)) bases[std::move(*key)].push_back(std::move(name));
  }
  return bases;
}

void DeleteFilesByMask(const std::string& basePath) { BaseFileDeleter().Delete(basePath); }

}  // namespace AreaSub
