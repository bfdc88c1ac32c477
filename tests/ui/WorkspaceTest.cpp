// Where the editor works and how it comes back: another folder of vars.ctl
// opened while it runs (File, "Open folder..." and the recent folders), each
// main window's place, and the pick lists' keys, double click and size.

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "app/Startup.h"
#include "core/SelfVar.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAddAreasUnit.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/dialogs/fmAddSQDUnit.h"
#include "ui/dialogs/fmRebuildUnit.h"
#include "ui/linkwindow/fmEditLinksUnit.h"

using WindowDriver::Texts;

namespace {

// The menu item of the File menu with this object name, or null.
QAction* FileItem(const fmEditAreasUnit::TfmEditAreas& window, const QString& name) {
  for (QAction* item : window.Controls().Menu.File1->actions()) {
    if (item->objectName() == name) return item;
  }
  return nullptr;
}

// The pick lists, each shown modally with its entries "A" and "B" (B offered
// alone where the dialog offers one kind of entry) until Act is done.
enum class Pick { Links, File, Areas };

}  // namespace

Q_DECLARE_METATYPE(Pick)

class WorkspaceTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  QString m_chosen;  // what the folder chooser answers
  int m_asked = 0;

  QString Folder(const char* name) { return QString::fromStdString(m_ws->Dir() + "/" + name); }

  std::unique_ptr<Startup::TProgram> Start() {
    auto program = std::make_unique<Startup::TProgram>([this] {
      ++m_asked;
      return m_chosen;
    });
    if (program->Start({}).has_value()) return nullptr;
    program->ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(program->EditAreas())) return nullptr;
    return program;
  }

  // Shows the pick list Which over Entries, runs Act on it once shown; what it chose.
  std::vector<std::string> RunPick(Pick which, const std::function<void(QDialog&)>& act,
                                   QSize* shownSize = nullptr) {
    const std::vector<std::string> entries{"A", "B"};
    const ColorSet::TColorSet colors;
    const auto onShown = [&](QDialog& d) {
      if (shownSize != nullptr) *shownSize = d.size();
      act(d);
    };
    switch (which) {
      case Pick::Links: {
        fmAddLinksUnit::TfmAddLinks d(colors);
        d.SetLinks(entries);
        UiFixture::OnNextModal([&](QWidget&) { onShown(d); });
        return d.Choose(nullptr).value_or(std::vector<std::string>{});
      }
      case Pick::File: {
        fmAddSQDUnit::TfmAddSQDfile d(colors);
        UiFixture::OnNextModal([&](QWidget&) { onShown(d); });
        const auto name = d.Choose(entries, nullptr);
        return name ? std::vector<std::string>{*name} : std::vector<std::string>{};
      }
      case Pick::Areas: {
        fmAddAreasUnit::TfmAddAreas d;
        d.Fill(entries, colors);
        UiFixture::OnNextModal([&](QWidget&) { onShown(d); });
        return d.exec() == QDialog::Accepted ? d.SelectedTags() : std::vector<std::string>{};
      }
    }
    return {};
  }

 private slots:
  void init() {
    m_ws = UiFixture::StandardWorkspace();
    m_chosen.clear();
    m_asked = 0;
  }

  void cleanup() { m_ws.reset(); }

  // Open folder reads vars.ctl there and both windows show its area file;
  // the recent folders, latest first, go back; a folder whose settings fail
  // leaves everything as it was.
  void openFolderAndTheRecentFoldersSwitchTheWorkspace() {
    m_ws->Write("hub/vars.ctl", "AreaFile hub.cfg\r\nAddress 2:5030/1\r\n");
    m_ws->Write("hub/hub.cfg",
                "EchoArea hub.one base/one -$ 2:5030/7\r\n"
                "EchoArea hub.two base/two -$ 2:5030/7 8\r\n");
    m_ws->Write("empty/.keep", "");
    const QString home = QDir::currentPath();
    auto program = Start();
    QVERIFY(program != nullptr);
    fmEditAreasUnit::TfmEditAreas& areas = *program->EditAreas();
    const auto& c = areas.Controls();
    QCOMPARE(c.Menu.Openfolder1->text(), QStringLiteral("&Open folder..."));
    QCOMPARE(c.Menu.Openfolder1->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(FileItem(areas, "RecentFolder1")->text(), "&1 " + QDir::toNativeSeparators(home));
    c.FindEdit->setText(QStringLiteral("ru"));

    m_chosen = Folder("hub");
    c.Menu.Openfolder1->trigger();
    QCOMPARE(m_asked, 1);
    QCOMPARE(QDir::currentPath(), Folder("hub"));
    QCOMPARE(areas.windowTitle(), "Velkoran - Area Editing - 2:5030/1 - " +
                                      QDir::toNativeSeparators(Folder("hub") + "/hub.cfg"));
    QVERIFY(c.FindEdit->text().isEmpty());
    QCOMPARE(Texts(*c.Echos), (QStringList{"HUB.ONE", "HUB.TWO"}));
    QCOMPARE(c.FeedbackText->text(), "Opened " + QDir::toNativeSeparators(Folder("hub")));
    QCOMPARE(program->RebuildDialog()->TargetName(),
             fmRebuildUnit::DefaultTarget(QStringLiteral("hub.cfg")));
    QCOMPARE(FileItem(areas, "RecentFolder1")->text(),
             "&1 " + QDir::toNativeSeparators(Folder("hub")));
    QCOMPARE(FileItem(areas, "RecentFolder2")->text(), "&2 " + QDir::toNativeSeparators(home));
    QCOMPARE(m_ws->Setting("software/Velkoran/Startup/Directory"), Folder("hub"));

    // The link window follows, shown or not.
    c.ToolButton12->click();
    fmEditLinksUnit::TfmEditLinks& links = *program->EditLinks();
    QVERIFY(QTest::qWaitForWindowExposed(&links));
    QCOMPARE(links.windowTitle(), "Velkoran - Link Editing - 2:5030/1 - " +
                                      QDir::toNativeSeparators(Folder("hub") + "/hub.cfg"));
    QCOMPARE(Texts(*links.Controls().links), (QStringList{"2:5030/7", "2:5030/8"}));
    links.Controls().ToolButton7->click();

    // Back by the recent folder: the first area file again.
    FileItem(areas, "RecentFolder2")->trigger();
    QCOMPARE(QDir::currentPath(), home);
    QCOMPARE(Texts(*c.Echos).size(), 6);
    QCOMPARE(FileItem(areas, "RecentFolder1")->text(), "&1 " + QDir::toNativeSeparators(home));
    QVERIFY(m_ws->Reports().Reports().empty());

    // No vars.ctl there: its report, and the program stays here.
    m_chosen = Folder("empty");
    c.Menu.Openfolder1->trigger();
    QCOMPARE(m_ws->Reports().Lines(),
             std::vector<std::string>{"Can't open Vars.CTL [Unit Squish, proc ReadVarsFromCTL]"});
    QCOMPARE(QDir::currentPath(), home);
    QCOMPARE(Texts(*c.Echos).size(), 6);
    QVERIFY(areas.windowTitle().endsWith(QDir::toNativeSeparators(home + "/area.cfg")));
    QCOMPARE(SelfVar::SysAddress, std::string("2:5020/1234"));
    QVERIFY(FileItem(areas, "RecentFolder3") == nullptr);

    // Cancel opens nothing.
    m_chosen.clear();
    c.Menu.Openfolder1->trigger();
    QCOMPARE(QDir::currentPath(), home);
  }

  // At most five recent folders, each once.
  void theRecentFoldersKeepFive() {
    for (const char* name : {"f1", "f2", "f3", "f4", "f5", "f6"}) {
      m_ws->Write(std::string(name) + "/vars.ctl", "AreaFile a.cfg\r\nAddress 2:5030/1\r\n");
      m_ws->Write(std::string(name) + "/a.cfg", "EchoArea one base/one\r\n");
    }
    auto program = Start();
    QVERIFY(program != nullptr);
    for (const char* name : {"f1", "f2", "f3", "f2", "f4", "f5", "f6"}) {
      QVERIFY(program->OpenFolder(Folder(name)));
    }
    const QStringList kept = QSettings(m_ws->SettingsFile(), QSettings::IniFormat)
                                 .value("software/Velkoran/Startup/RecentFolders")
                                 .toStringList();
    QCOMPARE(kept,
             (QStringList{Folder("f6"), Folder("f5"), Folder("f4"), Folder("f2"), Folder("f3")}));
    QVERIFY(FileItem(*program->EditAreas(), "RecentFolder5") != nullptr);
    QVERIFY(FileItem(*program->EditAreas(), "RecentFolder6") == nullptr);
  }

  // Each main window comes back at its place and size at the next start.
  void eachWindowComesBackWhereItWas() {
    const QRect areaPlace(40, 50, 700, 520);
    const QRect linkPlace(60, 30, 500, 400);
    {
      auto program = Start();
      QVERIFY(program != nullptr);
      program->EditAreas()->setGeometry(areaPlace);
      program->EditLinks()->setGeometry(linkPlace);
      program->EditAreas()->Controls().Menu.Exit1->trigger();
    }
    auto program = Start();
    QVERIFY(program != nullptr);
    QCOMPARE(program->EditAreas()->geometry(), areaPlace);
    QCOMPARE(program->EditLinks()->geometry(), linkPlace);
  }

  void pickListsTakeEnterAndDoubleClick_data() {
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<bool>("doubleClick");
    for (const auto& [name, pick] : {std::pair{"links", Pick::Links}, std::pair{"file", Pick::File},
                                     std::pair{"areas", Pick::Areas}}) {
      QTest::addRow("%s, Enter", name) << pick << false;
      QTest::addRow("%s, double click", name) << pick << true;
    }
  }

  // The second entry chosen by Down and Enter, or by a double click on it.
  void pickListsTakeEnterAndDoubleClick() {
    QFETCH(Pick, pick);
    QFETCH(bool, doubleClick);
    const auto chosen = RunPick(pick, [&](QDialog& d) {
      QListWidget& list = *d.findChild<QListWidget*>();
      if (doubleClick) {
        WindowDriver::DoubleClick(list, QStringLiteral("B"));
      } else {
        list.setFocus();
        list.setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(&list, Qt::Key_Return);
      }
    });
    QCOMPARE(chosen, std::vector<std::string>{"B"});
  }

  // Enter with nothing chosen adds nothing and leaves the dialog open.
  void enterWithoutAChoiceDoesNothing() {
    bool stillOpen = false;
    const auto chosen = RunPick(Pick::Links, [&](QDialog& d) {
      QTest::keyClick(d.findChild<QListWidget*>(), Qt::Key_Return);
      stillOpen = d.isVisible();
      d.reject();
    });
    QVERIFY(stillOpen);
    QVERIFY(chosen.empty());
  }

  // Resized, the list grows and the buttons keep their distance to the
  // edges; the size comes back with the next dialog of its kind.
  void pickListsResizeAndKeepTheirSize() {
    QSize designed;
    QRect listBefore;
    QRect listAfter;
    QPoint okBefore;
    QPoint okAfter;
    RunPick(
        Pick::Links,
        [&](QDialog& d) {
          QListWidget& list = *d.findChild<QListWidget*>();
          QPushButton& ok = *d.findChild<QPushButton*>("mxFlatButton1");
          listBefore = list.geometry();
          okBefore = ok.pos();
          d.resize(designed + QSize(100, 60));
          listAfter = list.geometry();
          okAfter = ok.pos();
          d.reject();
        },
        &designed);
    QCOMPARE(designed, QSize(258, 203));
    QCOMPARE(listAfter, listBefore.adjusted(0, 0, 100, 60));
    QCOMPARE(okAfter, okBefore + QPoint(100, 0));
    QSize shown;
    RunPick(
        Pick::Links, [](QDialog& d) { d.reject(); }, &shown);
    QCOMPARE(shown, QSize(358, 263));
    // The other pick lists keep their own.
    RunPick(
        Pick::File, [](QDialog& d) { d.reject(); }, &shown);
    QCOMPARE(shown, QSize(323, 265));
  }
};

QTEST_MAIN(WorkspaceTest)
#include "WorkspaceTest.moc"
