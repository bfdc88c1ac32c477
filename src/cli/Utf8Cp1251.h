#pragma once
// The command line speaks UTF-8; the area configuration dialog speaks the
// Windows Cyrillic code page CP1251. These two conversions are the edge.

#include <optional>
#include <string>
#include <string_view>

namespace Utf8Cp1251 {

// Every CP1251 byte as its character in UTF-8 (the undefined byte 0x98 as U+0098).
std::string ToUtf8(std::string_view cp1251);

// UTF-8 text as CP1251 bytes; a character the code page lacks becomes 0x7F,
// as the dialog stores a character that cannot be carried across. Nothing
// when the text is not valid UTF-8.
std::optional<std::string> FromUtf8(std::string_view utf8);

}  // namespace Utf8Cp1251
