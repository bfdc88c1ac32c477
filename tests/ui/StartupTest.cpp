// The program entry: the uninstall switch, and every start-up failure of the
// settings with its exact box, exit code 0 and no window.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <sstream>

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

Startup::FolderChooser CancelledChooser() {
  return [] { return QString(); };
}

QString CurrentFolder() { return QDir::currentPath(); }

// Runs the editor's binary as a person at a shell would, without a display.
struct TProcessResult {
  int status = -1;
  QString out;
  QString err;
};

TProcessResult RunEditor(const QStringList& arguments, const QString& configHome) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(VELKORAN_EDITOR_BINARY), arguments);
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;

  // Starts the program, which must end with a failing exit code before any
  // window shows, having shown exactly one box (the folder chooser, if
  // offered, cancelled); returns that box.
  Basic::Report StartEndsWithOneReport() {
    Startup::TProgram program(CancelledChooser());
    [&] {
      QCOMPARE(program.Start({}), std::optional<int>(Startup::kStartFailed));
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
    m_ws->SetSetting("software/Velkoran/Startup/Directory", "/fido");
    if (otherSettings) m_ws->SetSetting("software/Other/Key", "x");

    std::ostringstream out;
    QCOMPARE(Startup::AnswerOnTerminal(arguments, out), std::optional<int>(0));
    QVERIFY(!AnyWindowVisible());
    QVERIFY(m_ws->Reports().Reports().empty());
    QCOMPARE(out.str(), "Removed software/Velkoran from " + m_ws->SettingsFile().toStdString() +
                            "\nUninstall complete\n");
    QCOMPARE(QFile::exists(m_ws->SettingsFile()), otherSettings);
    QSettings settings(m_ws->SettingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.allKeys(), otherSettings ? QStringList{"software/Other/Key"} : QStringList{});
  }

  void uninstallSaysSoAlsoWithoutSettings() {
    std::ostringstream out;
    QCOMPARE(Startup::AnswerOnTerminal({"-u"}, out), std::optional<int>(0));
    QCOMPARE(out.str(),
             "No settings in " + m_ws->SettingsFile().toStdString() + "\nUninstall complete\n");
    QVERIFY(!QFile::exists(m_ws->SettingsFile()));
  }

  // The binary itself, with no display to be had: nothing here may need one.
  void theTerminalAnswersNeedNoDisplay() {
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "1");
    const QString configHome = QString::fromStdString(m_ws->Dir() + "/config");
    const TProcessResult uninstall = RunEditor({"-u"}, configHome);
    QCOMPARE(uninstall.status, 0);
    QVERIFY2(uninstall.out.endsWith("Uninstall complete\n"), qPrintable(uninstall.out));
    QVERIFY(!QFile::exists(m_ws->SettingsFile()));

    const TProcessResult help = RunEditor({"--help"}, configHome);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith("usage: velkoran [-C DIR]\n"), qPrintable(help.out));
    const TProcessResult version = RunEditor({"--version"}, configHome);
    QCOMPARE(version.status, 0);
    QVERIFY2(version.out.startsWith("velkoran "), qPrintable(version.out));
    QVERIFY(!QFile::exists(m_ws->SettingsFile()));
  }

  void directoryArgumentForms() {
    using Startup::DirectoryArgument;
    QCOMPARE(DirectoryArgument({"-C", "/fido"}), std::optional<QString>("/fido"));
    QCOMPARE(DirectoryArgument({"-C/fido"}), std::optional<QString>("/fido"));
    QCOMPARE(DirectoryArgument({"--directory", "/fido"}), std::optional<QString>("/fido"));
    QCOMPARE(DirectoryArgument({"--directory=/fido"}), std::optional<QString>("/fido"));
    QCOMPARE(DirectoryArgument({"-C"}), std::nullopt);
    QCOMPARE(DirectoryArgument({}), std::nullopt);
  }

  // -C starts in the folder named and remembers it; a later start from a
  // folder without vars.ctl (the home folder of a desktop entry) goes there.
  void aNamedFolderIsRememberedForTheNextStart() {
    m_ws->Write("fido/vars.ctl", "AreaFile area.cfg\r\nAddress 2:5020/1234\r\n");
    m_ws->Write("fido/area.cfg", kAreaFile);
    m_ws->Write("home/.keep", "");
    const QString fido = QString::fromStdString(m_ws->Dir() + "/fido");
    {
      Startup::TProgram program(CancelledChooser());
      QCOMPARE(program.Start({"-C", "fido"}), std::nullopt);
      QCOMPARE(CurrentFolder(), fido);
      QCOMPARE(m_ws->Setting("software/Velkoran/Startup/Directory"), fido);
    }
    QVERIFY(QDir::setCurrent(QString::fromStdString(m_ws->Dir() + "/home")));
    Startup::TProgram program(CancelledChooser());
    QCOMPARE(program.Start({}), std::nullopt);
    QCOMPARE(CurrentFolder(), fido);
    program.ShowMainWindow();
    QCOMPARE(program.EditAreas()->Controls().Echos->count(), 1);
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // Without vars.ctl here or in the remembered folder: the report, then the
  // folder chooser, asked again until a folder with vars.ctl or Cancel.
  void withoutVarsCtlTheFolderIsAskedFor() {
    m_ws->Write("fido/vars.ctl", "AreaFile area.cfg\r\nAddress 2:5020/1234\r\n");
    m_ws->Write("fido/area.cfg", kAreaFile);
    m_ws->Write("empty/.keep", "");
    m_ws->SetSetting("software/Velkoran/Startup/Directory",
                     QString::fromStdString(m_ws->Dir() + "/gone"));
    QStringList answers{QString::fromStdString(m_ws->Dir() + "/empty"),
                        QString::fromStdString(m_ws->Dir() + "/fido")};
    int asked = 0;
    Startup::TProgram program(
        [&] { return asked < answers.size() ? answers[asked++] : QString(); });
    QCOMPARE(program.Start({}), std::nullopt);
    QCOMPARE(asked, 2);
    QCOMPARE(m_ws->Reports().Lines(),
             (std::vector<std::string>{"Can't open Vars.CTL [Unit Squish, proc ReadVarsFromCTL]",
                                       "Can't open Vars.CTL [Unit Squish, proc ReadVarsFromCTL]"}));
    QCOMPARE(m_ws->Setting("software/Velkoran/Startup/Directory"),
             QString::fromStdString(m_ws->Dir() + "/fido"));
  }

  void aFolderNamedWithoutVarsCtlEndsWithoutAsking() {
    m_ws->Write("empty/.keep", "");
    int asked = 0;
    Startup::TProgram program([&] {
      ++asked;
      return QString();
    });
    QCOMPARE(program.Start({"-C", "empty"}), std::optional<int>(Startup::kStartFailed));
    QCOMPARE(asked, 0);
    QCOMPARE(m_ws->Reports().Lines().size(), std::size_t{1});
    QCOMPARE(program.Start({"-C", "missing"}), std::optional<int>(Startup::kStartFailed));
    QCOMPARE(m_ws->Reports().Reports().back().caption, std::string("Velkoran"));
    QVERIFY(m_ws->Setting("software/Velkoran/Startup/Directory").isEmpty());
  }

  void uninstallSwitchCountsOnlyAsFirstArgument() {
    m_ws->WriteStandardVarsCtl();
    m_ws->Write("area.cfg", kAreaFile);
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "0");
    m_ws->SetSetting("software/Velkoran/Options/SortLinkList", "0");
    Startup::TProgram program;
    std::ostringstream out;
    QCOMPARE(Startup::AnswerOnTerminal({"x", "-u"}, out), std::nullopt);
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
