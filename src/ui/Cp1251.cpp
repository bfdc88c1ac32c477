/*
 * Converts between CP1251 bytes and QString, and makes list items that carry their source bytes
 * beside the decoded text, so BytesOf returns them without encoding anything back.
 */
#include "ui/Cp1251.h"

#include <QListWidgetItem>

#include "core/CharCvt.h"

namespace Cp1251 {
QString Decode(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // By way of unsigned char, as a byte from 0x80 up is negative where char is signed.
  for (const char c : bytes)
    text.append(
        QChar(static_cast<char16_t>(CharCvt::Cp1251ToUnicode(static_cast<unsigned char>(c)))));
  return text;
}

std::string Encode(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return CharCvt::Utf8ToCp1251(std::string_view(utf8.constData(), utf8.size())).value_or("");
}

QListWidgetItem* MakeItem(std::string_view bytes) {
  auto* item = new QListWidgetItem(Decode(bytes));
  item->setData(kBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return item;
}

std::string BytesOf(const QListWidgetItem& item) {
  const QByteArray bytes = item.data(kBytesRole).toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace Cp1251
