#pragma once
// A request to the area robot: the text of a netmail body, one command per
// line. Lines after the tear line ("---") and kludge lines (^A) are no
// commands; letter case is ignored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AreaFix {

enum class Verb { Subscribe, Unsubscribe, List, Query, Unlinked, Pause, Resume, Help, Unknown };

struct Command {
  Verb verb = Verb::Unknown;
  std::string target;  // the tag or pattern of a subscription command
  std::string line;    // the line as written, without the white space around it
};

struct Request {
  std::vector<Command> commands;
  // Why the request is refused as a whole; nothing of it is done then.
  std::optional<std::string> refusal;
};

inline constexpr std::size_t kMaxRequestBytes = 64 * 1024;
inline constexpr std::size_t kMaxCommandLines = 1000;

// The commands of a body. Lines end at CR, LF or CR LF; the body ends at
// its first NUL byte, as a stored message's does.
Request ParseRequest(std::string_view body);

// The request's command lines joined by "; ", as the journal records them.
std::string JoinedLines(const Request& request);

}  // namespace AreaFix
