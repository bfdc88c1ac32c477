/*
 * Builds the raw bytes of a POSIX ACL and sets, reads and probes extended attributes on a path
 * itself, not on what a link points at. Failures come back as plain values, so a test can compare
 * them or skip.
 */
#include "XattrTestSupport.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/TestSupport.h"

namespace XattrTestSupport {
namespace {

// Appends the low size bytes of value, lowest first: 0x0102 with size 2 gives 02 01.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

// Takes 4 bytes for the version and 8 for each entry, so three entries give 28 bytes; the caller's
// order is kept.
std::string AclBytes(const std::vector<AclEntry>& entries) {
  std::string bytes;
  AppendLittleEndian(bytes, 2, 4);
  for (const AclEntry& entry : entries) {
    AppendLittleEndian(bytes, entry.tag, 2);
    AppendLittleEndian(bytes, entry.perm, 2);
    AppendLittleEndian(bytes, entry.id, 4);
  }
  return bytes;
}

std::optional<std::string> Get(const std::string& path, const std::string& name) {
  char buffer[4096];
  const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), buffer, sizeof buffer);
  // A value longer than the buffer fails too (ERANGE) and reads as nothing.
  if (size < 0) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(size));
}

int Set(const std::string& path, const std::string& name, const std::string& value) {
  return ::lsetxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0 ? 0 : errno;
}

std::string Unsupported(const std::string& dir, const std::string& name, const std::string& value) {
  const std::string probe = dir + "/xattr-probe";
  TestSupport::WriteBytes(probe, "");
  const int error = Set(probe, name, value);
  ::unlink(probe.c_str());
  if (error == 0) return "";
  return "the file system of " + dir + " keeps no " + name + " attribute (" + std::strerror(error) +
         ")";
}

}  // namespace XattrTestSupport
