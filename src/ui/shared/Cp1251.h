#pragma once
// Bytes of the area file shown on screen: tags, paths and addresses are
// decoded as Windows-1251, the code page the configuration was made for.
// Every byte decodes to a character of its own, so a list item's text gives
// back the exact bytes for the model.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

class QListWidgetItem;

namespace Cp1251 {

QString Decode(std::string_view bytes);
// Typed text as CP1251 bytes; a character the code page lacks becomes 0x7F,
// which the model refuses rather than store.
std::string Encode(const QString& text);

// A description as the tool shows it: its bytes are CP866 on the line.
QString DecodeDescription(std::string_view cp866);

// Many texts decoded, for filling a list in one step.
QStringList DecodeAll(const std::vector<std::string>& items);

// A list item showing Bytes decoded, and the bytes an item shows.
QListWidgetItem* MakeItem(std::string_view bytes);
std::string BytesOf(const QListWidgetItem& item);

}  // namespace Cp1251
