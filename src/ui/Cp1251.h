#pragma once
// Bytes of the area file shown on screen: tags, paths and addresses are
// decoded as Windows-1251, the code page the configuration was made for.
// The bytes themselves travel with every list item and go back to the model.

#include <QtCore/qnamespace.h>

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

class QListWidgetItem;

namespace Cp1251 {

QString Decode(std::string_view bytes);
// Typed text as CP1251 bytes; a character the code page lacks becomes 0x7F,
// which the model refuses rather than store.
std::string Encode(const QString& text);

// The item role that holds the original bytes.
inline constexpr int kBytesRole = Qt::UserRole;

// A list item showing Bytes decoded, with the bytes kept as its data.
QListWidgetItem* MakeItem(std::string_view bytes);
std::string BytesOf(const QListWidgetItem& item);

}  // namespace Cp1251
