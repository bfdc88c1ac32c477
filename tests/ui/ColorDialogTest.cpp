// The colour dialog from the View menu: colours picked with the keyboard,
// kept or dropped, stored as decimal texts and painted after a restart.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "app/Startup.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/ColorList.h"
#include "ui/dialogs/fmColorDefineUnit.h"

using fmColorDefineUnit::TfmColorDefine;

// Runs the colour dialog of a started program in a scratch workspace, from the menu entry to the
// stored settings. Apart from the check of the colour table, a test calls Open() and then
// RunDialog(), which acts inside the open dialog and ends it with a key; Pick() sets one picker
// there. Results are read from the program's colour set, the list's palette and, once the window
// has closed, the settings. Colour numbers hold red in the lowest byte and blue in the third.
class ColorDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  std::unique_ptr<Startup::TProgram> m_program;

  fmEditAreasUnit::TfmEditAreas& Window() { return *m_program->EditAreas(); }
  TfmColorDefine& Dialog() { return *m_program->ColorDefine(); }

  void Open() {
    m_program = WindowDriver::StartShown();
    QVERIFY(m_program != nullptr);
  }

  // Opens the dialog from "Colors...", acts in it, and closes it with Key.
  void RunDialog(const std::function<void(TfmColorDefine&)>& act, Qt::Key key) {
    bool acted = false;
    // Queued before the trigger, because trigger() returns only when the dialog is closed; the
    // dialog's own event loop runs this. The captured locals outlive it for the same reason.
    QTimer::singleShot(0, this, [&] {
      QTRY_VERIFY(Dialog().isVisible());
      QApplication::setActiveWindow(&Dialog());
      QTRY_COMPARE(QApplication::focusWidget(), Dialog().OkButton());
      act(Dialog());
      QTest::keyClick(QApplication::focusWidget(), key);
      acted = true;
    });
    Window().Controls().Menu.Colors1->trigger();
    // A failed check in the timer's lambda leaves only the lambda, so acted stays false and the
    // failure shows here too.
    QVERIFY(acted);
    QVERIFY(!Dialog().isVisible());
  }

  // Picks the named colour in a picker with the keyboard alone.
  static void Pick(QComboBox* picker, const QString& name) {
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker, Qt::Key_Home);
    // The count bounds the walk, so a name the picker lacks ends in the comparison below and not
    // in an endless loop.
    for (int i = 0; i < picker->count() && picker->currentText() != name; ++i) {
      QTest::keyClick(picker, Qt::Key_Down);
    }
    QCOMPARE(picker->currentText(), name);
  }

  QColor ListBackground() const {
    return m_program->EditAreas()->Controls().Echos->palette().color(QPalette::Base);
  }

 private slots:
  void init() { m_ws = UiFixture::StandardWorkspace(); }

  void cleanup() {
    // The program goes first, while the workspace it was started on still exists.
    m_program.reset();
    m_ws.reset();
  }

  void thePickersListTheStandardExtendedAndSystemColours() {
    const auto& colors = ColorList::PickerColors();
    QCOMPARE(colors.size(), std::size_t{20 + 30});
    QCOMPARE(colors[1].name, QStringLiteral("Maroon"));
    QCOMPARE(colors[1].value, 0x000080);
    QCOMPARE(colors[17].name, QStringLiteral("Sky Blue"));
    QCOMPARE(colors[17].value, 0xF0CAA6);
    QCOMPARE(colors.back().value, ColorSet::SystemColor(30));
  }

  void pickedColoursAreStoredAndPaintedAfterARestart() {
    Open();
    RunDialog(
        [](TfmColorDefine& d) {
          QCOMPARE(d.Pickers()[0]->currentText(), QStringLiteral("Cream"));
          QCOMPARE(d.Pickers()[3]->currentText(), QStringLiteral("Gray"));
          Pick(d.Pickers()[0], QStringLiteral("Sky Blue"));
          Pick(d.Pickers()[1], QStringLiteral("Maroon"));
          Pick(d.Pickers()[4], QStringLiteral("Button Face"));
        },
        Qt::Key_Return);
    QCOMPARE(m_program->Colors().Area, 0x000080);
    QCOMPARE(ListBackground(), QColor(0xA6, 0xCA, 0xF0));
    Window().close();
    // 15780518 is 0xF0CAA6: blue F0, green CA, red A6.
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/ListBoxes"), QStringLiteral("15780518"));
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/Area"), QStringLiteral("128"));
    // -16777201 is 0xFF00000F as a signed number: system colour 15, stored by its index and not as
    // a fixed colour.
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/SelectedTransit"),
             QStringLiteral("-16777201"));

    // Without this reset the second program would start while the first is still alive, since
    // Open() assigns only after the start.
    m_program.reset();
    Open();
    QCOMPARE(m_program->Colors().ListBoxes, 0xF0CAA6);
    QCOMPARE(ListBackground(), QColor(0xA6, 0xCA, 0xF0));
  }

  void cancelKeepsTheColoursAndResetsThePickers() {
    Open();
    const ColorSet::TColorSet before = m_program->Colors();
    RunDialog([](TfmColorDefine& d) { Pick(d.Pickers()[1], QStringLiteral("Red")); },
              Qt::Key_Escape);
    QCOMPARE(m_program->Colors().Area, before.Area);
    QCOMPARE(Dialog().Pickers()[1]->currentText(), QStringLiteral("Black"));
    Window().close();
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/Area"), QStringLiteral("0"));
  }

  // A stored colour the list lacks is shown as a custom entry and kept.
  void aCustomColourIsKept() {
    // 1193046 is 0x123456.
    m_ws->SetSetting("software/Velkoran/Colors/ListBoxes", "1193046");
    for (const char* name : {"Area", "SelectedArea", "Transit", "SelectedTransit"}) {
      m_ws->SetSetting(QStringLiteral("software/Velkoran/Colors/") + name, "0");
    }
    Open();
    RunDialog(
        [](TfmColorDefine& d) {
          QCOMPARE(d.Pickers()[0]->currentText(), QStringLiteral("Custom"));
          // Another picker is changed, so accepting the dialog stores something while the custom
          // entry is left untouched.
          Pick(d.Pickers()[2], QStringLiteral("White"));
        },
        Qt::Key_Return);
    QCOMPARE(m_program->Colors().ListBoxes, 0x123456);
    QCOMPARE(m_program->Colors().SelectedArea, 0xFFFFFF);
  }
};

QTEST_MAIN(ColorDialogTest)
#include "ColorDialogTest.moc"
