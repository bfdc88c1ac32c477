#include <sys/stat.h>
#include <unistd.h>

#include "AreaSub.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Words.h"

namespace AreaSub {
namespace {

constexpr std::string_view kBaseExtension = ".sq";

// Name is Base + ".sq" + one character, letters in any case.
bool IsBaseFileName(std::string_view name, std::string_view base) {
  return name.size() == base.size() + kBaseExtension.size() + 1 &&
         TFUnit::SameText(name.substr(0, base.size()), base) &&
         TFUnit::SameText(name.substr(base.size(), kBaseExtension.size()), kBaseExtension);
}

// A regular file (or a link to one) that is not marked read-only: a
// read-only file is protected from deletion, as on the tosser's own system.
bool IsDeletableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0;
}

}  // namespace

void DeleteFilesByMask(const std::string& basePath) {
  const std::string dir = FileSys::DirectoryPart(basePath);
  const std::string base = FileSys::FileNamePart(basePath);
  std::vector<std::string> names;
  try {
    names = FileSys::ListDirectory(dir.empty() ? "." : dir);
  } catch (const Basic::IoError&) {
    return;  // a directory that cannot be searched holds nothing to delete
  }
  for (const auto& name : names) {
    if (name.front() == '.' || !IsBaseFileName(name, base)) continue;
    const std::string path = dir + name;
    // A file that cannot be deleted simply stays.
    if (IsDeletableFile(path)) (void)::unlink(path.c_str());
  }
}

}  // namespace AreaSub
