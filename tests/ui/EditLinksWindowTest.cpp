// The link editing window, its dialog of areas to connect, the rebuild dialog
// and the About box, driven as a user drives them; every edit is compared
// byte for byte with what velkoran-cli writes for the same command.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "app/Startup.h"
#include "core/BuildVersion.h"
#include "core/SafeWrite.h"
#include "core/SelfVar.h"
#include "support/TestSupport.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAboutUnit.h"
#include "ui/dialogs/fmAddAreasUnit.h"
#include "ui/dialogs/fmColorDefineUnit.h"
#include "ui/dialogs/fmRebuildUnit.h"
#include "ui/linkwindow/fmEditLinksUnit.h"

using WindowDriver::Click;
using WindowDriver::Selected;
using WindowDriver::Texts;

namespace {

// The area file velkoran-cli leaves after each of the command lines, run in
// a copy of the workspace's settings and the given area file.
std::string CliAreaFile(const std::string& workspace, const std::string& areaFile,
                        const std::vector<QStringList>& commands,
                        const QString& resultFile = QStringLiteral("area.cfg"),
                        const std::string& resultBefore = {}) {
  // The directory is deleted when the function returns, so the result is read into the returned
  // string first. Failures return a short text instead of file bytes, which makes the caller's
  // comparison fail and show the reason.
  QTemporaryDir dir;
  // A target that exists beforehand matters for a rebuild over an old file. The inner scope closes
  // the file, so its bytes are on disk before the tool starts.
  if (!resultBefore.empty()) {
    QFile before(dir.filePath(resultFile));
    if (!before.open(QIODevice::WriteOnly)) return "no copy of the target";
    before.write(resultBefore.data(), static_cast<qint64>(resultBefore.size()));
  }
  QFile::copy(QString::fromStdString(workspace + "/vars.ctl"), dir.filePath("vars.ctl"));
  QFile::copy(QString::fromStdString(workspace + "/links.cfg"), dir.filePath("links.cfg"));
  QDir(dir.path()).mkdir(QStringLiteral("msgbase"));
  QFile file(dir.filePath("area.cfg"));
  if (!file.open(QIODevice::WriteOnly)) return "no copy of the area file";
  file.write(areaFile.data(), static_cast<qint64>(areaFile.size()));
  // Closed by hand because the tool is another process: bytes still in QFile's buffer would be
  // invisible to it.
  file.close();
  // The commands run one after another on the same directory, so each starts from what the one
  // before it wrote. The first failure ends the run.
  for (const QStringList& command : commands) {
    QProcess cli;
    cli.start(QStringLiteral(VELKORAN_CLI_PATH), QStringList{"-C", dir.path()} + command);
    if (!cli.waitForFinished() || cli.exitCode() != 0) {
      qWarning() << command << cli.readAllStandardError();
      return "velkoran-cli failed";
    }
  }
  return TestSupport::ReadBytes((dir.path() + "/" + resultFile).toStdString());
}

}  // namespace

// Every test has its own workspace and its own program. OpenLinkWindow brings the program to the
// link window, the test then works its controls, and the outcome is read from the lists, from the
// area file on disk and from the reports the workspace collects. For edits, CliAreaFile supplies
// the expected bytes by running the equivalent command on a copy of the same starting file.
class EditLinksWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  std::unique_ptr<Startup::TProgram> m_program;

  // Areas, Links and C reach through m_program without a check, so they may be used only once the
  // test has started the program.
  fmEditAreasUnit::TfmEditAreas& Areas() { return *m_program->EditAreas(); }
  fmEditLinksUnit::TfmEditLinks& Links() { return *m_program->EditLinks(); }
  const EditLinksControls::TEditLinksControls& C() { return Links().Controls(); }
  // Read from disk at each call, so the result shows what was really written and not what a window
  // holds in memory.
  std::string AreaFile() { return TestSupport::ReadBytes(m_ws->Dir() + "/area.cfg"); }
  std::vector<std::string> ReportTexts() {
    std::vector<std::string> texts;
    for (const auto& r : m_ws->Reports().Reports()) texts.push_back(r.text);
    return texts;
  }

  // The program as the entry starts it, switched to the link window.
  void OpenLinkWindow() {
    // The program starts in the area window, and its ToolButton12 makes the switch. Waiting until
    // the link window is exposed matters because mouse and key events are sent to it right
    // afterwards.
    m_program = WindowDriver::StartShown();
    QVERIFY(m_program != nullptr);
    Areas().Controls().ToolButton12->click();
    QVERIFY(QTest::qWaitForWindowExposed(&Links()));
  }

  // Adding needs only a chosen link, while moving and removing need a chosen area as well. Buttons
  // and menu items are checked together because both must follow the same rule. A failure is
  // reported here, not at the calling line.
  void ExpectCommands(bool link, bool area) {
    QCOMPARE(C().ToolButton3->isEnabled(), link);
    QCOMPARE(C().Menu.Addareastolinks1->isEnabled(), link);
    QCOMPARE(C().ToolButton4->isEnabled(), area);
    QCOMPARE(C().ToolButton5->isEnabled(), area);
    QCOMPARE(C().Menu.Moveareasfromlinks1->isEnabled(), area);
  }

 private slots:
  void init() { m_ws = UiFixture::StandardWorkspace(); }

  void cleanup() {
    // The program goes first: its windows still use the workspace's files and report collector
    // while they are being destroyed.
    m_program.reset();
    m_ws.reset();
  }

  void theEntryCreatesTheWindowsHidden() {
    m_program = std::make_unique<Startup::TProgram>();
    QVERIFY(!m_program->Start({}).has_value());
    const std::vector<std::pair<QWidget*, QString>> windows = {
        {m_program->EditLinks(), "Velkoran - Link Editing"},
        {m_program->About(), "About Velkoran"},
        {m_program->RebuildDialog(), "Rebuild Squish.cfg"},
        {m_program->AddAreas(), "Select area to connect"},
    };
    // Start alone must create all four windows and leave them hidden, which is why this test does
    // not use OpenLinkWindow, where the link window is shown.
    for (const auto& [window, caption] : windows) {
      QVERIFY(window != nullptr);
      QCOMPARE(window->windowTitle(), caption);
      QVERIFY(!window->isVisible());
    }
  }

  void switchingKeepsEachWindowsPlaceAndReloads() {
    OpenLinkWindow();
    // OpenLinkWindow left the link window in front, so the test first goes back to give the area
    // window a known place and a selected entry.
    Links().Controls().ToolButton7->click();
    Areas().setGeometry(QRect(40, 50, 640, 460));
    Click(*Areas().Controls().Echos, "RU.FIDO");

    Areas().Controls().ToolButton12->click();
    QVERIFY(Links().isVisible());
    QVERIFY(!Areas().isVisible());
    QCOMPARE(Links().geometry(), QRect(40, 50, 640, 460));
    // The keys go on in the window shown, in its link list.
    QTRY_COMPARE(QApplication::activeWindow(), &Links());
    // A plain comparison is enough here, since the application has a focus widget only while one
    // of its windows is active, and the line above has waited for that.
    QCOMPARE(QApplication::focusWidget(), C().links);
    // A place different from the area window's, so that the checks below can tell which of the two
    // each switch applies.
    Links().setGeometry(QRect(70, 80, 400, 420));

    // Back by the menu: the area window keeps its own place and size, and
    // its list is read anew with nothing selected.
    C().Menu.SwitchtoAreaEdit1->trigger();
    QVERIFY(Areas().isVisible());
    QVERIFY(!Links().isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &Areas());
    QCOMPARE(Areas().geometry(), QRect(40, 50, 640, 460));
    QCOMPARE(WindowDriver::Selected(*Areas().Controls().Echos).size(), 0);
    QCOMPARE(WindowDriver::Count(*Areas().Controls().Echos), 6);

    Areas().Controls().Menu.SwitchtoLinkEdit1->trigger();
    QVERIFY(Links().isVisible());
    // The link window takes the area window's place again at this switch; its own 70, 80, 400, 420
    // from before is not kept.
    QCOMPARE(Links().geometry(), QRect(40, 50, 640, 460));
  }

  void theLinkList_data() {
    QTest::addColumn<QString>("linksFile");
    QTest::addColumn<QStringList>("links");
    // The order is by number, not by text: 2:5020/99 comes before 2:5020/1042, which a text sort
    // would put first. A point follows directly after its node.
    QTest::newRow("every link of the area file, by address")
        << QString() << QStringList{"2:463/68",  "2:5020/52",   "2:5020/52.2",  "2:5020/77",
                                    "2:5020/99", "2:5020/1042", "2:5020/1042.2"};
    // The line starting with a semicolon is skipped, 2:5020/99 stays ahead of 2:463/68 as in the
    // file, and 2:5020/7 is listed although no area has it.
    QTest::newRow("the links file's links, in its order")
        << QStringLiteral(
               "link 2:5020/99\r\n; link 2:5020/52\r\nlink 2:463/68\r\nlink 2:5020/7\r\n")
        << QStringList{"2:5020/99", "2:463/68", "2:5020/7"};
  }

  void theLinkList() {
    QFETCH(QString, linksFile);
    QFETCH(QStringList, links);
    // Both files must be in place before the program starts. Writing links.cfg is not enough, as
    // vars.ctl has to name it in its LinksFile line.
    if (!linksFile.isEmpty()) {
      m_ws->Write("links.cfg", linksFile.toStdString());
      m_ws->Write("vars.ctl",
                  "AreaFile area.cfg\r\nEchoPath msgbase\r\nLinksFile links.cfg\r\n"
                  "Address 2:5020/1234\r\n");
    }
    OpenLinkWindow();
    QCOMPARE(Texts(*C().links), links);
    QCOMPARE(C().Label1->text(), QStringLiteral("Links: %1 item(s)").arg(links.size()));
    QCOMPARE(C().areas->count(), 0);
    QCOMPARE(C().Label2->text(), QStringLiteral("Connected Areas: 0 item(s)"));
    ExpectCommands(false, false);
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  void choosingALinkListsItsAreasAndCtrlClickTakesItAway() {
    OpenLinkWindow();
    Click(*C().links, "2:5020/1042");
    QCOMPARE(Texts(*C().areas),
             QStringList({"  ru.fido", "R RU.SYSOP", QStringLiteral("  АБ.CYR")}));
    QCOMPARE(C().Label2->text(), QStringLiteral("Connected Areas: 3 item(s)"));
    ExpectCommands(true, false);
    Click(*C().areas, "R RU.SYSOP");
    // The area commands come on only now: a chosen link with areas listed but none selected was
    // not enough.
    ExpectCommands(true, true);

    // A link that no area has (a point of the links file, say) has no areas.
    Click(*C().links, "2:5020/1042.2");
    // The new choice replaces the three areas listed before. A point is a link of its own:
    // 2:5020/1042.2 is read-only in ru.fido, where 2:5020/1042 has no mark.
    QCOMPARE(Texts(*C().areas), QStringList({"R ru.fido"}));

    // Without a chosen link the list is empty and the link commands are off.
    Click(*C().links, "2:5020/1042.2", Qt::ControlModifier);
    // A Ctrl click on the selected entry takes the selection away instead of renewing it.
    QCOMPARE(C().links->selectedItems().size(), 0);
    QCOMPARE(C().areas->count(), 0);
    QCOMPARE(C().Label2->text(), QStringLiteral("Connected Areas: 0 item(s)"));
    ExpectCommands(false, false);

    // The keyboard chooses too.
    C().links->setFocus();
    QTest::keyClick(C().links, Qt::Key_Home);
    // Home goes to the first link, 2:463/68, and the only area that has it is zzz.last.
    QCOMPARE(Texts(*C().areas), QStringList({"  zzz.last"}));
  }

  void connectingAreasThroughTheDialog() {
    OpenLinkWindow();
    Click(*C().links, "2:463/68");
    // The same dialog object serves both openings below, so whatever is left in it by the first
    // could show up in the second.
    fmAddAreasUnit::TfmAddAreas& dialog = *m_program->AddAreas();

    // Sorted by tag, letter case ignored, nothing selected; Cancel changes nothing.
    QStringList offered;
    // The handler has to be set before the button is clicked, because the click does not return
    // until the modal dialog is closed, and only the handler can close it.
    UiFixture::OnNextModal([&](QWidget& modal) {
      QCOMPARE(&modal, static_cast<QWidget*>(&dialog));
      offered = Texts(*dialog.ListBox1());
      QCOMPARE(dialog.ListBox1()->selectedItems().size(), 0);
      // Selected and then cancelled on purpose: the second opening checks that this choice has
      // been forgotten.
      Click(*dialog.ListBox1(), "mid.area");
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    C().ToolButton3->click();
    // Five of the six areas are offered. The missing one is zzz.last, which already has the link
    // 2:463/68.
    QCOMPARE(offered, QStringList({"ABC.TRANSIT", "mid.area", "ru.fido", "RU.SYSOP",
                                   QStringLiteral("АБ.CYR")}));
    QCOMPARE(AreaFile(), std::string(UiFixture::kAreaFile));

    // Two areas picked with the mouse, confirmed with Enter, from the menu.
    UiFixture::OnNextModal([&](QWidget&) {
      QCOMPARE(dialog.ListBox1()->selectedItems().size(), 0);
      Click(*dialog.ListBox1(), "RU.SYSOP");
      Click(*dialog.ListBox1(), "mid.area", Qt::ControlModifier);
      QTest::keyClick(dialog.ListBox1(), Qt::Key_Return);
    });
    C().Menu.Addareastolinks1->trigger();
    // The tool starts from the original area file, which is right because the cancelled dialog
    // changed nothing.
    QCOMPARE(AreaFile(), CliAreaFile(m_ws->Dir(), UiFixture::kAreaFile,
                                     {{"add-link", "2:463/68", "--to", "mid.area", "RU.SYSOP"}}));
    QCOMPARE(Texts(*C().areas), QStringList({"  mid.area", "  RU.SYSOP", "  zzz.last"}));
    // The lists are refilled after the edit, yet the link stays chosen, so its new areas are shown
    // without another click.
    QCOMPARE(Selected(*C().links), QStringList({"2:463/68"}));
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  void rightClickRulesStatesAndRemoval() {
    OpenLinkWindow();
    Click(*C().links, "2:5020/52");
    QCOMPARE(Texts(*C().areas),
             QStringList({"  ABC.TRANSIT", "  mid.area", "  ru.fido", "  RU.SYSOP"}));
    QMenu& menu = *C().Popup.PopupMenu1;

    // Nothing selected: the clicked entry is selected and the menu opens.
    Click(*C().areas, "  mid.area", {}, Qt::RightButton);
    // The menu is waited for, then hidden before the next click; an open popup takes mouse input
    // for itself, and the click would not count as one on the list.
    QTRY_VERIFY(menu.isVisible());
    menu.hide();
    QCOMPARE(Selected(*C().areas), QStringList({"  mid.area"}));
    // One selected: the selection moves to the clicked entry.
    Click(*C().areas, "  ru.fido", {}, Qt::RightButton);
    QTRY_VERIFY(menu.isVisible());
    menu.hide();
    QCOMPARE(Selected(*C().areas), QStringList({"  ru.fido"}));
    // Two selected: the menu is for those two, wherever the click is.
    Click(*C().areas, "  ABC.TRANSIT", Qt::ControlModifier);
    Click(*C().areas, "  RU.SYSOP", {}, Qt::RightButton);
    QTRY_VERIFY(menu.isVisible());
    // The click was on RU.SYSOP, but the two entries selected before it remain, and the command
    // below must act on them alone.
    QCOMPARE(Selected(*C().areas), QStringList({"  ABC.TRANSIT", "  ru.fido"}));
    C().Popup.SetRO1->trigger();
    // Triggering an action from code does not close the menu that holds it, so it is hidden by
    // hand.
    menu.hide();
    std::string expected =
        CliAreaFile(m_ws->Dir(), UiFixture::kAreaFile,
                    {{"set-state", "ro", "2:5020/52", "--in", "ABC.TRANSIT", "ru.fido"}});
    QCOMPARE(AreaFile(), expected);
    QCOMPARE(Texts(*C().areas),
             QStringList({"R ABC.TRANSIT", "  mid.area", "R ru.fido", "  RU.SYSOP"}));
    // The selection follows the area and not the text of the entry: the texts changed from two
    // blanks to "R " when the list was refilled.
    QCOMPARE(Selected(*C().areas), QStringList({"R ABC.TRANSIT", "R ru.fido"}));

    // Below the last entry no menu opens.
    QTest::mouseClick(C().areas->viewport(), Qt::RightButton, {},
                      QPoint(20, C().areas->viewport()->height() - 3));
    // A menu that must stay away cannot be waited for, so the test gives it a short fixed time to
    // appear.
    QTest::qWait(50);
    QVERIFY(!menu.isVisible());

    // The menu key opens it for the selection, and so does Shift+F10, from
    // which the keyboard picks "Set Normal".
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    // sendEvent delivers the event before it returns, so an event on the stack is fine here.
    QApplication::sendEvent(C().areas, &key);
    QTRY_VERIFY(menu.isVisible());
    menu.hide();
    QTest::keyClick(C().areas, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu.isVisible());
    // Down moves to the first item of the menu and Return runs it, so this step depends on "Set
    // Normal" staying first.
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    QTRY_VERIFY(!menu.isVisible());
    // The tool continues from the read-only state of the step before, not from the original file,
    // to follow the same two steps as the window.
    QCOMPARE(AreaFile(),
             CliAreaFile(m_ws->Dir(), expected,
                         {{"set-state", "normal", "2:5020/52", "--in", "ABC.TRANSIT", "ru.fido"}}));

    // "Move area" removes the link from the selected areas, whatever their mark.
    expected = AreaFile();
    // A plain click drops the two selected areas, leaving mid.area as the only one the removal
    // concerns.
    Click(*C().areas, "  mid.area");
    C().ToolButton4->click();
    QCOMPARE(AreaFile(), CliAreaFile(m_ws->Dir(), expected,
                                     {{"remove-link", "2:5020/52", "--from", "mid.area"}}));
    QCOMPARE(Texts(*C().areas), QStringList({"  ABC.TRANSIT", "  ru.fido", "  RU.SYSOP"}));
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  void theMenusRemoveAndSetStateToo() {
    OpenLinkWindow();
    Click(*C().links, "2:5020/1042");
    Click(*C().areas, "  ru.fido");
    Click(*C().areas, "R RU.SYSOP", Qt::ControlModifier);
    // Disconnecting keeps the link in the area under a "-" mark, whereas the removal further down
    // takes it out of the line.
    C().Popup.SetDisconnect1->trigger();
    const std::string disconnected =
        CliAreaFile(m_ws->Dir(), UiFixture::kAreaFile,
                    {{"set-state", "disconnect", "2:5020/1042", "--in", "ru.fido", "RU.SYSOP"}});
    QCOMPARE(AreaFile(), disconnected);
    QCOMPARE(Texts(*C().areas),
             QStringList({"- ru.fido", "- RU.SYSOP", QStringLiteral("  АБ.CYR")}));
    QCOMPARE(Selected(*C().areas), QStringList({"- ru.fido", "- RU.SYSOP"}));

    // "Move area(s) from link(s)" of the Edit menu runs the removal.
    C().Menu.Moveareasfromlinks1->trigger();
    QCOMPARE(AreaFile(),
             CliAreaFile(m_ws->Dir(), disconnected,
                         {{"remove-link", "2:5020/1042", "--from", "ru.fido", "RU.SYSOP"}}));
    QCOMPARE(Texts(*C().areas), QStringList({QStringLiteral("  АБ.CYR")}));
    QCOMPARE(C().Label2->text(), QStringLiteral("Connected Areas: 1 item(s)"));
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  void aLinkGoneFromEveryAreaLeavesTheList() {
    OpenLinkWindow();
    Click(*C().links, "2:463/68");
    Click(*C().areas, "  zzz.last");
    // 2:463/68 is connected to zzz.last only, so this one removal takes it out of the whole area
    // file, and the list goes from seven links to six.
    C().ToolButton4->click();
    // Read anew after the edit: the link is no longer known, so none is chosen.
    QCOMPARE(Texts(*C().links), QStringList({"2:5020/52", "2:5020/52.2", "2:5020/77", "2:5020/99",
                                             "2:5020/1042", "2:5020/1042.2"}));
    QCOMPARE(C().Label1->text(), QStringLiteral("Links: 6 item(s)"));
    QCOMPARE(C().areas->count(), 0);
    ExpectCommands(false, false);
  }

  // Another program's change shows in the link window too, the chosen link kept.
  void theListsFollowTheFile() {
    OpenLinkWindow();
    Click(*C().links, "2:5020/99");
    // Kept so the test can expect exactly one more area, whatever number the link had.
    const QStringList before = Texts(*C().areas);
    const std::string path = m_ws->Dir() + "/area.cfg";
    // The new content is written beside the area file and renamed over it, so the program never
    // meets a half-written file. It also means the path now leads to a different file, and
    // watching must carry on across that.
    m_ws->Write("area.new", AreaFile() + "EchoArea NEW.AREA msgbase/new -$ 2:5020/99\r\n");
    std::filesystem::rename(m_ws->Dir() + "/area.new", path);
    // The change is noticed through the event loop, so the list is polled until it has grown.
    QTRY_COMPARE(Texts(*C().areas).size(), before.size() + 1);
    QVERIFY(Texts(*C().areas).contains("  NEW.AREA"));
    QCOMPARE(Selected(*C().links), QStringList({"2:5020/99"}));
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // An edit that cannot be written (a full disk) leaves the file, both lists
  // and their selections as they were, with one report.
  void aFailedEditLeavesTheListsAsTheyWere() {
    OpenLinkWindow();
    Click(*C().links, "2:5020/1042");
    Click(*C().areas, "  ru.fido");
    // All five values are taken before the fault is set, so each later comparison is against the
    // state just before the failed edit.
    const QStringList links = Texts(*C().links), areas = Texts(*C().areas);
    const QStringList chosenLinks = Selected(*C().links), chosenAreas = Selected(*C().areas);
    const std::string before = AreaFile();
    // Zero makes the write fail before its first byte. The setting is shared by the whole process,
    // so it is put back straight after the command; otherwise later writes, in other tests too,
    // would fail.
    SafeWrite::TestFaults().failWriteAfterBytes = 0;
    C().Popup.SetDisconnect1->trigger();
    SafeWrite::TestFaults() = {};
    QCOMPARE(AreaFile(), before);
    QCOMPARE(Texts(*C().links), links);
    QCOMPARE(Texts(*C().areas), areas);
    QCOMPARE(Selected(*C().links), chosenLinks);
    QCOMPARE(Selected(*C().areas), chosenAreas);
    QCOMPARE(m_ws->Reports().Reports().size(), std::size_t{1});
  }

  void theReportsOfOneCommandComeInOneBox() {
    OpenLinkWindow();
    Click(*C().links, "2:5020/52");
    Click(*C().areas, "  ABC.TRANSIT");
    // The Shift click extends the selection from ABC.TRANSIT down to RU.SYSOP, which takes in all
    // four areas of the link.
    Click(*C().areas, "  RU.SYSOP", Qt::ShiftModifier);
    // Behind the window's back, two of the four areas go away.
    const std::string changed =
        "EchoArea ABC.TRANSIT  msgbase/abc     -0 -$ 2:5020/52 .2\r\n"
        "EchoArea mid.area     msgbase/mid     -$ 2:5020/99 2:5020/52\r\n";
    m_ws->Write("area.cfg", changed);
    // Triggered straight after the write, without waiting, so the command still names four areas
    // while the file has only two of them.
    C().Popup.SetWO1->trigger();
    QCOMPARE(m_ws->Reports().Reports().size(), std::size_t{1});
    const Basic::Report& report = m_ws->Reports().Reports().front();
    QCOMPARE(report.caption, std::string("Velkoran Error"));
    // One for each of the two missing areas.
    const QString text = QString::fromStdString(report.text);
    QCOMPARE(text.count(QStringLiteral("Area not found")), 2);
    // The areas that are there were written in the same one rewrite.
    QCOMPARE(AreaFile(),
             std::string("EchoArea ABC.TRANSIT  msgbase/abc     -0 -$ -y2:5020/52 .2\r\n"
                         "EchoArea mid.area     msgbase/mid     -$ 2:5020/99 -y2:5020/52\r\n"));
    QCOMPARE(Texts(*C().areas), QStringList({"W ABC.TRANSIT", "W mid.area"}));
    // The link list is rebuilt from the changed file as well, so links that stood only in the
    // vanished lines are gone.
    QCOMPARE(Texts(*C().links), QStringList({"2:5020/52", "2:5020/52.2", "2:5020/99"}));
  }

  void rebuildFromTheDialogAsTheToolWritesIt() {
    OpenLinkWindow();
    fmRebuildUnit::TfmRebuild& dialog = *m_program->RebuildDialog();
    QCOMPARE(dialog.Edit1()->text(), QStringLiteral("Squish.cfg.new"));
    QVERIFY(dialog.BrowseButton()->isEnabled());
    QVERIFY(!dialog.TransitLastCheck()->isEnabled());

    // Cancel writes nothing.
    UiFixture::OnNextModal([&](QWidget&) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    C().Menu.RebuldSquishCfg1->trigger();
    QVERIFY(!QFile::exists("Squish.cfg.new"));

    // A name typed in, comments left out, Enter: the tool's copy and the notice.
    UiFixture::OnNextModal([&](QWidget&) {
      // The dialog opens with the focus on OK, so the name field must be given the focus before
      // anything is typed.
      QVERIFY(dialog.OkButton()->hasFocus());
      dialog.Edit1()->setFocus();
      dialog.Edit1()->selectAll();
      QTest::keyClicks(dialog.Edit1(), "tidy.cfg");
      // The click is aimed near the left edge, where the check mark is drawn, because the middle
      // of a wide check box may lie beside its label and do nothing.
      QTest::mouseClick(dialog.CommentsCheck(), Qt::LeftButton, {},
                        QPoint(4, dialog.CommentsCheck()->height() / 2));
      QTest::keyClick(dialog.Edit1(), Qt::Key_Return);
    });
    C().Menu.RebuldSquishCfg1->trigger();
    // The result is read from tidy.cfg here, since a rebuild writes a new file and leaves area.cfg
    // alone.
    const std::string expected = CliAreaFile(
        m_ws->Dir(), UiFixture::kAreaFile, {{"rebuild", "tidy.cfg", "--no-comments"}}, "tidy.cfg");
    QCOMPARE(TestSupport::ReadBytes(m_ws->Dir() + "/tidy.cfg"), expected);
    QCOMPARE(ReportTexts(), std::vector<std::string>{"Successful Rebuild\n\ntidy.cfg"});
    QCOMPARE(AreaFile(), std::string(UiFixture::kAreaFile));

    // From the area window, with the filter view hiding the transit area:
    // the fields are kept, and an existing file is replaced only on Yes.
    m_ws->Reports().Clear();
    C().ToolButton7->click();
    Areas().SetFilterView(true);
    // One of the six areas is hidden now. The comparison at the end shows that the rebuild still
    // writes all of them.
    QCOMPARE(WindowDriver::Count(*Areas().Controls().Echos), 5);
    m_ws->Write("tidy.cfg", "; keep me\n");
    // No has to come first: it must leave the old file in place, or the second round would have
    // nothing left to replace.
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
      UiFixture::OnNextModal([&, button](QWidget&) {
        QCOMPARE(dialog.Edit1()->text(), QStringLiteral("tidy.cfg"));
        QVERIFY(!dialog.CommentsCheck()->isChecked());
        QVERIFY(dialog.SortCheck()->isChecked());
        QTest::keyClick(&dialog, Qt::Key_Return);
        // Set only after Return has been handled, so that it meets the question and not the
        // rebuild dialog, which is modal too. The button is captured by value because this handler
        // runs after the outer one has returned.
        UiFixture::OnNextModal([button](QWidget& question) {
          // A cast to a reference throws if the window is not a message box, so a wrong modal
          // window cannot pass unnoticed.
          auto& box = dynamic_cast<QMessageBox&>(question);
          QCOMPARE(box.text(),
                   QStringLiteral("tidy.cfg already exists.\nDo you want to replace it?"));
          box.button(button)->click();
        });
      });
      Areas().Controls().Menu.RebuildSquishcfg1->trigger();
      // After No the old bytes remain and no notice comes, neither of success nor of failure.
      if (button == QMessageBox::No) {
        QCOMPARE(TestSupport::ReadBytes(m_ws->Dir() + "/tidy.cfg"), std::string("; keep me\n"));
        QVERIFY(m_ws->Reports().Reports().empty());
      }
    }
    // The replaced file keeps its own line ends; every area is there.
    QCOMPARE(TestSupport::ReadBytes(m_ws->Dir() + "/tidy.cfg"),
             CliAreaFile(m_ws->Dir(), UiFixture::kAreaFile,
                         {{"rebuild", "tidy.cfg", "--no-comments", "--force"}}, "tidy.cfg",
                         "; keep me\n"));
    QCOMPARE(ReportTexts(), std::vector<std::string>{"Successful Rebuild\n\ntidy.cfg"});
    QCOMPARE(AreaFile(), std::string(UiFixture::kAreaFile));
  }

  void theAreaFileItselfIsRefused() {
    OpenLinkWindow();
    fmRebuildUnit::TfmRebuild& dialog = *m_program->RebuildDialog();
    UiFixture::OnNextModal([&](QWidget&) {
      // The "./" makes the name differ from plain area.cfg as text while it leads to the same
      // file, so comparing the two names letter by letter would not be enough.
      dialog.Edit1()->setText(QStringLiteral("./area.cfg"));
      dialog.OkButton()->click();
    });
    C().Menu.RebuldSquishCfg1->trigger();
    QCOMPARE(ReportTexts(),
             std::vector<std::string>{"Can't write in itself! Define different file names"});
    QCOMPARE(AreaFile(), std::string(UiFixture::kAreaFile));
  }

  void theAboutBoxShowsTheBuildsVersion() {
    OpenLinkWindow();
    fmAboutUnit::TfmAbout& about = *m_program->About();
    // Built from the version constants, so the test needs no change when the version goes up.
    const QString title = QStringLiteral("Velkoran %1 build %2")
                              .arg(QString::fromLatin1(BuildVersion::kVersionText))
                              .arg(BuildVersion::kBuild);
    // Both windows have their own menu item, and both must open the one About dialog.
    for (QAction* item : {C().Menu.AboutVelkoran1, Areas().Controls().Menu.AboutVelkoran1}) {
      // Reset for each item. It becomes true only if a modal window opened and was this very
      // dialog, so a menu item that does nothing fails the test.
      bool shown = false;
      UiFixture::OnNextModal([&](QWidget& modal) {
        shown = &modal == &about;
        QCOMPARE(about.Label2()->text(), title);
        QVERIFY(!about.Memo1()->toPlainText().isEmpty());
        QTest::keyClick(&about, Qt::Key_Return);
      });
      item->trigger();
      QVERIFY(shown);
    }
    // Four different numbers show the place of each: the first three are joined by dots and the
    // fourth follows the word "build".
    fmAboutUnit::TVersionNumbers numbers{2, 0, 3, 97};
    QCOMPARE(fmAboutUnit::VersionTitle(numbers), QStringLiteral("Velkoran 2.0.3 build 97"));
  }

  // "Colors..." here: OK paints both lists in the picked colours, which the
  // area window shows too; Esc leaves them.
  void theColourDialogPaintsTheLinkWindowsLists() {
    OpenLinkWindow();
    fmColorDefineUnit::TfmColorDefine& dialog = *m_program->ColorDefine();
    // Both runs make the same choice and differ only in the closing key, so any difference in the
    // lists comes from Esc or Return.
    const auto pickWith = [&](Qt::Key key) {
      bool shown = false;
      UiFixture::OnNextModal([&](QWidget& modal) {
        shown = &modal == &dialog;
        QComboBox& listBoxes = *dialog.Pickers()[0];
        listBoxes.setFocus(Qt::TabFocusReason);
        // Home picks the first entry of the list box colours. The closing key then goes to
        // whichever widget has the focus, as it would from a real keyboard.
        QTest::keyClick(&listBoxes, Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), key);
      });
      C().Menu.Colors1->trigger();
      QVERIFY(shown);
    };
    const QColor before = C().areas->palette().color(QPalette::Base);
    pickWith(Qt::Key_Escape);
    QCOMPARE(C().areas->palette().color(QPalette::Base), before);

    pickWith(Qt::Key_Return);
    // The expected colour is taken from the program's own settings after OK, so the lists are
    // checked against what was stored.
    const QColor picked =
        ColorSet::ToQColor(m_program->Colors().ListBoxes, QApplication::palette());
    // Without this check the comparisons below would prove nothing, as unpainted lists would pass
    // them if the picked colour equalled the old one.
    QVERIFY(picked != before);
    QCOMPARE(C().links->palette().color(QPalette::Base), picked);
    QCOMPARE(C().areas->palette().color(QPalette::Base), picked);
    C().Menu.SwitchtoAreaEdit1->trigger();
    QCOMPARE(Areas().Controls().Echos->palette().color(QPalette::Base), picked);
  }

  void closingTheLinkWindowClosesTheAreaWindow() {
    OpenLinkWindow();
    C().Menu.Exit1->trigger();
    QVERIFY(!Links().isVisible());
    // The area window was already hidden by the switch to the link window, so this alone does not
    // show that it was closed; the saved setting below does.
    QVERIFY(!Areas().isVisible());
    // The area window's closing saved the options.
    QCOMPARE(m_ws->Setting("software/Velkoran/Options/UseFilter"), QStringLiteral("0"));
  }
};

QTEST_MAIN(EditLinksWindowTest)
#include "EditLinksWindowTest.moc"
