#include "WindowDriver.h"

#include <QApplication>
#include <QTest>

namespace WindowDriver {

QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
  return texts;
}

QStringList Selected(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->isSelected()) texts << list.item(row)->text();
  }
  return texts;
}

void Click(QListWidget& list, const QString& text, Qt::KeyboardModifiers modifiers,
           Qt::MouseButton button) {
  const auto found = list.findItems(text, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(text));
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), button, modifiers,
                    list.visualItemRect(found.front()).center());
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  QTest::keyClick(focus, key, modifiers);
}

void SelectOnly(QListWidget& list, const QStringList& texts) {
  for (qsizetype i = 0; i < texts.size(); ++i) {
    Click(list, texts[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
  }
}

bool TProgramUnderTest::Open() {
  m_program = std::make_unique<Startup::TProgram>();
  if (m_program->Start({}).has_value()) return false;
  m_program->ShowMainWindow();
  return QTest::qWaitForWindowExposed(&Window());
}

}  // namespace WindowDriver
