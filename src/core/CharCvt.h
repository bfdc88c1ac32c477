#pragma once
// Unit CharCvt: descriptions are stored in CP866 and shown in CP1251.

#include <array>
#include <string>
#include <string_view>

namespace CharCvt {

extern const std::array<unsigned char, 256> Cp866ToCp1251;
extern const std::array<unsigned char, 256> Cp1251ToCp866;

// Every byte b of Text replaced by Table[b].
std::string ConvertString(std::string_view text, const std::array<unsigned char, 256>& table);

}  // namespace CharCvt
