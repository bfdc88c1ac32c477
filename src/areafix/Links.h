#pragma once
// Who may ask the area robot: the links of the AreaFixFile, one line each,
// "Link <address> <password> [<groups>]", blanks or tabs between the words,
// ";" starting a comment.

#include <string>
#include <string_view>
#include <vector>

namespace AreaFix {

struct Link {
  std::string address;    // full, completed against the system's address, no ".0"
  std::string password;   // as written; compared without letter case
  std::string groups;     // the group letters A to Z it may subscribe to, upper case
  bool everyArea = true;  // "*" or no groups word: every area, those without a group too

  // An area's group letter (0 for an area without -$g) is open to the link.
  bool MayHave(char group) const;
};

// Reads the links file at Path as every input is read (a regular file, not
// beyond the size cap; Basic::IoError otherwise). A line that names no link
// is reported as a warning naming the file and the line, and left out: the
// others still count. A repeated address keeps its first line.
std::vector<Link> ReadLinks(const std::string& path);

// The link with this full address, or null.
const Link* FindLink(const std::vector<Link>& links, std::string_view address);

// Compares passwords without letter case (A to Z) and in a time that does
// not depend on where they differ.
bool PasswordMatches(std::string_view given, std::string_view expected);

// A full address as the robot compares it: a point 0 is the node itself.
std::string NodeAddressText(std::string_view full);

}  // namespace AreaFix
