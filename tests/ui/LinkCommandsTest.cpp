// The link commands of the area window driven with the mouse and keys: add
// (picked, "Select All", by hand), remove and set state over one and several
// areas; each leaves the area file byte for byte as velkoran-cli leaves it
// for the same command.

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "core/SelfVar.h"
#include "model/EditOrigin.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/shared/ReportBatch.h"

using fmAddLinksUnit::TfmAddLinks;
using WindowDriver::Click;
using WindowDriver::Press;
using WindowDriver::Selected;
using WindowDriver::SelectOnly;
using WindowDriver::Texts;

namespace {

// Runs Act on the add-links dialog once the command shows it.
void OnAddLinksDialog(std::function<void(TfmAddLinks&)> act) {
  UiFixture::OnNextModal([act = std::move(act)](QWidget& modal) {
    auto* dialog = qobject_cast<TfmAddLinks*>(&modal);
    QVERIFY(dialog != nullptr);
    act(*dialog);
  });
}

// Clicks an item of a menu that is open.
void ClickItem(QMenu& menu, QAction* item) {
  QTRY_VERIFY(menu.isVisible());
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
}

}  // namespace

class LinkCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  WindowDriver::TProgramUnderTest m_program;

  const EditAreasControls::TEditAreasControls& C() { return m_program.C(); }

  // The tool, run on the file as it was before the editor's command, ends
  // with the same bytes.
  void ExpectSameAsCli(const std::vector<std::vector<std::string>>& commands) {
    UiFixture::TWorkspace::TCliResult result;
    for (const auto& args : commands) {
      result = m_ws->RunCliInTwin(args);
      QCOMPARE(result.status, 0);
      QCOMPARE(result.err, std::string());
    }
    QCOMPARE(m_ws->AreaFile(), result.area);
  }

  void Start() {
    QVERIFY(m_program.Open());
    m_ws->TwinForCli();
  }

 private slots:
  void init() { m_ws = UiFixture::StandardWorkspace(); }

  void cleanup() {
    m_program.Close();
    m_ws.reset();
  }

  void addOffersTheMissingKnownLinksAndAddsThePickedOnes() {
    Start();
    Click(*C().Echos, "RU.SYSOP");
    QStringList offered;
    OnAddLinksDialog([&](TfmAddLinks& d) {
      offered = Texts(*d.mxFlatListBox1);
      QVERIFY(!d.mxFlatButton1->isEnabled());
      SelectOnly(*d.mxFlatListBox1, {"2:463/68", "2:5020/77"});
      QTest::mouseClick(d.mxFlatButton1, Qt::LeftButton);
    });
    QTest::mouseClick(C().ToolButton8, Qt::LeftButton);

    QCOMPARE(offered,
             QStringList({"2:463/68", "2:5020/52.2", "2:5020/77", "2:5020/99", "2:5020/1042.2"}));
    QCOMPARE(Texts(*C().links),
             QStringList({"  2:5020/52", "  2:5020/77", "R 2:5020/1042", "  2:463/68"}));
    QCOMPARE(C().Label2->text(), QStringLiteral("Links: 4 item(s)"));
    const std::string area = m_ws->AreaFile();
    QVERIFY(area.find("\r\nEchoArea RU.SYSOP     msgbase/rusysop -$ 52 77 -x1042 463/68\r\n") !=
            std::string::npos);
    ExpectSameAsCli({{"add-link", "2:463/68", "2:5020/77", "--to", "RU.SYSOP"}});
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // Several areas: a link only some of them have is offered and added to all.
  void addByHandWithAShortFormGoesToEverySelectedArea() {
    Start();
    SelectOnly(*C().Echos, {"RU.FIDO", "RU.SYSOP"});
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52", "? 2:5020/1042"}));
    OnAddLinksDialog([](TfmAddLinks& d) {
      QVERIFY(!d.mxFlatListBox1->findItems("2:5020/1042.2", Qt::MatchExactly).isEmpty());
      UiFixture::OnNextModal([](QWidget& box) {
        QTest::keyClicks(box.findChild<QLineEdit*>(), "99");
        QTest::keyClick(box.findChild<QLineEdit*>(), Qt::Key_Return);
      });
      QTest::mouseClick(d.mxFlatButton4, Qt::LeftButton);
    });
    C().Menu.Addlinkstoareas1->trigger();
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52", "  2:5020/99", "? 2:5020/1042"}));
    ExpectSameAsCli({{"add-link", "99", "--to", "RU.FIDO", "RU.SYSOP"}});
  }

  // Keys alone: Tab to "Select All", Space, Tab back to OK, Enter.
  void selectAllWithTheKeyboardAddsEveryOfferedLink() {
    Start();
    Click(*C().Echos, "MID.AREA");
    OnAddLinksDialog([](TfmAddLinks& d) {
      Press(Qt::Key_Tab);  // the list -> Cancel (OK, off, is passed over)
      Press(Qt::Key_Tab);  // -> Select All
      QVERIFY(d.mxFlatButton3->hasFocus());
      Press(Qt::Key_Space);
      QVERIFY(d.mxFlatButton1->isEnabled());
      Press(Qt::Key_Backtab);
      Press(Qt::Key_Backtab);
      QVERIFY(d.mxFlatButton1->hasFocus());
      Press(Qt::Key_Return);
    });
    QTest::mouseClick(C().ToolButton8, Qt::LeftButton);
    ExpectSameAsCli({{"add-link", "2:463/68", "2:5020/52.2", "2:5020/77", "2:5020/1042",
                      "2:5020/1042.2", "--to", "MID.AREA"}});
    QCOMPARE(C().links->count(), 7);
  }

  void cancellingTheDialogChangesNothing() {
    Start();
    Click(*C().Echos, "ZZZ.LAST");
    const long long before = TestSupport::ModificationTimeNs(m_ws->Dir() + "/area.cfg");
    OnAddLinksDialog([](TfmAddLinks& d) {
      Click(*d.mxFlatListBox1, "2:5020/52");
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseClick(C().ToolButton8, Qt::LeftButton);
    QCOMPARE(m_ws->AreaFile(), std::string(UiFixture::kAreaFile));
    QCOMPARE(TestSupport::ModificationTimeNs(m_ws->Dir() + "/area.cfg"), before);
  }

  // A "?" link goes from every selected area, by each of the three ways in.
  void removeTakesTheLinkFromEverySelectedArea_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("tool button") << "ToolButton9";
    QTest::newRow("pop-up item") << "RemoveLink";
    QTest::newRow("menu item") << "Removelinksfromareas1";
    QTest::newRow("Del in the link list") << "Del";
  }

  void removeTakesTheLinkFromEverySelectedArea() {
    QFETCH(QString, way);
    Start();
    SelectOnly(*C().Echos, {"RU.FIDO", "RU.SYSOP"});
    Click(*C().links, "? 2:5020/1042");
    if (way == "ToolButton9") {
      QTest::mouseClick(C().ToolButton9, Qt::LeftButton);
    } else if (way == "RemoveLink") {
      Click(*C().links, "? 2:5020/1042", {}, Qt::RightButton);
      ClickItem(*C().Popup.PopupMenu1, C().Popup.RemoveLink);
    } else if (way == "Del") {
      C().links->setFocus();
      QTest::keyClick(C().links, Qt::Key_Delete);
    } else {
      auto* edit = m_program.Window().findChild<QMenu*>("Edit1");
      edit->popup(m_program.Window().mapToGlobal(QPoint(10, 10)));
      ClickItem(*edit, C().Menu.Removelinksfromareas1);
    }
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52"}));
    ExpectSameAsCli({{"remove-link", "2:5020/1042", "--from", "RU.FIDO", "RU.SYSOP"}});
    QCOMPARE(C().FeedbackText->text(), QStringLiteral("Removed 2:5020/1042 from 2 areas"));
    QCOMPARE(Squish::CurrentEditOrigin().program, std::string("velkoran"));
    QCOMPARE(Squish::CurrentEditOrigin().command,
             std::string("Remove link(s): 2:5020/1042 from RU.FIDO, RU.SYSOP"));
  }

  // With two links selected the right click keeps them; the state goes to
  // both links in both areas, and they stay selected.
  void setStateFromTheMenusKeepsTheLinksSelected() {
    Start();
    SelectOnly(*C().Echos, {"RU.FIDO", "RU.SYSOP"});
    SelectOnly(*C().links, {"  2:5020/52", "? 2:5020/1042"});
    Click(*C().links, "  2:5020/52", {}, Qt::RightButton);
    ClickItem(*C().Popup.PopupMenu1, C().Popup.SetROWOxynode1);
    QCOMPARE(Texts(*C().links), QStringList({"D 2:5020/52", "D 2:5020/1042"}));
    QCOMPARE(Selected(*C().links), QStringList({"D 2:5020/52", "D 2:5020/1042"}));
    QCOMPARE(C().FeedbackText->text(),
             QStringLiteral("Set R/O & W/O: 2:5020/52, 2:5020/1042 in 2 areas"));
    // The link right-clicked stays current: Down goes on to the next one.
    QCOMPARE(C().links->currentItem()->text(), QStringLiteral("D 2:5020/52"));

    // "Link state" drops the same menu down under the button.
    QTest::mouseClick(C().ToolButton11, Qt::LeftButton);
    ClickItem(*C().Popup.PopupMenu1, C().Popup.SetDisconnect1);
    QCOMPARE(Selected(*C().links), QStringList({"- 2:5020/52", "- 2:5020/1042"}));
    ExpectSameAsCli(
        {{"set-state", "rowo", "2:5020/52", "2:5020/1042", "--in", "RU.FIDO", "RU.SYSOP"},
         {"set-state", "disconnect", "2:5020/52", "2:5020/1042", "--in", "RU.FIDO", "RU.SYSOP"}});
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // Areas gone from the file since they were listed are reported together in
  // one box; the pairs that are there are written in the one rewrite.
  void missingAreasAreOneReportAndTheRestIsWritten() {
    QVERIFY(m_program.Open());
    SelectOnly(*C().Echos, {"ABC.TRANSIT", "MID.AREA", "RU.FIDO", "RU.SYSOP"});
    Click(*C().links, "  2:5020/52");
    m_ws->Write("area.cfg", "EchoArea RU.SYSOP msgbase/rusysop -$ 2:5020/52 -x1042\r\n");
    QTest::mouseClick(C().ToolButton9, Qt::LeftButton);
    QCOMPARE(m_ws->AreaFile(), std::string("EchoArea RU.SYSOP msgbase/rusysop -$ -x1042\r\n"));
    QCOMPARE(m_ws->Reports().Reports().size(), std::size_t{1});
    const Basic::Report& report = m_ws->Reports().Reports().front();
    QCOMPARE(report.caption, std::string("Velkoran Error"));
    const std::string missing = "Cound not get area string [Unit Squish, proc AddRemove_Link]";
    // The refresh after the edits meets the missing areas too: same box.
    const auto notFound = [](const std::string& tag) {
      return "\r\nCan't find area \"" + tag + "\" in area.cfg [Unit Squish, func GetLinkedLinks]";
    };
    QCOMPARE(report.text, missing + "\r\n" + missing + "\r\n" + missing + notFound("ABC.TRANSIT") +
                              notFound("MID.AREA") + notFound("RU.FIDO"));
  }

  void combinedReportShowsTheFirstTwentyAndHowManyMore() {
    std::vector<Basic::Report> reports(25);
    for (std::size_t i = 0; i < reports.size(); ++i) {
      reports[i].kind = Basic::ReportKind::Error;
      reports[i].caption = "Velkoran Error";
      reports[i].message = "Link " + std::to_string(i) + " not found";
      reports[i].sender = "S";
    }
    const Basic::Report combined = ReportBatch::Combine(reports);
    QCOMPARE(combined.caption, std::string("Velkoran Error"));
    QVERIFY(combined.text.starts_with("Link 0 not found [S]\r\nLink 1 not found [S]\r\n"));
    QVERIFY(combined.text.ends_with("\r\nLink 19 not found [S]\r\n... and 5 more"));
    QCOMPARE(ReportBatch::Combine({reports[3]}).message, reports[3].message);
  }
};

QTEST_MAIN(LinkCommandsTest)
#include "LinkCommandsTest.moc"
