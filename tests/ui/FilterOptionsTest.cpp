// The filter options from the View menu: links added through the add-links
// dialog, removed, transit areas shown; the filter view then lists exactly
// what velkoran-cli areas --filter lists for the same rules.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <sstream>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "app/Startup.h"
#include "cli/Cli.h"
#include "core/SelfVar.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/dialogs/fmFilterOptionsUnit.h"

using fmFilterOptionsUnit::TfmFilterOptions;

using WindowDriver::Texts;

class FilterOptionsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  std::unique_ptr<Startup::TProgram> m_program;

  fmEditAreasUnit::TfmEditAreas& Window() { return *m_program->EditAreas(); }
  TfmFilterOptions& Dialog() { return *m_program->FilterOptions(); }

  void Open() {
    m_program = WindowDriver::StartShown();
    QVERIFY(m_program != nullptr);
  }

  static void Activate(QWidget& dialog) {
    QTRY_VERIFY(dialog.isVisible());
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(QApplication::activeWindow() == &dialog);
  }

  // Runs the filter options from the menu; Act works in the open dialog, then OK.
  void RunDialog(const std::function<void(TfmFilterOptions&)>& act) {
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
      // A failed check must not leave the dialog open.
      const auto close = qScopeGuard([&] { Dialog().done(QDialog::Rejected); });
      Activate(Dialog());
      QTRY_COMPARE(QApplication::focusWidget(), Dialog().mxFlatButton6);
      act(Dialog());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      acted = true;
    });
    Window().Controls().Menu.Filteroptions1->trigger();
    QVERIFY(acted);
    QVERIFY(!Dialog().isVisible());
  }

  // Presses Add and picks these links in the add-links dialog; Offered gets what it offered.
  void AddThrough(QPushButton* add, const QStringList& links, QStringList* offered = nullptr) {
    bool answered = false;
    UiFixture::OnNextModal([&](QWidget&) {
      fmAddLinksUnit::TfmAddLinks& addLinks = *m_program->AddLinks();
      if (offered != nullptr) *offered = Texts(*addLinks.mxFlatListBox1);
      for (const QString& link : links) {
        const auto found = addLinks.mxFlatListBox1->findItems(link, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(link));
        found.front()->setSelected(true);
      }
      QTest::mouseClick(links.isEmpty() ? addLinks.mxFlatButton2 : addLinks.mxFlatButton1,
                        Qt::LeftButton);
      answered = true;
    });
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(answered);
    Activate(Dialog());
  }

  QStringList ToolAreas(const std::vector<std::string>& args) {
    std::vector<std::string> command{"areas", "--filter"};
    command.insert(command.end(), args.begin(), args.end());
    std::ostringstream out, err;
    [&] { QVERIFY2(Cli::Run(command, out, err) == 0, err.str().c_str()); }();
    return QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
  }

 private slots:
  void init() { m_ws = UiFixture::StandardWorkspace(); }

  void cleanup() {
    m_program.reset();
    m_ws.reset();
  }

  void theFilterViewListsWhatTheToolLists() {
    const QStringList expected =
        ToolAreas({"--show-transit", "--must-have", "2:5020/52", "--must-miss", "2:5020/1042"});
    QVERIFY(!expected.isEmpty());
    // The editor starts as from a fresh process, not with the rules the tool was given.
    SelfVar::ResetGlobals();
    Open();
    RunDialog([&](TfmFilterOptions& d) {
      QStringList offered;
      AddThrough(d.mxFlatButton1, {"2:5020/52", "2:5020/99"}, &offered);
      QVERIFY(offered.contains("2:5020/52"));
      QCOMPARE(Texts(*d.ListBox1), (QStringList{"2:5020/52", "2:5020/99"}));
      // A link already in the list is offered no more for it, but still for the other.
      AddThrough(d.mxFlatButton1, {}, &offered);
      QVERIFY(!offered.contains("2:5020/52"));
      AddThrough(d.mxFlatButton3, {"2:5020/1042"}, &offered);
      QVERIFY(offered.contains("2:5020/52"));
      d.ListBox1->item(1)->setSelected(true);
      QTest::mouseClick(d.mxFlatButton2, Qt::LeftButton);
      QCOMPARE(Texts(*d.ListBox1), QStringList{"2:5020/52"});
      d.mxFlatCheckBox1->setFocus(Qt::TabFocusReason);
      QTest::keyClick(d.mxFlatCheckBox1, Qt::Key_Space);
      d.mxFlatButton6->setFocus(Qt::TabFocusReason);
    });
    // With the filter view off every area is still listed.
    QCOMPARE(WindowDriver::Count(*Window().Controls().Echos), 6);
    Window().Controls().ToolButton6->click();
    QCOMPARE(Texts(*Window().Controls().Echos), expected);
    QCOMPARE(SelfVar::FilterSettings.MustMissLinks, std::vector<std::string>{"2:5020/1042"});
  }

  void cancelAndLoadSaveStayDisabled() {
    Open();
    RunDialog([](TfmFilterOptions& d) {
      QVERIFY(!d.mxFlatButton5->isEnabled());
      QVERIFY(!d.mxFlatButton7->isEnabled());
      QVERIFY(!d.mxFlatCheckBox2->isEnabled());
      QCOMPARE(d.windowTitle(), QStringLiteral("Filter options"));
    });
  }
};

QTEST_MAIN(FilterOptionsTest)
#include "FilterOptionsTest.moc"
