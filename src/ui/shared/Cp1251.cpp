/*
 * Converts between the bytes of the model and the text on screen, one byte to one character.
 * Decoding goes through the CharCvt tables, and Encode inverts the CP1251 one, so an item made by
 * MakeItem yields its bytes again through BytesOf.
 */
#include "ui/shared/Cp1251.h"

#include <QListWidgetItem>
#include <unordered_map>

#include "core/CharCvt.h"

namespace Cp1251 {
QString Decode(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // The cast to unsigned char matters where char is signed: byte 0xC0 must reach the table as 192,
  // not as a negative number.
  for (const char c : bytes)
    text.append(
        QChar(static_cast<char16_t>(CharCvt::Cp1251ToUnicode(static_cast<unsigned char>(c)))));
  return text;
}

QString DecodeDescription(std::string_view cp866) {
  QString text;
  text.reserve(static_cast<qsizetype>(cp866.size()));
  for (const char c : cp866)
    text.append(
        QChar(static_cast<char16_t>(CharCvt::Cp866ToUnicode(static_cast<unsigned char>(c)))));
  return text;
}

QStringList DecodeAll(const std::vector<std::string>& items) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& bytes : items) texts.push_back(Decode(bytes));
  return texts;
}

// The item belongs to no list yet; the caller has to add it to one or delete it.
QListWidgetItem* MakeItem(std::string_view bytes) { return new QListWidgetItem(Decode(bytes)); }

std::string Encode(const QString& text) {
  // Built once, on the first call. Only the upper half needs a table, since units below 0x80 are
  // copied as they are.
  static const std::unordered_map<char16_t, char> byteOf = [] {
    std::unordered_map<char16_t, char> table;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      const char32_t unicode = CharCvt::Cp1251ToUnicode(static_cast<unsigned char>(byte));
      table.emplace(static_cast<char16_t>(unicode), static_cast<char>(byte));
    }
    return table;
  }();
  constexpr char kUnmappable = 0x7F;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
    } else if (const auto found = byteOf.find(unit); found != byteOf.end()) {
      bytes.push_back(found->second);
    } else {
      // A character beyond the basic plane is one character, not two.
      if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      bytes.push_back(kUnmappable);
    }
  }
  return bytes;
}

std::string BytesOf(const QListWidgetItem& item) { return Encode(item.text()); }

}  // namespace Cp1251
