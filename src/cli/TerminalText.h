#pragma once
// Text of the area file as a person reads it on a terminal: descriptions are
// CP866, the rest of a line CP1251 (as the editor shows both), decoded to
// UTF-8; control bytes are shown escaped ("\x1b"), never sent to the terminal.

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

}  // namespace TerminalText
