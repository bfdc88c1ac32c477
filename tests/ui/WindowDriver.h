#pragma once
// Driving the area window as a user does: the program started as the entry
// starts it, clicks on list items by their text, and the lists read back.

#include <QListWidget>
#include <QStringList>
#include <memory>

#include "UiFixture.h"
#include "app/Startup.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"

namespace WindowDriver {

// The lists read back by the texts of their first column: a plain list of
// items, or the area list's table.
QStringList Texts(const QAbstractItemView& list);
QStringList Selected(const QAbstractItemView& list);
int Count(const QAbstractItemView& list);
// The row showing Text in the first column, or an invalid index.
QModelIndex Find(const QAbstractItemView& list, const QString& text);
// Clicks the item showing Text (scrolled into view first); fails the test when there is none.
void Click(QAbstractItemView& list, const QString& text, Qt::KeyboardModifiers modifiers = {},
           Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QAbstractItemView& list, const QString& text);
// A key pressed where the keyboard focus is.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Clicks each of Texts with Ctrl held after the first plain click.
void SelectOnly(QAbstractItemView& list, const QStringList& texts);

// The program as the entry starts it, with its main window on screen; null
// (after a failed check) when it does not start.
std::unique_ptr<Startup::TProgram> StartShown();

// The program with its main window on screen, in a workspace with the standard vars.ctl.
class TProgramUnderTest {
 public:
  bool Open();
  fmEditAreasUnit::TfmEditAreas& Window() { return *m_program->EditAreas(); }
  const EditAreasControls::TEditAreasControls& C() { return Window().Controls(); }
  void Close() { m_program.reset(); }

 private:
  std::unique_ptr<Startup::TProgram> m_program;
};

}  // namespace WindowDriver
