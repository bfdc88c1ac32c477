#pragma once
// The link part of an area line written anew with one link added or removed:
// flags to the head, the links sorted by the area's AKA in shortest forms,
// every other word after them. The line is read once and the new one once
// more to check it, with buffers kept from line to line, so that an edit of
// every area of a hub costs about what reading the file does.

#include <string>
#include <string_view>

namespace Squish {

enum class LinkPartRewrite {
  Written,       // the new line is in Out
  LinksChanged,  // the new line would read other links than asked for; Out is no line
};

// Line: an area line with its path, trimmed, without its comment. Address:
// a right full address. Words in a link's place that are no right address
// are reported as they are read. A base that is no address throws IoError.
LinkPartRewrite RewriteLinkPart(std::string_view line, std::string_view address, bool add,
                                std::string& out);
// The same by the full word rules alone, for any line; RewriteLinkPart
// takes this way where the usual one gives up.
LinkPartRewrite RewriteLinkPartByWords(std::string_view line, std::string_view address, bool add,
                                       std::string& out);

}  // namespace Squish
