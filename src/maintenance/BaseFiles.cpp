#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "AreaSub.h"
#include "MessageBases.h"
#include "core/Reports.h"

namespace AreaSub {
namespace {

void ReportNotDeleted(const std::string& path, std::string_view reason) {
  Basic::ShowError("Can't delete " + path + ": " + std::string(reason), kDeleteFilesSender);
}

// Deletes a regular file of a base. A read-only file is protected from
// deletion, as on the tosser's own system; either way a file that stays is
// reported, so the sysop knows the base is not gone. What is no regular file
// (any more) is no file of the base and stays.
bool DeleteBaseFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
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

void ReportUnlistedFolder(MessageBases::Folders& folders, std::string_view basePath) {
  if (const auto failure = folders.ListingFailure(basePath)) {
    Basic::ShowError("Can't delete the message-base files: " + *failure, kDeleteFilesSender);
  }
}

std::vector<std::string> DeleteBaseFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> deleted;
  for (const std::string& path : paths) {
    if (DeleteBaseFile(path)) deleted.push_back(path);
  }
  return deleted;
}

void DeleteFilesByMask(const std::string& basePath) {
  MessageBases::Folders folders;
  ReportUnlistedFolder(folders, basePath);
  DeleteBaseFiles(folders.Find(basePath).files);
}

}  // namespace AreaSub
