#pragma once
// Unit CharCvt: descriptions are stored in CP866 and shown in CP1251.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace CharCvt {

extern const std::array<unsigned char, 256> Cp866ToCp1251;
extern const std::array<unsigned char, 256> Cp1251ToCp866;

// Every byte b of Text replaced by Table[b].
std::string ConvertString(std::string_view text, const std::array<unsigned char, 256>& table);

// The front ends speak Unicode; the program's own code page is CP1251.
// The Unicode character of one CP1251 byte.
char32_t Cp1251ToUnicode(unsigned char byte);
// One Unicode character (of the basic plane) appended as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
// CP1251 bytes as UTF-8.
std::string Cp1251ToUtf8(std::string_view cp1251);
// The Unicode character of one CP866 byte, and CP866 bytes as UTF-8: the
// whole code page, box drawing included, for what the tool prints.
char32_t Cp866ToUnicode(unsigned char byte);
std::string Cp866ToUtf8(std::string_view cp866);
// UTF-8 text as CP1251 bytes; a character the code page lacks becomes 0x7F,
// as the dialog stores a character it cannot carry across. Nothing when the
// text is not valid UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

}  // namespace CharCvt
