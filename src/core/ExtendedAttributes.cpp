#include "ExtendedAttributes.h"

#include <sys/xattr.h>

#include <cerrno>

#include "IoError.h"

namespace ExtendedAttributes {
namespace {

// Asks Fill for the size, then for the bytes; again when they grew between
// the two calls. False with errno set on failure.
template <typename Fill>
bool ReadGrowing(Fill fill, std::string& out) {
  for (;;) {
    const ssize_t size = fill(nullptr, 0);
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    const ssize_t got = fill(out.data(), out.size());
    if (got >= 0) {
      out.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// The attributes List names and Get reads; 0, or the errno value of the failure.
template <typename List, typename Get>
int Collect(List list, Get get, Attributes& out) {
  std::string names;
  if (!ReadGrowing(list, names)) return errno;
  for (std::size_t at = 0; at < names.size();) {
    const std::size_t end = names.find('\0', at);
    const std::string name = names.substr(at, end - at);
    at = end == std::string::npos ? names.size() : end + 1;
    if (name.empty()) continue;
    std::string value;
    const auto fill = [&](char* buffer, std::size_t size) { return get(name, buffer, size); };
    if (ReadGrowing(fill, value)) {
      out.emplace(name, std::move(value));
    } else if (errno != ENODATA) {  // gone since the listing: nothing to keep
      return errno;
    }
  }
  return 0;
}

bool IsSecurityLabel(std::string_view name) { return name.starts_with("security."); }

}  // namespace

Attributes Read(const std::string& path) {
  const char* file = path.c_str();
  Attributes attributes;
  const int error =
      Collect([&](char* buffer, std::size_t size) { return ::llistxattr(file, buffer, size); },
              [&](const std::string& name, char* buffer, std::size_t size) {
                return ::lgetxattr(file, name.c_str(), buffer, size);
              },
              attributes);
  if (error == ENOTSUP) return {};
  if (error != 0) throw Basic::IoError::FromErrno("Cannot read the attributes of", path, error);
  return attributes;
}

bool IsAccessControl(std::string_view name) {
  // system.posix_acl_access and _default, system.nfs4_acl, system.richacl.
  return name.starts_with("system.") && name.find("acl") != std::string_view::npos;
}

Attributes AccessControlOf(const Attributes& wanted) {
  Attributes acl;
  for (const auto& [name, value] : wanted) {
    if (IsAccessControl(name)) acl.emplace(name, value);
  }
  return acl;
}

std::vector<Failure> Give(int fd, const Attributes& wanted) {
  Attributes present;
  // Unreadable ones count as absent: setting them tells what is wrong.
  (void)Collect([&](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); },
                [&](const std::string& name, char* buffer, std::size_t size) {
                  return ::fgetxattr(fd, name.c_str(), buffer, size);
                },
                present);
  std::vector<Failure> failures;
  for (const auto& [name, value] : present) {
    // A new file may inherit an ACL from its folder that the file it replaces lacks.
    if (wanted.count(name) != 0 || IsSecurityLabel(name)) continue;
    if (::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA) {
      failures.push_back({name, errno});
    }
  }
  for (const auto& [name, value] : wanted) {
    // A label the system gave already needs no right to relabel.
    const auto found = present.find(name);
    if (found != present.end() && found->second == value) continue;
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
      failures.push_back({name, errno});
    }
  }
  return failures;
}

}  // namespace ExtendedAttributes
