// The dialog "Select link(s) to add" on its own, as the area window and the
// filter options use it: OK follows the selection made by mouse or keys,
// "Select All", cancelling, and links typed by hand.

#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "UiFixture.h"
#include "core/SelfVar.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/shared/ColorSet.h"
#include "ui/shared/Cp1251.h"

using fmAddLinksUnit::TfmAddLinks;
using Links = std::vector<std::string>;

namespace {

// Item rectangles are in viewport coordinates, so the click goes to the viewport and not to the
// list widget. The row must exist.
void ClickRow(QListWidget& list, int row, Qt::KeyboardModifiers modifiers = {}) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                    list.visualItemRect(list.item(row)).center());
}

// Types Text into the input box of "Add by hand" and presses Enter (or
// Escape when Cancel is set).
void AnswerInputBox(const QString& text, bool cancel = false) {
  // Only arms the answer, so call it before the click that opens the box: that click does not
  // return until the box is closed. Text and cancel are captured by value because the handler runs
  // after this function has returned.
  UiFixture::OnNextModal([text, cancel](QWidget& modal) {
    auto* box = qobject_cast<QInputDialog*>(&modal);
    // A failed check returns from the handler only, not from the test function that armed it.
    QVERIFY(box != nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("Add new link"));
    QCOMPARE(box->labelText(), QStringLiteral("Enter link full address"));
    auto* edit = box->findChild<QLineEdit*>();
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text(), QString());
    // Typed as a keyboard layout sends it, letters outside ASCII too.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, c, {});
    QTest::keyClick(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
  });
}

}  // namespace

// Qt Test calls init and cleanup around each test function, and around each row of a data-driven
// one, so every case starts with a new workspace and a new dialog holding the same three links.
class AddLinksDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  // Declared before m_dialog, which is constructed from it, so that it is also destroyed later.
  ColorSet::TColorSet m_colors;
  std::unique_ptr<TfmAddLinks> m_dialog;

  TfmAddLinks& D() { return *m_dialog; }

  // Shows the dialog with Act run on it once it is up; the dialog's answer.
  std::optional<Links> Run(const std::function<void(TfmAddLinks&)>& act) {
    // The handler is armed first because Choose returns only when the dialog has closed. Act
    // therefore has to end the dialog itself, by OK, Cancel, Escape or an accepted address.
    UiFixture::OnNextModal([this, act](QWidget&) { act(D()); });
    return D().Choose(nullptr);
  }

 private slots:
  void init() {
    m_ws = std::make_unique<UiFixture::TWorkspace>();
    // Shortened addresses typed by hand are completed from this one, so the expected values of the
    // data rows depend on it.
    SelfVar::SysAddress = "2:5020/1234";
    m_dialog = std::make_unique<TfmAddLinks>(m_colors);
    D().SetLinks({"2:5020/52", "2:5020/1042", "2:463/68"});
  }

  void cleanup() {
    // The dialog goes before the workspace it was made in.
    m_dialog.reset();
    m_ws.reset();
  }

  void looksAsDesigned() {
    QCOMPARE(D().windowTitle(), QStringLiteral("Select link(s) to add"));
    QCOMPARE(D().size(), QSize(258, 203));
    QCOMPARE(D().mxFlatListBox1->geometry(), QRect(8, 8, 161, 185));
    QCOMPARE(D().mxFlatButton4->toolTip(), QStringLiteral("Ввести линка вручную"));
    // Filling the list in init selects nothing, so OK starts disabled.
    QVERIFY(!D().mxFlatButton1->isEnabled());
  }

  // OK is enabled exactly while a link is selected, however it was selected.
  void okFollowsTheSelectionByMouseAndKeys() {
    const auto chosen = Run([](TfmAddLinks& d) {
      QListWidget& list = *d.mxFlatListBox1;
      QVERIFY(list.hasFocus());
      QVERIFY(!d.mxFlatButton1->isEnabled());
      QTest::keyClick(&list, Qt::Key_Space);  // the item with the focus frame
      QCOMPARE(d.SelectedLinks(), Links({"2:5020/52"}));
      QVERIFY(d.mxFlatButton1->isEnabled());
      // A plain click replaces the selection: row 0, chosen with Space, is dropped and only row 1
      // stays.
      ClickRow(list, 1);
      QVERIFY(d.mxFlatButton1->isEnabled());
      // Ctrl+click takes row 1 out again, which leaves nothing selected, but the row remains the
      // starting point for the Shift keys below.
      ClickRow(list, 1, Qt::ControlModifier);
      QVERIFY(!d.mxFlatButton1->isEnabled());
      // Extends from row 1 to row 2. That is already the last row, so Shift+End keeps the same two
      // selected.
      QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
      QVERIFY(d.mxFlatButton1->isEnabled());
      QTest::keyClick(&list, Qt::Key_End, Qt::ShiftModifier);
      QTest::keyClick(&list, Qt::Key_Tab);  // on to OK, then Enter presses it
      QVERIFY(d.mxFlatButton1->hasFocus());
      QTest::keyClick(d.mxFlatButton1, Qt::Key_Return);
    });
    QVERIFY(chosen.has_value());
    // The links of rows 1 and 2 in list order; row 0 is absent although it was selected earlier.
    QCOMPARE(*chosen, Links({"2:5020/1042", "2:463/68"}));
  }

  void selectAllChoosesEveryLinkAndEscapeCancels() {
    QCOMPARE(Run([](TfmAddLinks& d) {
               QTest::mouseClick(d.mxFlatButton3, Qt::LeftButton);
               QVERIFY(d.mxFlatButton1->isEnabled());
               QTest::mouseClick(d.mxFlatButton1, Qt::LeftButton);
             }),
             std::optional<Links>(Links({"2:5020/52", "2:5020/1042", "2:463/68"})));
    // Cancelling gives no value at all, which differs from an empty list of links.
    QCOMPARE(Run([](TfmAddLinks& d) { QTest::keyClick(&d, Qt::Key_Escape); }), std::nullopt);

    // Refilled for the next showing: nothing selected, OK off again.
    D().SetLinks({});
    QVERIFY(!D().mxFlatButton1->isEnabled());
    // With no rows, "Select All" has nothing to select and OK stays disabled, so the dialog is
    // left through Cancel.
    QCOMPARE(Run([](TfmAddLinks& d) {
               QTest::mouseClick(d.mxFlatButton3, Qt::LeftButton);
               QVERIFY(!d.mxFlatButton1->isEnabled());
               QTest::mouseClick(d.mxFlatButton2, Qt::LeftButton);
             }),
             std::nullopt);
  }

  void addByHandCompletesTheAddressAndClosesWithIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // With 2:5020/1234 as the system address, a lone node takes zone 2 and net 5020, "463/68"
    // takes only the zone, and ".5" takes everything before the point. A full address just loses
    // its outer blanks.
    QTest::newRow("node") << "123"
                          << "2:5020/123";
    QTest::newRow("net/node") << "463/68"
                              << "2:463/68";
    QTest::newRow("point of the own node") << ".5"
                                           << "2:5020/1234.5";
    QTest::newRow("full, blanks around") << "  1:23/45.6 "
                                         << "1:23/45.6";
  }

  void addByHandCompletesTheAddressAndClosesWithIt() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    const auto result = Run([typed](TfmAddLinks& d) {
      // Armed inside Act, when the dialog is already up, so that this handler meets the input box
      // and not the dialog. No click on OK follows: an accepted address closes the dialog by
      // itself.
      AnswerInputBox(typed);
      QTest::mouseClick(d.mxFlatButton4, Qt::LeftButton);
    });
    QVERIFY(result.has_value());
    QCOMPARE(*result, Links({chosen.toStdString()}));
    // The typed link has replaced the three from init instead of joining them.
    QCOMPARE(D().mxFlatListBox1->count(), 1);
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // Nothing typed, the box cancelled, or no address: the dialog stays open
  // with its list; only a wrong address is reported.
  void addByHandWithoutAnAddressKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("nothing typed") << "" << false << QStringList();
    QTest::newRow("blanks") << "   " << false << QStringList();
    // "123" would be accepted, as the test above shows, so this row proves that Escape discards
    // the text.
    QTest::newRow("cancelled") << "123" << true << QStringList();
    // The form is right here and only the zone is refused; the report quotes the text as typed.
    QTest::newRow("zone 0") << "0:5020/1" << false
                            << QStringList({"Wrong address \"0:5020/1\" [Unit Basic, func "
                                            "RightAddress]"});
    QTest::newRow("five-digit point") << "2:5030/7.40000" << false
                                      << QStringList({"Wrong address \"2:5030/7.40000\" [Unit "
                                                      "Basic, func RightAddress]"});
    QTest::newRow("not latin") << QStringLiteral("узел") << false
                               << QStringList({QStringLiteral("Wrong address \"узел\" [Unit Basic, "
                                                              "func RightAddress]")});
    QTest::newRow("no address at all") << "hello" << false
                                       << QStringList({"Wrong address \"hello\" [Unit Basic, func "
                                                       "RightAddress]"});
  }

  void addByHandWithoutAnAddressKeepsTheDialogOpen() {
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(QStringList, reports);
    // Recorded while the handler runs, because the dialog is closed by the time Run returns.
    bool stayedOpen = false;
    const auto result = Run([&](TfmAddLinks& d) {
      AnswerInputBox(typed, cancel);
      QTest::mouseClick(d.mxFlatButton4, Qt::LeftButton);
      stayedOpen = d.isVisible();
      // All three links from init are still there, unlike after an accepted address, which leaves
      // one.
      QCOMPARE(d.mxFlatListBox1->count(), 3);
      // Nothing else would end the dialog, and Cancel also makes the result empty.
      QTest::mouseClick(d.mxFlatButton2, Qt::LeftButton);
    });
    QVERIFY(stayedOpen);
    QCOMPARE(result, std::nullopt);
    QStringList lines;
    // Report lines are Cp1251 bytes, so they are decoded before the comparison; the row with
    // Cyrillic letters would not match otherwise.
    for (const std::string& line : m_ws->Reports().Lines()) lines << Cp1251::Decode(line);
    QCOMPARE(lines, reports);
  }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(AddLinksDialogTest)
#include "AddLinksDialogTest.moc"
