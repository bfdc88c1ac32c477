#pragma once
// Runs a piece of a test in a child process, as another user when the tests
// run as root, so the permission checks of that user apply to it.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OtherUser {

// The user "nobody", with the supplementary groups given.
struct User {
  uid_t uid = 65534;
  gid_t gid = 65534;
  std::vector<gid_t> groups;
};

// Runs Body in a child process, as User when given (only root can), with
// umask 022 unless Body sets another. Returns what Body returned,
// "error: " and the text of what it threw, or how the child failed.
std::string Run(const std::optional<User>& user, const std::function<std::string()>& body);

}  // namespace OtherUser
