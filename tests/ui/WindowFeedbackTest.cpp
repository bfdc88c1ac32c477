// What the windows tell about where the user is and what is about to
// happen: the link window's title and counts, its F5 and its type-ahead over
// marked entries, and the remove confirmation naming the areas.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "app/Startup.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmRemoveAreaUnit.h"
#include "ui/linkwindow/fmEditLinksUnit.h"

using WindowDriver::Click;
using WindowDriver::SelectOnly;

// Each test runs in a fresh workspace made by init, but starts the program itself, so that it can
// first write the area.cfg to be read at start. Until then m_program is null, and Areas, Links and
// L must not be called.
class WindowFeedbackTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  std::unique_ptr<Startup::TProgram> m_program;

  fmEditAreasUnit::TfmEditAreas& Areas() { return *m_program->EditAreas(); }
  fmEditLinksUnit::TfmEditLinks& Links() { return *m_program->EditLinks(); }
  const EditLinksControls::TEditLinksControls& L() { return Links().Controls(); }

  void OpenLinkWindow() {
    m_program = WindowDriver::StartShown();
    QVERIFY(m_program != nullptr);
    // The link window is reached through the area window's own button; the wait lets tests send it
    // keys and clicks at once.
    Areas().Controls().ToolButton12->click();
    QVERIFY(QTest::qWaitForWindowExposed(&Links()));
  }

  QString Current(const QListWidget& list) {
    return list.currentItem() != nullptr ? list.currentItem()->text() : QString();
  }

 private slots:
  void init() { m_ws = UiFixture::StandardWorkspace(); }

  void cleanup() {
    // The program goes first, while the workspace it runs in still exists.
    m_program.reset();
    m_ws.reset();
  }

  void theLinkWindowNamesNodeAndFileAndCountsItsLists() {
    OpenLinkWindow();
    QCOMPARE(Links().windowTitle(),
             "Velkoran - Link Editing - 2:5020/1234 - " +
                 QDir::toNativeSeparators(QString::fromStdString(m_ws->Dir()) + "/area.cfg"));
    // The number of links is read from the list, not written out, and must stay the same in the
    // texts after each click.
    const int links = L().links->count();
    QCOMPARE(L().CountsText->text(), QStringLiteral("%1 links").arg(links));
    Click(*L().links, "2:5020/52");
    QCOMPARE(L().CountsText->text(),
             QStringLiteral("%1 links - 2:5020/52: 4 areas, 0 selected").arg(links));
    // The two leading blanks are the empty state mark and belong to the item's text, which must
    // match in full.
    SelectOnly(*L().areas, {"  ru.fido", "  mid.area"});
    QCOMPARE(L().CountsText->text(),
             QStringLiteral("%1 links - 2:5020/52: 4 areas, 2 selected").arg(links));
  }

  // Typing jumps by the tag, past the state mark; "ru.s" finds the read-only entry.
  void typingInTheAreaListSkipsTheStateMark() {
    OpenLinkWindow();
    Click(*L().links, "2:5020/1042");
    QListWidget& areas = *L().areas;
    areas.setFocus();
    QTest::keyClicks(&areas, "ru.s");
    QCOMPARE(Current(areas), QStringLiteral("R RU.SYSOP"));
    // Keys typed within the input interval add up to one search text. Without this pause the
    // second search would be for "ru.sru.f" instead of "ru.f".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&areas, "ru.f");
    QCOMPARE(Current(areas), QStringLiteral("  ru.fido"));
  }

  // F5 reads the file anew at once, whoever changed it.
  void f5ReloadsTheLinkWindow() {
    OpenLinkWindow();
    Click(*L().links, "2:5020/52");
    // The file changes behind the running program. The added area is linked to 2:5020/52, the link
    // clicked above, so it must show up after F5 without another click.
    m_ws->Write("area.cfg", std::string(UiFixture::kAreaFile) +
                                "EchoArea new.area msgbase/new -$ 2:5020/52\r\n");
    QCOMPARE(L().Menu.Reload1->shortcut(), QKeySequence(QKeySequence::Refresh));
    QTest::keyClick(L().links, Qt::Key_F5);
    QVERIFY(WindowDriver::Find(*L().areas, "  new.area").isValid());
    QCOMPARE(L().FeedbackText->text(),
             QStringLiteral("Reloaded: %1 links").arg(L().links->count()));
  }

  // Tab goes from the find field through both lists of the area window, and
  // between the lists of the link window, the tool buttons in between.
  void theTabKeyWalksTheLists() {
    OpenLinkWindow();
    // Presses Tab 12 times from start and returns the first three widgets reached that are not
    // tool buttons. The start itself is not recorded: from links, "areas", "links", "areas" means
    // the focus went round and came back.
    const auto walk = [](QWidget& start) {
      QStringList seen;
      start.setFocus();
      for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->objectName();
        if (!name.startsWith(QStringLiteral("ToolButton"))) seen << name;
      }
      return seen.mid(0, 3);
    };
    QCOMPARE(walk(*L().links), (QStringList{"areas", "links", "areas"}));
    L().ToolButton7->click();
    QVERIFY(QTest::qWaitForWindowExposed(&Areas()));
    // Keyboard focus follows the active window, so the area window is activated before its walk.
    Areas().activateWindow();
    QCOMPARE(walk(*Areas().Controls().FindEdit), (QStringList{"Echos", "links", "FindEdit"}));
  }

  void theRemoveConfirmationNamesTheAreas_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("named");
    QTest::newRow("one") << 1 << "1 area: A01";
    QTest::newRow("three") << 3 << "3 areas: A01, A02, A03";
    // Ten tags are named at most; A11 and A12 give way to the ellipsis, while the count still says
    // 12.
    QTest::newRow("twelve, ten named")
        << 12 << QString::fromUtf8("12 areas: A01, A02, A03, A04, A05, A06, A07, A08, A09, A10, …");
  }

  void theRemoveConfirmationNamesTheAreas() {
    QFETCH(int, count);
    QFETCH(QString, named);
    std::string file;
    QStringList tags;
    for (int i = 1; i <= 12; ++i) {
      // The number is padded to two digits, so 7 gives A07 and 12 gives A12.
      const QString tag = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
      file += "EchoArea " + tag.toStdString() + " msgbase/a -$ 2:5020/52\r\n";
      // The file holds all twelve areas in every row of data; only the first count of them get
      // selected.
      if (i <= count) tags << tag;
    }
    m_ws->Write("area.cfg", file);
    m_program = WindowDriver::StartShown();
    QVERIFY(m_program != nullptr);
    SelectOnly(*Areas().Controls().Echos, tags);
    QString shown;
    // Set up before Delete is pressed, because the modal dialog holds up that call until it is
    // closed. If no dialog comes, shown stays empty and the comparison fails.
    UiFixture::OnNextModal([&](QWidget& modal) {
      auto& d = dynamic_cast<fmRemoveAreaUnit::TfmDelEcho&>(modal);
      shown = d.AreasText->text();
      // Button2 closes the dialog without removing anything, which the last check confirms: the
      // file is still as written.
      QTest::mouseClick(d.Button2, Qt::LeftButton);
    });
    QTest::keyClick(Areas().Controls().Echos, Qt::Key_Delete);
    QCOMPARE(shown, named);
    QCOMPARE(m_ws->AreaFile(), file);
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WindowFeedbackTest)
#include "WindowFeedbackTest.moc"
