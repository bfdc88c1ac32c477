/*
 * Builds a title from the caption and two SelfVar globals read at the time of the call, so a
 * finished title doesn't follow their later changes.
 */
#include "ui/shared/WindowTitle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/SelfVar.h"

namespace WindowTitle {

QString Of(const QString& caption) {
  if (SelfVar::AreaFile.empty()) return caption;
  const QString file = QFileInfo(QFile::decodeName(SelfVar::AreaFile.c_str())).absoluteFilePath();
  QString title = caption;
  if (!SelfVar::SysAddress.empty()) title += " - " + QString::fromStdString(SelfVar::SysAddress);
  return title + " - " + QDir::toNativeSeparators(file);
}

}  // namespace WindowTitle
