/*
 * Builds the wording of commands: an edit origin assembled in UTF-8 from a name, links and tags,
 * and short Qt strings for counts, states and item lists. Both origin overloads and List go
 * through Named, so its cut applies to all of them.
 */
#include "ui/shared/CommandText.h"

#include "core/CharCvt.h"
#include "model/EditOrigin.h"
#include "ui/shared/Cp1251.h"

namespace CommandText {

std::string Named(const std::vector<std::string>& items) {
  std::string text;
  // Twelve items stop the loop after ten and get the ellipsis below; exactly ten get none.
  for (std::size_t i = 0; i < items.size() && i < kNamedItems; ++i) {
    if (i > 0) text += ", ";
    text += CharCvt::Cp1251ToUtf8(items[i]);
  }
  if (items.size() > kNamedItems) text += ", \u2026";
  return text;
}

void SetOrigin(std::string_view name, const std::vector<std::string>& links,
               std::string_view joiner, const std::vector<std::string>& tags) {
  std::string command(name);
  command += ": ";
  // The joiner appears only after links, so the overload without links can pass it empty.
  if (!links.empty()) {
    command += Named(links);
    command += ' ';
    command += joiner;
    command += ' ';
  }
  command += Named(tags);
  Squish::SetEditOrigin({"velkoran", std::move(command)});
}

void SetOrigin(std::string_view name, const std::vector<std::string>& tags) {
  SetOrigin(name, {}, {}, tags);
}

QString Count(std::size_t count, const QString& word) {
  return QStringLiteral("%1 %2%3").arg(count).arg(word).arg(count == 1 ? "" : "s");
}

// Code 0, and whatever code has no case here, reads as Normal.
QString StateName(int state) {
  // The state items' captions without "Set " and the flag in brackets.
  switch (state) {
    case 1:
      return QStringLiteral("R/O");
    case 2:
      return QStringLiteral("W/O");
    case 3:
      return QStringLiteral("Disconnect");
    case 4:
      return QStringLiteral("R/O & W/O");
    default:
      return QStringLiteral("Normal");
  }
}

QString List(const std::vector<std::string>& items) { return QString::fromStdString(Named(items)); }

}  // namespace CommandText
