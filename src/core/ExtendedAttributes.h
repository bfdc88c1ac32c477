#pragma once
// The extended attributes of a file (user.*, the POSIX access control list,
// security labels) read from one file and given to another: a file replaced
// by a new one, or made to stand beside it, keeps who may use it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ExtendedAttributes {

// Name → value, bytes as the file system holds them.
using Attributes = std::map<std::string, std::string>;

// The attributes of the file at Path, not following a link; none where the
// file system keeps none. Throws Basic::IoError when they cannot be read.
Attributes Read(const std::string& path);

// An attribute that says who may use the file: losing it can lock users out.
bool IsAccessControl(std::string_view name);

// Of Wanted, those that say who may use the file.
Attributes AccessControlOf(const Attributes& wanted);

// An attribute the file could not be given, or not rid of, with the errno value.
struct Failure {
  std::string name;
  int error = 0;
};

// Makes the attributes of the open file Fd exactly Wanted: sets those it
// lacks or holds otherwise and removes those Wanted lacks, except the
// security labels the system gives every new file. Returns what failed.
std::vector<Failure> Give(int fd, const Attributes& wanted);

}  // namespace ExtendedAttributes
