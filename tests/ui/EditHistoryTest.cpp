// Undo, redo and the History window of the editor: a command made with the
// mouse is taken back with Ctrl+Z to the file's first bytes and made again
// with Ctrl+Y to the bytes velkoran-cli writes; the journal names the
// editor's command; History lists it with its change.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "core/SelfVar.h"
#include "model/Journal.h"
#include "ui/dialogs/fmHistoryUnit.h"

using WindowDriver::Click;
using WindowDriver::SelectOnly;
using WindowDriver::Texts;

// Each test starts on a fresh workspace, opens the program itself and makes the same edit through
// RemoveTheLinkWithDel. The results are then read from outside the window code: the bytes of the
// area file, the journal records and the text of the History window. Cleanup closes the program
// before the workspace goes, so no window outlives the files it works on.
class EditHistoryTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  WindowDriver::TProgramUnderTest m_program;

  const EditAreasControls::TEditAreasControls& C() { return m_program.C(); }
  QAction* Action(const char* name) {
    return m_program.Window().findChild<QAction*>(QString::fromLatin1(name));
  }

  // The "? " mark stands for a link whose state differs between the selected areas: 2:5020/1042 is
  // plain in RU.FIDO and read-only in RU.SYSOP. A failed QCOMPARE here leaves only this helper,
  // not the test that called it.
  void RemoveTheLinkWithDel() {
    SelectOnly(*C().Echos, {"RU.FIDO", "RU.SYSOP"});
    Click(*C().links, "? 2:5020/1042");
    C().links->setFocus();
    QTest::keyClick(C().links, Qt::Key_Delete);
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52"}));
  }

 private slots:
  void init() { m_ws = UiFixture::StandardWorkspace(); }

  void cleanup() {
    m_program.Close();
    m_ws.reset();
  }

  void ctrlZTakesTheCommandBackAndCtrlYMakesItAgain() {
    QVERIFY(m_program.Open());
    // Called while the area file is still unedited: the tool's run in the twin further down must
    // start from that state to arrive at the same bytes.
    m_ws->TwinForCli();
    QVERIFY(!Action("Undo1")->isEnabled());
    RemoveTheLinkWithDel();
    const std::string removed = m_ws->AreaFile();
    QVERIFY(Action("Undo1")->isEnabled());
    QCOMPARE(Action("Undo1")->text(),
             QStringLiteral("&Undo Remove link(s): 2:5020/1042 from RU.FIDO, RU.SYSOP"));

    QTest::keyClick(&m_program.Window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_ws->AreaFile(), std::string(UiFixture::kAreaFile));
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52", "? 2:5020/1042"}));
    QVERIFY(!Action("Undo1")->isEnabled());
    QVERIFY(Action("Redo1")->isEnabled());
    QCOMPARE(C().FeedbackText->text(),
             QStringLiteral("Undone: Remove link(s): 2:5020/1042 from RU.FIDO, RU.SYSOP"));

    QTest::keyClick(&m_program.Window(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_ws->AreaFile(), removed);
    const auto cli =
        m_ws->RunCliInTwin({"remove-link", "2:5020/1042", "--from", "RU.FIDO", "RU.SYSOP"});
    QCOMPARE(cli.area, removed);

    const std::vector<Journal::Record> records = Journal::ReadAll(SelfVar::AreaFile);
    // Undo and redo add records of their own instead of taking the first one away, so one edit,
    // one undo and one redo make three.
    QCOMPARE(records.size(), std::size_t{3});
    QCOMPARE(records[0].program, std::string("velkoran"));
    QCOMPARE(records[0].command, std::string("Remove link(s): 2:5020/1042 from RU.FIDO, RU.SYSOP"));
    QCOMPARE(records[1].kind, Journal::Kind::Undo);
    QCOMPARE(records[2].kind, Journal::Kind::Redo);
  }

  void historyListsTheEditsWithTheirChange() {
    QVERIFY(m_program.Open());
    RemoveTheLinkWithDel();
    // No table has -1 rows, so the comparison below also fails if the window never opened.
    int rows = -1;
    QString change;
    UiFixture::OnNextModal([&](QWidget& modal) {
      auto* list = modal.findChild<QTableWidget*>(QStringLiteral("HistoryList"));
      auto* text = modal.findChild<QPlainTextEdit*>(QStringLiteral("HistoryChange"));
      QVERIFY(list != nullptr && text != nullptr);
      rows = list->rowCount();
      change = text->toPlainText();
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    Action("History1")->trigger();
    QCOMPARE(rows, 1);
    // The leading line break ties the sign to the start of a line, so only a removed or added line
    // of the change matches.
    QVERIFY2(change.contains(QStringLiteral("\n-EchoArea ru.fido")), qPrintable(change));
    QVERIFY2(change.contains(QStringLiteral("\n+EchoArea ru.fido")), qPrintable(change));
  }
};

QTEST_MAIN(EditHistoryTest)
#include "EditHistoryTest.moc"
