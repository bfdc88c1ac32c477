#pragma once
// Undo, redo and the history of edits in a main window: Edit > "Undo
// <command>" (Ctrl+Z) and "Redo <command>" (Ctrl+Shift+Z, Ctrl+Y), enabled
// only when the journal beside the area file has a step to make, and File >
// "History...". Both windows share the journal, so each step shows in both.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/FileSys.h"

class QAction;
class QMainWindow;
class QMenu;

class TEditHistoryActions : public QObject {
 public:
  // Puts the items into Window's "Edit1" and "File1" menus. Done runs after
  // a step (the window reloads its lists); Said gets the status-bar text;
  // ShowHistory opens the History window.
  TEditHistoryActions(QMainWindow& window, std::function<void()> done,
                      std::function<void(const QString&)> said, std::function<void()> showHistory);

  // Reads the journal again: the items' texts and whether they can be used.
  void Refresh();

  QAction* Undo() const { return m_undo; }
  QAction* Redo() const { return m_redo; }
  QAction* History() const { return m_history; }

 private:
  void Step(bool undo);

  QMainWindow& m_window;
  std::function<void()> m_done;
  std::function<void(const QString&)> m_said;
  QAction* m_undo = nullptr;
  QAction* m_redo = nullptr;
  QAction* m_history = nullptr;
  // The version of the journal the items were last set from.
  std::optional<FileSys::FileStamp> m_seen;
  std::string m_seenPath;
  bool m_read = false;
};
