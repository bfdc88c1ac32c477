#pragma once
// RewriteLinkPart for the usual area line, which is almost every line of a
// hub: its links are read as numbers in one pass, sorted by packed keys and
// written from the text they were read into, and the new line is checked by
// reading it once more the same way. No string is built per link.

#include <string>
#include <string_view>

namespace Squish {

// Writes into Out what RewriteLinkPart writes for Line: the same bytes, and
// only when they read as exactly the links asked for. False, with Out
// undefined, where the line or the address needs the full word rules.
bool RewriteUsualLinkPart(std::string_view line, std::string_view address, bool add,
                          std::string& out);

}  // namespace Squish
