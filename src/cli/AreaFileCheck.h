#pragma once
// The tool works only on an area file that is a text file of lines: bytes
// that no text file holds, or lines it could not find, would have it edit the
// wrong text or rewrite what the tosser reads differently.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace AreaFileCheck {

// Longer lines are not configuration lines (a tosser reads far shorter ones).
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

// Why the bytes are not an area file the tool may work on; nothing when they are.
std::optional<std::string> Problem(std::string_view bytes);

}  // namespace AreaFileCheck
