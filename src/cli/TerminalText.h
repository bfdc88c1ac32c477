#pragma once
// Text of the area file as a person reads it on a terminal: descriptions are
// CP866, the rest of a line CP1251 (as the editor shows both), decoded to
// UTF-8; control bytes are shown escaped ("\x1b"), never sent to the terminal.

#include <optional>
#include <string>
#include <string_view>

namespace TerminalText {

// Bytes of the area file (one line, or a listing entry): the value of a
// description flag decoded from CP866, everything else from CP1251; a CR that
// ends the text (the file's line end) left out.
std::string AreaText(std::string_view bytes);
// CP1251 bytes (what the editor shows) as UTF-8, control bytes escaped.
std::string Cp1251Text(std::string_view bytes);
// CP866 bytes (a description as the file holds it) as UTF-8, control bytes escaped.
std::string Cp866Text(std::string_view bytes);
// Bytes that are no text of the area file (file names, messages): control
// bytes escaped, everything else as it is.
std::string Escaped(std::string_view bytes);

// UTF-8 text in the character set of the locale (LC_CTYPE, set by the
// program's entry): unchanged for UTF-8 and for the plain C locale; any other
// set gets what it can hold, "?" for the rest.
std::string ForLocale(std::string_view utf8);
// The reverse, for arguments that are text: bytes in the locale's character
// set as UTF-8; unchanged for UTF-8 and the plain C locale (checked later as
// UTF-8); nothing when they are not valid in that set.
std::optional<std::string> FromLocale(std::string_view bytes);
// The set arguments are read in, as messages name it ("UTF-8" for the C locale).
std::string LocaleCharset();

}  // namespace TerminalText
