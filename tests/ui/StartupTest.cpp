// The program entry: the uninstall switch, and every start-up failure of the
// settings with its exact box, exit code 0 and no window.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "UiFixture.h"
#include "app/Startup.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "ui/fmEditAreasUnit.h"

namespace {

std::string ErrorText(const std::string& message) {
  return "Error: " + message +
         "\r\n\nSender: Unit Squish, proc ReadVarsFromCTL\r\nSorry for possible inconvenience";
}

bool AnyWindowVisible() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) return true;
  }
  return false;
}

const char* const kAreaFile = "EchoArea RU.FIDO msgbase/rufido -$ 2:5020/52\r\n";

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;

  // Starts the program, which must end with exit code 0 before any window
  // shows, having shown exactly one box; returns that box.
  Basic::Report StartEndsWithOneReport() {
    Startup::TProgram program;
    [&] {
      QCOMPARE(program.Start({}), std::optional<int>(0));
      QVERIFY(program.EditAreas() == nullptr);
      QVERIFY(!AnyWindowVisible());
      QCOMPARE(m_ws->Reports().Reports().size(), std::size_t{1});
    }();
    return m_ws->Reports().Reports().empty() ? Basic::Report{} : m_ws->Reports().Reports().front();
  }

 private slots:
  void init() { m_ws = std::make_unique<UiFixture::TWorkspace>(); }
  void cleanup() { m_ws.reset(); }

  void settingsFailuresEndTheProgram_data() {
    QTest::addColumn<QString>("varsCtl");  // empty: no vars.ctl at all
    QTest::addColumn<QString>("message");

    const QString ok = "AreaFile area.cfg\r\nAddress 2:5020/1234\r\n";
    QTest::newRow("no vars.ctl") << ""
                                 << "Can't open Vars.CTL";
    QTest::newRow("no AreaFile") << "Address 2:5020/1234\r\n"
                                 << "Variable \"AreaFile\" not found in Vars.ctl";
    QTest::newRow("AreaFile missing")
        << "AreaFile none.cfg\r\nAddress 2:5020/1234\r\n"
        << "File none.cfg does not exists!\r\nCheck file name in Vars.ctl";
    QTest::newRow("LinksFile missing")
        << "AreaFile area.cfg\r\nLinksFile nolinks.cfg\r\nAddress 2:5020/1234\r\n"
        << "File nolinks.cfg does not exists!\r\nCheck file name in Vars.ctl";
    QTest::newRow("no Address") << "AreaFile area.cfg\r\n"
                                << "Variable \"Address\" not found in Vars.ctl";
  }

  void settingsFailuresEndTheProgram() {
    QFETCH(QString, varsCtl);
    QFETCH(QString, message);
    m_ws->Write("area.cfg", kAreaFile);
    if (!varsCtl.isEmpty()) m_ws->Write("vars.ctl", varsCtl.toStdString());

    const Basic::Report report = StartEndsWithOneReport();
    QCOMPARE(report.caption, std::string("Velkoran Error"));
    QCOMPARE(report.text, ErrorText(message.toStdString()));
  }

  void anUnreadableVarsCtlEndsTheProgram() {
    m_ws->Write("area.cfg", kAreaFile);
    const std::string varsCtl =
        m_ws->Write("vars.ctl", "AreaFile area.cfg\r\nAddress 2:5020/1\r\n");
    QFile::setPermissions(QString::fromStdString(varsCtl), QFileDevice::Permissions());
    QFile probe(QString::fromStdString(varsCtl));
    if (probe.open(QIODevice::ReadOnly)) QSKIP("permission bits do not stop this user");

    const Basic::Report report = StartEndsWithOneReport();
    QCOMPARE(report.caption, std::string("Velkoran"));
    QVERIFY2(report.text.find("vars.ctl") != std::string::npos, report.text.c_str());
    QVERIFY(report.text.find("Permission denied") != std::string::npos);
  }

  void startsWithNeitherTempNorTmpdir() {
    m_ws->WriteStandardVarsCtl();
    m_ws->Write("area.cfg", kAreaFile);
    const TestSupport::EnvironmentVariable noTemp("TEMP", nullptr);
    const TestSupport::EnvironmentVariable noTmpdir("TMPDIR", nullptr);
    Startup::TProgram program;
    QCOMPARE(program.Start({}), std::nullopt);
    QVERIFY(m_ws->Reports().Reports().empty());
    QCOMPARE(SelfVar::TempDir, std::string("/tmp"));
  }

  void missingEchoPathOnlyDisablesAddingMessageBases() {
    m_ws->Write("area.cfg", kAreaFile);
    m_ws->Write("vars.ctl", "AreaFile area.cfg\r\nEchoPath nodir\r\nAddress 2:5020/1234\r\n");
    Startup::TProgram program;
    QCOMPARE(program.Start({}), std::nullopt);
    program.ShowMainWindow();
    const auto& reports = m_ws->Reports().Reports();
    QCOMPARE(reports.size(), std::size_t{1});
    QCOMPARE(reports[0].text,
             ErrorText("Directory nodir does not exists!\r\nCheck directory name in Vars.ctl"));
    QVERIFY(program.EditAreas()->isVisible());
    const auto& c = program.EditAreas()->Controls();
    QVERIFY(!c.ToolButton1->isEnabled());
    QVERIFY(!c.Menu.AddSQDfiletobase1->isEnabled());
    QCOMPARE(c.Echos->count(), 1);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velkoran"));
  }

  void uninstallRemovesTheSettings_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("otherSettings");
    QTest::newRow("-u") << QStringList{"-u"} << false;
    QTest::newRow("-U") << QStringList{"-U"} << false;
    QTest::newRow("-uninstall and more") << QStringList{"-uninstall", "whatever"} << false;
    QTest::newRow("other settings stay") << QStringList{"-u"} << true;
  }

  void uninstallRemovesTheSettings() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, otherSettings);
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "1");
    m_ws->SetSetting("software/Velkoran/Colors/Area", "0");
    if (otherSettings) m_ws->SetSetting("software/Other/Key", "x");

    Startup::TProgram program;  // no vars.ctl: no window would start anyway
    QCOMPARE(program.Start(arguments), std::optional<int>(0));
    QVERIFY(program.EditAreas() == nullptr);
    QVERIFY(!AnyWindowVisible());
    QCOMPARE(m_ws->Reports().Lines(), std::vector<std::string>{"Uninstall complete"});
    QCOMPARE(m_ws->Reports().Reports()[0].caption, std::string("Velkoran Message"));
    QCOMPARE(QFile::exists(m_ws->SettingsFile()), otherSettings);
    QSettings settings(m_ws->SettingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.allKeys(), otherSettings ? QStringList{"software/Other/Key"} : QStringList{});
  }

  void uninstallReportsAlsoWithoutSettings() {
    Startup::TProgram program;
    QCOMPARE(program.Start({"-u"}), std::optional<int>(0));
    QCOMPARE(m_ws->Reports().Lines(), std::vector<std::string>{"Uninstall complete"});
    QVERIFY(!QFile::exists(m_ws->SettingsFile()));
  }

  void uninstallSwitchCountsOnlyAsFirstArgument() {
    m_ws->WriteStandardVarsCtl();
    m_ws->Write("area.cfg", kAreaFile);
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "0");
    m_ws->SetSetting("software/Velkoran/Options/SortLinkList", "0");
    Startup::TProgram program;
    QCOMPARE(program.Start({"x", "-u"}), std::nullopt);
    QVERIFY(program.EditAreas() != nullptr);
    QVERIFY(m_ws->Reports().Reports().empty());
    QCOMPARE(m_ws->Setting("software/Velkoran/Options/UseFilter"), QStringLiteral("0"));
    QVERIFY(!Startup::IsUninstallSwitch({"u"}));
    QVERIFY(!Startup::IsUninstallSwitch({}));
    QVERIFY(Startup::IsUninstallSwitch({"-Ux"}));
  }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
