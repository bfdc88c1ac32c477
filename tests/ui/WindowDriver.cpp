/*
 * Finds list rows by their text and turns them into mouse events at the row's place on screen. The
 * list functions read column 0 through the model, so the same code serves item lists and tables.
 * Starting comes first: StartShown returns a program only once its window is exposed.
 */
#include "WindowDriver.h"

#include <QApplication>
#include <QTest>

namespace WindowDriver {

QStringList Texts(const QAbstractItemView& list) {
  QStringList texts;
  const QAbstractItemModel& model = *list.model();
  for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, 0).data().toString();
  return texts;
}

QStringList Selected(const QAbstractItemView& list) {
  QStringList texts;
  const QAbstractItemModel& model = *list.model();
  for (int row = 0; row < model.rowCount(); ++row) {
    if (list.selectionModel()->isSelected(model.index(row, 0))) {
      texts << model.index(row, 0).data().toString();
    }
  }
  return texts;
}

int Count(const QAbstractItemView& list) { return list.model()->rowCount(); }

QModelIndex Find(const QAbstractItemView& list, const QString& text) {
  const QAbstractItemModel& model = *list.model();
  for (int row = 0; row < model.rowCount(); ++row) {
    // The whole text must match, case and leading blanks included; of equal rows the first wins.
    if (model.index(row, 0).data().toString() == text) return model.index(row, 0);
  }
  return {};
}

void Click(QAbstractItemView& list, const QString& text, Qt::KeyboardModifiers modifiers,
           Qt::MouseButton button) {
  const QModelIndex found = Find(list, text);
  QVERIFY2(found.isValid(), qPrintable(text));
  list.scrollTo(found);
  // visualRect is relative to the viewport and is read after scrolling, so the point falls on the
  // row.
  QTest::mouseClick(list.viewport(), button, modifiers, list.visualRect(found).center());
}

void DoubleClick(QAbstractItemView& list, const QString& text) {
  const QModelIndex found = Find(list, text);
  QVERIFY2(found.isValid(), qPrintable(text));
  list.scrollTo(found);
  const QPoint at = list.visualRect(found).center();
  // The view takes a double click only on the row it last saw pressed, so a plain click goes
  // first.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  QTest::keyClick(focus, key, modifiers);
}

void SelectOnly(QAbstractItemView& list, const QStringList& texts) {
  for (qsizetype i = 0; i < texts.size(); ++i) {
    // Ctrl toggles, so a text given twice ends up unselected; with no texts the old selection
    // stays.
    Click(list, texts[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
  }
}

std::unique_ptr<Startup::TProgram> StartShown() {
  auto program = std::make_unique<Startup::TProgram>();
  // Start returns a value when it fails.
  if (program->Start({}).has_value()) return nullptr;
  program->ShowMainWindow();
  if (!QTest::qWaitForWindowExposed(program->EditAreas())) return nullptr;
  return program;
}

bool TProgramUnderTest::Open() {
  m_program = StartShown();
  return m_program != nullptr;
}

}  // namespace WindowDriver
