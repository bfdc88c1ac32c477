/*
 * Works on the values passed in and keeps no list of its own.
 */
#include "ui/shared/RecentFolders.h"

#include <QDir>

namespace RecentFolders {

QStringList WithFirst(QStringList list, const QString& folder) {
  list.removeAll(folder);
  list.prepend(folder);
  while (list.size() > kKept) list.removeLast();
  return list;
}

QString Caption(int index, const QString& folder) {
  QString path = QDir::toNativeSeparators(folder);
  // A menu reads a lone ampersand as a mnemonic mark, so "/a&b" at index 0 becomes "&1 /a&&b".
  path.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

}  // namespace RecentFolders
