/*
 * Builds the standing texts of a reply and lays out its area lists. AppendList passes tags and
 * descriptions through the caller's ReplyCoding, so one layout serves replies in different code
 * pages.
 */
#include "areafix/ReplyTexts.h"

#include <algorithm>
#include <cctype>

#include "core/Reports.h"

namespace AreaFix {

// All three functions are set because AppendList calls them unchecked, and an empty std::function
// throws when called.
ReplyCoding NetmailCoding() {
  const auto same = [](std::string_view text) { return std::string(text); };
  return {same, same, same};
}

// The command words here must agree with the table in ReadCommand, which decides what is
// understood.
std::vector<std::string> HelpLines() {
  return {
      "Commands, one per line (letter case ignored):",
      "  +TAG or TAG  subscribe to the area TAG",
      "  -TAG         unsubscribe from TAG",
      "               (* in TAG stands for any text, ? for one character)",
      "  %LIST        the areas you may have, * marks those you have",
      "  %QUERY       the areas you have",
      "  %UNLINKED    the areas you may have and have not",
      "  %PAUSE       stop the mail of the areas you have",
      "  %RESUME      start it again",
      "  %HELP        this text",
      "Your password goes in the subject.",
  };
}

void AppendList(std::vector<std::string>& reply, std::string_view title,
                const std::vector<const AreaView*>& areas,
                const std::function<std::string_view(const AreaView&)>& mark,
                const ReplyCoding& coding) {
  reply.emplace_back(title);
  if (areas.empty()) {
    reply.emplace_back("  (none)");
    return;
  }
  // The width counts bytes of the uncoded tags, so the padding below comes before the coding,
  // which may change the byte count. With tags of 1 and 8 bytes, the short one gets 7 blanks.
  std::size_t width = 0;
  for (const AreaView* area : areas) width = std::max(width, area->tag.size());
  for (const AreaView* area : areas) {
    std::string line(mark(*area));
    if (area->description.empty()) {
      line += coding.tag(area->tag);
    } else {
      line += coding.tag(Basic::PadRight(area->tag, width));
      line += "  ";
      line += coding.description(area->description);
    }
    reply.push_back(std::move(line));
  }
}

// The reason comes as a lower-case clause: "the request is larger than 64 KiB" becomes "The
// request is larger than 64 KiB; nothing done."
std::vector<std::string> RefusalReply(std::string_view reason) {
  std::string first(reason);
  first += "; nothing done.";
  if (!first.empty()) first.front() = static_cast<char>(std::toupper(first.front()));
  return {std::move(first), std::string(kHelpLine)};
}

}  // namespace AreaFix
