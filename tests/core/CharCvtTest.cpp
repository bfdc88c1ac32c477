// The two code-page tables, checked entry by entry against the rules they
// follow, and the conversion of descriptions through them.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/CharCvt.h"

namespace {

using Table = std::array<unsigned char, 256>;

// CP866 to CP1251 written out from the two code pages.
Table Expected866To1251() {
  Table t{};
  for (int b = 0; b < 0x80; ++b) t[b] = static_cast<unsigned char>(b);
  for (int b = 0x80; b <= 0xAF; ++b) t[b] = static_cast<unsigned char>(b + 0x40);  // А..п
  for (int b = 0xB0; b <= 0xDF; ++b) t[b] = 0x7F;  // block and box drawing
  for (int b = 0xE0; b <= 0xEF; ++b) t[b] = static_cast<unsigned char>(b + 0x10);  // р..я
  const unsigned char tail[16] = {0xA8, 0xB8, 0xAA, 0xBA, 0xAF, 0xBF, 0xA1, 0xA2,
                                  0xB0, 0x95, 0xB7, 0x7F, 0xB9, 0xA4, 0x7F, 0x7F};
  for (int i = 0; i < 16; ++i) t[0xF0 + i] = tail[i];
  return t;
}

std::vector<int> BytesMappedTo7F(const Table& table) {
  std::vector<int> bytes;
  for (int b = 0x80; b < 256; ++b) {
    if (table[b] == 0x7F) bytes.push_back(b);
  }
  return bytes;
}

TEST(CharCvtTest, Cp866ToCp1251FollowsTheCodePages) {
  const Table expected = Expected866To1251();
  for (int b = 0; b < 256; ++b) EXPECT_EQ(CharCvt::Cp866ToCp1251[b], expected[b]) << "byte " << b;
  EXPECT_EQ(BytesMappedTo7F(CharCvt::Cp866ToCp1251).size(), 51u);
}

TEST(CharCvtTest, Cp1251ToCp866UndoesItAndLacksTheListedBytes) {
  std::vector<int> lacking;
  for (int b = 0x80; b <= 0x94; ++b) lacking.push_back(b);
  for (int b = 0x96; b <= 0xA0; ++b) lacking.push_back(b);
  for (int b : {0xA3, 0xA5, 0xA6, 0xA7, 0xA9, 0xAB, 0xAC, 0xAD, 0xAE}) lacking.push_back(b);
  for (int b = 0xB1; b <= 0xB6; ++b) lacking.push_back(b);
  for (int b = 0xBB; b <= 0xBE; ++b) lacking.push_back(b);
  ASSERT_EQ(lacking.size(), 51u);
  EXPECT_EQ(BytesMappedTo7F(CharCvt::Cp1251ToCp866), lacking);

  for (int b = 0; b < 0x80; ++b) EXPECT_EQ(CharCvt::Cp1251ToCp866[b], b);
  // Each table undoes the other on every byte it does not map to 0x7F.
  for (int b = 0; b < 256; ++b) {
    const unsigned char shown = CharCvt::Cp866ToCp1251[b];
    if (shown != 0x7F || b == 0x7F) {
      EXPECT_EQ(CharCvt::Cp1251ToCp866[shown], b) << "byte " << b;
    }
    const unsigned char stored = CharCvt::Cp1251ToCp866[b];
    if (stored != 0x7F || b == 0x7F) {
      EXPECT_EQ(CharCvt::Cp866ToCp1251[stored], b) << "byte " << b;
    }
  }
}

TEST(CharCvtTest, ConvertStringMapsEveryByte) {
  const struct {
    std::string text;
    const Table& table;
    std::string result;
  } cases[] = {
      {"", CharCvt::Cp866ToCp1251, ""},
      {"abc", CharCvt::Cp866ToCp1251, "abc"},
      {"abc", CharCvt::Cp1251ToCp866, "abc"},
      // "Пример" in each code page.
      {"\xCF\xF0\xE8\xEC\xE5\xF0", CharCvt::Cp1251ToCp866, "\x8F\xE0\xA8\xAC\xA5\xE0"},
      {"\x8F\xE0\xA8\xAC\xA5\xE0", CharCvt::Cp866ToCp1251, "\xCF\xF0\xE8\xEC\xE5\xF0"},
      {"\xC4", CharCvt::Cp866ToCp1251, "\x7F"},  // box drawing does not come back
      {"\x7F", CharCvt::Cp1251ToCp866, "\x7F"},
      {"\xF9", CharCvt::Cp866ToCp1251, "\x95"},
      {"\x95", CharCvt::Cp1251ToCp866, "\xF9"},
      {"\xA0", CharCvt::Cp1251ToCp866, "\x7F"},  // no-break space not carried across
      {"\xFF", CharCvt::Cp866ToCp1251, "\x7F"},
      {std::string("a\0b", 3), CharCvt::Cp866ToCp1251, std::string("a\0b", 3)},
      {"\xA8\xB8 \xB9", CharCvt::Cp1251ToCp866, "\xF0\xF1 \xFC"},  // Ё ё №
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharCvt::ConvertString(c.text, c.table), c.result) << testing::PrintToString(c.text);
  }
}

}  // namespace

TEST(CharCvtUnicode, TheEdgeBetweenUtf8AndTheWindowsCodePage) {
  const std::string cp1251 = "\xCF\xF0\xE8\xEC\xE5\xF0 \xB9\x98";  // "Пример №" and 0x98
  const std::string utf8 = CharCvt::Cp1251ToUtf8(cp1251);
  EXPECT_EQ(utf8, "Пример №\xC2\x98");
  EXPECT_EQ(CharCvt::Utf8ToCp1251(utf8), cp1251);
  // A character the code page lacks becomes 0x7F; broken UTF-8 is refused.
  EXPECT_EQ(CharCvt::Utf8ToCp1251("a\xE2\x82\xAC\xF0\x9F\x99\x82z"), std::string("a\x88\x7Fz"));
  for (const char* broken : {"\xFF", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xD0"}) {
    EXPECT_FALSE(CharCvt::Utf8ToCp1251(broken).has_value()) << broken;
  }
}
