#include "ui/dialogs/RebuildCommand.h"

#include <QFile>
#include <QMessageBox>
#include <string>

#include "core/Reports.h"
#include "core/SelfVar.h"
#include "maintenance/Rebuild.h"
#include "ui/dialogs/fmRebuildUnit.h"
#include "ui/shared/DialogParts.h"

namespace RebuildCommand {
namespace {

// A mistyped name must not overwrite vars.ctl, the links file or the
// tosser's main configuration: the sysop says so first. No is the default.
bool MayReplace(const QString& target, QWidget& owner) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Rebuild Squish.cfg"),
                  QString::fromLatin1(kReplaceQuestion).arg(target),
                  QMessageBox::Yes | QMessageBox::No, &owner);
  box.setObjectName(QStringLiteral("ReplaceQuestion"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

void Run(fmRebuildUnit::TfmRebuild& dialog, QWidget& owner) {
  if (DialogParts::ExecOver(dialog, owner) != QDialog::Accepted) return;
  const QString name = dialog.TargetName();
  // File names travel in the encoding of the file system.
  const std::string target = QFile::encodeName(name).toStdString();
  if (Rebuild::ReplacesAnotherFile(SelfVar::AreaFile, target) && !MayReplace(name, owner)) return;
  if (Rebuild::RebuildFT(SelfVar::AreaFile, target, dialog.SortAreas(), dialog.IncludeComments())) {
    Basic::ShowMsg(Rebuild::SuccessfulRebuildText(target));
  }
}

}  // namespace RebuildCommand
