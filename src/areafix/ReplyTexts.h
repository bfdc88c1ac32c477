#pragma once
// The fixed texts of the robot's replies, and the lists it sends.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/AreaOffer.h"

namespace AreaFix {

// How the reply carries text of the area file (tags, and descriptions in
// CP866) and words of the request in the reply's code page. Netmail keeps
// them as they are.
struct ReplyCoding {
  std::function<std::string(std::string_view)> tag;
  std::function<std::string(std::string_view)> description;
  std::function<std::string(std::string_view)> request;
};
ReplyCoding NetmailCoding();

// The last line of every reply.
inline constexpr std::string_view kHelpLine = "Send %HELP to AreaFix for the list of commands.";

// The lines %HELP sends.
std::vector<std::string> HelpLines();

// The lines of a list: a title, then one line per area (a two-character
// mark, the tag, the description), or "  (none)".
void AppendList(std::vector<std::string>& reply, std::string_view title,
                const std::vector<const AreaView*>& areas,
                const std::function<std::string_view(const AreaView&)>& mark,
                const ReplyCoding& coding);

// The reply to a request refused as a whole.
std::vector<std::string> RefusalReply(std::string_view reason);

}  // namespace AreaFix
