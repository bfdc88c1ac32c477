#pragma once
// Extended attributes and POSIX ACLs set and read through the system calls
// (no acl or attr tools needed), and whether a folder's file system keeps them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace XattrTestSupport {

inline constexpr char kAccessAcl[] = "system.posix_acl_access";
inline constexpr char kDefaultAcl[] = "system.posix_acl_default";

// One entry of an ACL: its tag, its permission bits (4 read, 2 write, 1
// execute) and, for named users and groups, the id.
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id = 0xffffffff;
};
inline constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08,
                               kMask = 0x10, kOther = 0x20;

// The ACL as the kernel keeps it in system.posix_acl_access: version 2, then
// the entries, little-endian. Entries go in tag order, named ones by id.
std::string AclBytes(const std::vector<AclEntry>& entries);

// The value of Name on Path (not following a link); nothing when it has none.
std::optional<std::string> Get(const std::string& path, const std::string& name);
// Sets Name on Path; the errno value of the failure, or 0.
int Set(const std::string& path, const std::string& name, const std::string& value);

// Why Name cannot be tested on a file in Dir (its file system keeps no such
// attribute), or "" when it can.
std::string Unsupported(const std::string& dir, const std::string& name, const std::string& value);

}  // namespace XattrTestSupport
