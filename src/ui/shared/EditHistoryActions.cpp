/*
 * Puts Undo, Redo and History into a window's menus and keeps the first two in step with the
 * journal. Refresh derives their captions and enabled state from the journal, using a remembered
 * file stamp and path to skip needless reads. Step does not rely on what Refresh found: it reads
 * the journal again under the writer lock, makes the step, then lets the window update itself,
 * refreshes the actions and reports the result.
 */
#include "ui/shared/EditHistoryActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/FileSys.h"
#include "core/SelfVar.h"
#include "model/EditHistory.h"
#include "model/EditOrigin.h"
#include "model/Journal.h"
#include "ui/shared/CommandGuard.h"

namespace {

// Null when the menu bar has no menu of that object name; the constructor then leaves out the
// entries meant for it.
QMenu* MenuNamed(QMainWindow& window, const char* name) {
  return window.menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
}

QString CommandOf(const Journal::Record* edit) {
  return edit == nullptr ? QString() : QString::fromStdString(edit->command);
}

}  // namespace

TEditHistoryActions::TEditHistoryActions(QMainWindow& window, std::function<void()> done,
                                         std::function<void(const QString&)> said,
                                         std::function<void()> showHistory)
    : QObject(&window), m_window(window), m_done(std::move(done)), m_said(std::move(said)) {
  m_undo = new QAction(QStringLiteral("&Undo"), &window);
  m_undo->setObjectName(QStringLiteral("Undo1"));
  m_undo->setShortcut(QKeySequence::Undo);
  m_redo = new QAction(QStringLiteral("Re&do"), &window);
  m_redo->setObjectName(QStringLiteral("Redo1"));
  m_redo->setShortcuts(
      {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
  m_history = new QAction(QStringLiteral("&History..."), &window);
  m_history->setObjectName(QStringLiteral("History1"));
  if (QMenu* edit = MenuNamed(window, "Edit1")) {
    // The first action is looked up before anything is inserted, so the result is Undo, Redo,
    // separator, then the old entries. In an empty menu it is null and the insertions append.
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    edit->insertAction(first, m_undo);
    edit->insertAction(first, m_redo);
    edit->insertSeparator(first);
    connect(edit, &QMenu::aboutToShow, this, &TEditHistoryActions::Refresh);
  }
  if (QMenu* file = MenuNamed(window, "File1")) {
    // Before the separator that ends the file's own commands.
    const QList<QAction*> items = file->actions();
    QAction* before = nullptr;
    for (QAction* item : items) {
      if (item->isSeparator()) {
        before = item;
        break;
      }
    }
    file->insertAction(before, m_history);
  }
  // Belonging to the window as well keeps the shortcuts working when there is no Edit1 menu to
  // hold the actions.
  window.addAction(m_undo);
  window.addAction(m_redo);
  connect(m_undo, &QAction::triggered, this, [this] { Step(true); });
  connect(m_redo, &QAction::triggered, this, [this] { Step(false); });
  connect(m_history, &QAction::triggered, this,
          [show = std::move(showHistory)] { CommandGuard::Run(show); });
  Refresh();
}

void TEditHistoryActions::Refresh() {
  // Asked after every command and look: the journal is read again only
  // when it changed.
  const std::string path =
      SelfVar::AreaFile.empty() ? std::string() : Journal::PathOf(SelfVar::AreaFile);
  const std::optional<FileSys::FileStamp> stamp = FileSys::StampOf(path);
  // Equal when both stamps are missing or both name the same version; the has_value comparison
  // comes first, so m_seen is dereferenced only when it is set. The path counts too, because
  // another area file has another journal.
  const bool same = stamp.has_value() == m_seen.has_value() &&
                    (!stamp || stamp->SameVersion(*m_seen)) && path == m_seenPath;
  if (same && m_read) return;
  // The stamp was taken before the read, so a journal that changes in between is read again next
  // time. It is also kept when the read fails: the failure is not reported again until the stamp
  // or path changes.
  m_seen = stamp;
  m_seenPath = path;
  m_read = true;
  const Journal::Record* undo = nullptr;
  const Journal::Record* redo = nullptr;
  // Declared outside the command because the record pointers are used after it has returned.
  Squish::EditHistory history;
  // A journal that cannot be read offers no step; the edits say why.
  CommandGuard::Run([&] {
    if (SelfVar::AreaFile.empty()) return;
    history = Squish::EditHistory::Of(Journal::ReadAll(SelfVar::AreaFile));
    undo = history.NextUndo();
    redo = history.NextRedo();
  });
  m_undo->setEnabled(undo != nullptr);
  m_redo->setEnabled(redo != nullptr);
  m_undo->setText(undo != nullptr ? QStringLiteral("&Undo ") + CommandOf(undo)
                                  : QStringLiteral("&Undo"));
  m_redo->setText(redo != nullptr ? QStringLiteral("Re&do ") + CommandOf(redo)
                                  : QStringLiteral("Re&do"));
}

void TEditHistoryActions::Step(bool undo) {
  QString said;
  // On an early return or an exception the message stays empty, and nothing is said at the end.
  CommandGuard::RunEdit([&] {
    const Squish::Step step = undo ? Squish::Step::Undo : Squish::Step::Redo;
    // The journal names the step by the edit it takes back or makes again.
    const Squish::EditHistory history =
        Squish::EditHistory::Of(Journal::ReadAll(SelfVar::AreaFile));
    const Journal::Record* next = undo ? history.NextUndo() : history.NextRedo();
    // The action may have been enabled from an older journal, so there can be no step left by now.
    if (next == nullptr) return;
    // Has to be set before MakeStep, so that the step is made under this origin.
    Squish::SetEditOrigin({"velkoran", std::string(undo ? "Undo " : "Redo ") + next->command});
    const auto done = Squish::MakeStep(SelfVar::AreaFile, step, false);
    if (!done) return;
    said = (undo ? QStringLiteral("Undone: ") : QStringLiteral("Redone: ")) +
           QString::fromStdString(done->edit.command);
  });
  // Runs after a failed step too, and with the writer lock already released, since the lock lasts
  // only as long as RunEdit.
  if (m_done) m_done();
  Refresh();
  if (!said.isEmpty() && m_said) m_said(said);
}
