// The program entry: the command line, the uninstall switch, and every
// start-up failure of the settings with its exact box, exit code 0 and no window.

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
#include "WindowDriver.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "ui/areawindow/fmEditAreasUnit.h"

namespace {

// Builds the whole text of the box, for a comparison that is exact down to the mixed line ends.
// ErrorText("Can't open Vars.CTL") gives "Error: Can't open Vars.CTL", then \r\n\n, the Sender
// line, \r\n and the closing line. The sender is fixed, so this fits only reports raised by
// ReadVarsFromCTL.
std::string ErrorText(const std::string& message) {
  return "Error: " + message +
         "\r\n\nSender: Unit Squish, proc ReadVarsFromCTL\r\nSorry for possible inconvenience";
}

// Looks at visibility, not existence: a top-level widget that was created but stays hidden does
// not count as a window here.
bool AnyWindowVisible() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) return true;
  }
  return false;
}

// Holds exactly one area, which is why the tests that open the window expect a count of 1 in the
// area list.
const char* const kAreaFile = "EchoArea RU.FIDO msgbase/rufido -$ 2:5020/52\r\n";

// An empty path is the chooser's way of saying Cancel. With it a start that finds no vars.ctl ends
// instead of asking again.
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

// Runs the real binary in its own process, with the caller's environment minus the display
// variables. Arguments go as a list and no shell is involved, so they need no quoting.
TProcessResult RunEditor(const QStringList& arguments, const QString& configHome) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too: if the test run itself sets it to "offscreen", the child would
  // inherit that and could create its GUI without a display, hiding the very dependency the tests
  // look for.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  // Points the child at the workspace's settings, so it neither reads nor removes those of the
  // user running the tests.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(VELKORAN_EDITOR_BINARY), arguments);
  // Blocks for at most 30 seconds. QProcess buffers both output channels during the wait, so a
  // child that prints a lot does not stall on a full pipe before they are read below.
  process.waitForFinished(30000);
  // The exit code means something only after a normal exit. A crash becomes -1, which no test can
  // take for the expected 0 or 2.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

// Covers start-up at three levels: TProgram::Start in this process, AnswerOnTerminal with string
// streams, and the built binary through RunEditor. Each test gets its own workspace, which
// supplies the current folder, the settings file and the list of reported boxes. Programs are
// locals of the test, so they are destroyed before cleanup() drops the workspace they use.
class StartupTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;

  // Starts the program, which must end with a failing exit code before any
  // window shows, having shown exactly one box (the folder chooser, if
  // offered, cancelled); returns that box.
  Basic::Report StartEndsWithOneReport() {
    // The chooser matters only for the row without vars.ctl.
    Startup::TProgram program(CancelledChooser());
    // QCOMPARE and QVERIFY leave the enclosing function with a bare return, which does not compile
    // in one that returns a Report. The void lambda takes that return, so after a failed check the
    // code below still runs.
    [&] {
      // Start returns an exit code when the program must end and nullopt when it may go on to show
      // its window.
      QCOMPARE(program.Start({}), std::optional<int>(Startup::kStartFailed));
      QVERIFY(program.EditAreas() == nullptr);
      QVERIFY(!AnyWindowVisible());
      QCOMPARE(m_ws->Reports().Reports().size(), std::size_t{1});
    }();
    // A failed check above can leave the list empty, and front() on an empty vector is undefined.
    // The empty Report then just makes the caller's comparisons fail as well.
    return m_ws->Reports().Reports().empty() ? Basic::Report{} : m_ws->Reports().Reports().front();
  }

 private slots:
  // Qt Test calls this before every test and every data row. The workspace starts without
  // vars.ctl, so each test writes just the files its case needs.
  void init() { m_ws = std::make_unique<UiFixture::TWorkspace>(); }
  void cleanup() { m_ws.reset(); }

  // Each row has one thing wrong and the rest in order, because exactly one box is expected. The
  // messages are compared literally, so their spelling must match the program's, oddities
  // included.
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
    // Written for every row, so the rows naming area.cfg cannot fail on the area file instead of
    // on what they test.
    m_ws->Write("area.cfg", kAreaFile);
    // Skipping the write makes the first row test a missing file rather than an empty one.
    if (!varsCtl.isEmpty()) m_ws->Write("vars.ctl", varsCtl.toStdString());

    const Basic::Report report = StartEndsWithOneReport();
    QCOMPARE(report.caption, std::string("Velkoran Error"));
    QCOMPARE(report.text, ErrorText(message.toStdString()));
  }

  void anUnreadableVarsCtlEndsTheProgram() {
    m_ws->Write("area.cfg", kAreaFile);
    const std::string varsCtl =
        m_ws->Write("vars.ctl", "AreaFile area.cfg\r\nAddress 2:5020/1\r\n");
    // An empty permission set takes away reading for everyone, the owner included.
    QFile::setPermissions(QString::fromStdString(varsCtl), QFileDevice::Permissions());
    QFile probe(QString::fromStdString(varsCtl));
    // Root can open the file whatever its mode bits say; the failure cannot be provoked then, so
    // the test is skipped.
    if (probe.open(QIODevice::ReadOnly)) QSKIP("permission bits do not stop this user");

    const Basic::Report report = StartEndsWithOneReport();
    // This failure carries the plain caption, not "Velkoran Error" as the settings failures do,
    // and its text is checked only for the file name and the system's reason.
    QCOMPARE(report.caption, std::string("Velkoran"));
    QVERIFY2(report.text.find("vars.ctl") != std::string::npos, report.text.c_str());
    QVERIFY(report.text.find("Permission denied") != std::string::npos);
  }

  void startsWithNeitherTempNorTmpdir() {
    m_ws->WriteStandardVarsCtl();
    m_ws->Write("area.cfg", kAreaFile);
    // Both guards are declared before the program, so they outlive it and the variables stay unset
    // for its whole life.
    const TestSupport::EnvironmentVariable noTemp("TEMP", nullptr);
    const TestSupport::EnvironmentVariable noTmpdir("TMPDIR", nullptr);
    Startup::TProgram program;
    QCOMPARE(program.Start({}), std::nullopt);
    QVERIFY(m_ws->Reports().Reports().empty());
    // With neither variable to go by, the temporary folder falls back to /tmp.
    QCOMPARE(SelfVar::TempDir, std::string("/tmp"));
  }

  void missingEchoPathOnlyDisablesAddingMessageBases() {
    m_ws->Write("area.cfg", kAreaFile);
    m_ws->Write("vars.ctl", "AreaFile area.cfg\r\nEchoPath nodir\r\nAddress 2:5020/1234\r\n");
    Startup::TProgram program;
    // Unlike a missing AreaFile or LinksFile, a missing EchoPath folder is reported but does not
    // stop the start: the result is nullopt although there is one box.
    QCOMPARE(program.Start({}), std::nullopt);
    program.ShowMainWindow();
    const auto& reports = m_ws->Reports().Reports();
    QCOMPARE(reports.size(), std::size_t{1});
    QCOMPARE(reports[0].text,
             ErrorText("Directory nodir does not exists!\r\nCheck directory name in Vars.ctl"));
    QVERIFY(program.EditAreas()->isVisible());
    const auto& c = program.EditAreas()->Controls();
    // The tool button and the menu item must both be off, or one of them would still lead to the
    // command.
    QVERIFY(!c.ToolButton1->isEnabled());
    QVERIFY(!c.Menu.AddSQDfiletobase1->isEnabled());
    QCOMPARE(WindowDriver::Count(*c.Echos), 1);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velkoran"));
  }

  void uninstallRemovesTheSettings_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("otherSettings");
    QTest::newRow("-u") << QStringList{"-u"} << false;
    QTest::newRow("-U") << QStringList{"-U"} << false;
    QTest::newRow("-uninstall") << QStringList{"-uninstall"} << false;
    QTest::newRow("--uninstall") << QStringList{"--uninstall"} << false;
    // The only row with a key outside software/Velkoran; it shows that the uninstall removes its
    // own branch and not the whole file.
    QTest::newRow("other settings stay") << QStringList{"-u"} << true;
  }

  void uninstallRemovesTheSettings() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, otherSettings);
    // Three different groups, so that removing only one of them would leave keys behind and fail
    // the check at the end.
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "1");
    m_ws->SetSetting("software/Velkoran/Colors/Area", "0");
    m_ws->SetSetting("software/Velkoran/Startup/Directory", "/fido");
    if (otherSettings) m_ws->SetSetting("software/Other/Key", "x");

    std::ostringstream out;
    std::ostringstream err;
    // A value means the command line has been answered and the process should end with that code.
    QCOMPARE(Startup::AnswerOnTerminal(arguments, out, err), std::optional<int>(0));
    QCOMPARE(err.str(), std::string());
    QVERIFY(!AnyWindowVisible());
    QVERIFY(m_ws->Reports().Reports().empty());
    QCOMPARE(out.str(), "Removed software/Velkoran from " + m_ws->SettingsFile().toStdString() +
                            "\nUninstall complete\n");
    // The file itself goes once no keys are left, and stays while another program's key is in it.
    QCOMPARE(QFile::exists(m_ws->SettingsFile()), otherSettings);
    // Reading through QSettings works in both cases: a file that does not exist simply has no
    // keys.
    QSettings settings(m_ws->SettingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.allKeys(), otherSettings ? QStringList{"software/Other/Key"} : QStringList{});
  }

  void uninstallSaysSoAlsoWithoutSettings() {
    std::ostringstream out;
    std::ostringstream err;
    QCOMPARE(Startup::AnswerOnTerminal({"-u"}, out, err), std::optional<int>(0));
    QCOMPARE(out.str(),
             "No settings in " + m_ws->SettingsFile().toStdString() + "\nUninstall complete\n");
    // Looking for settings must not create the file as a side effect.
    QVERIFY(!QFile::exists(m_ws->SettingsFile()));
  }

  // The binary itself, with no display to be had: nothing here may need one.
  void theTerminalAnswersNeedNoDisplay() {
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "1");
    // Must be the folder in which the workspace keeps its settings file; otherwise the child would
    // look elsewhere and the file checks below would prove nothing.
    const QString configHome = QString::fromStdString(m_ws->Dir() + "/config");
    const TProcessResult uninstall = RunEditor({"-u"}, configHome);
    QCOMPARE(uninstall.status, 0);
    QVERIFY2(uninstall.out.endsWith("Uninstall complete\n"), qPrintable(uninstall.out));
    QVERIFY(!QFile::exists(m_ws->SettingsFile()));

    const TProcessResult help = RunEditor({"--help"}, configHome);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith("usage: velkoran [-C DIR]\n"), qPrintable(help.out));
    QCOMPARE(help.err, QString());
    const TProcessResult version = RunEditor({"--version"}, configHome);
    QCOMPARE(version.status, 0);
    QVERIFY2(version.out.startsWith("velkoran "), qPrintable(version.out));
    // The uninstall above removed the file, so this shows that --help and --version do not write a
    // new one.
    QVERIFY(!QFile::exists(m_ws->SettingsFile()));
  }

  void directoryArgumentForms() {
    using Startup::DirectoryArgument;
    QCOMPARE(DirectoryArgument({"-C", "/fido"}), std::optional<QString>("/fido"));
    QCOMPARE(DirectoryArgument({"-C/fido"}), std::optional<QString>("/fido"));
    QCOMPARE(DirectoryArgument({"--directory", "/fido"}), std::optional<QString>("/fido"));
    QCOMPARE(DirectoryArgument({"--directory=/fido"}), std::optional<QString>("/fido"));
    // Here a -C without a value merely yields no folder; refusing it with "-C needs a folder" is
    // left to the command line check.
    QCOMPARE(DirectoryArgument({"-C"}), std::nullopt);
    QCOMPARE(DirectoryArgument({}), std::nullopt);
  }

  // -C starts in the folder named and remembers it; a later start from a
  // folder without vars.ctl (the home folder of a desktop entry) goes there.
  void aNamedFolderIsRememberedForTheNextStart() {
    m_ws->Write("fido/vars.ctl", "AreaFile area.cfg\r\nAddress 2:5020/1234\r\n");
    m_ws->Write("fido/area.cfg", kAreaFile);
    // The file is there only to make the folder exist; what counts is that home has no vars.ctl.
    m_ws->Write("home/.keep", "");
    const QString fido = QString::fromStdString(m_ws->Dir() + "/fido");
    {
      // The block ends the first program before the second starts, so the folder can reach the
      // second one only through the settings.
      Startup::TProgram program(CancelledChooser());
      QCOMPARE(program.Start({"-C", "fido"}), std::nullopt);
      QCOMPARE(CurrentFolder(), fido);
      // Given as the relative "fido" but stored as an absolute path. A relative one would be
      // looked up under home at the next start and not be found.
      QCOMPARE(m_ws->Setting("software/Velkoran/Startup/Directory"), fido);
    }
    QVERIFY(QDir::setCurrent(QString::fromStdString(m_ws->Dir() + "/home")));
    Startup::TProgram program(CancelledChooser());
    QCOMPARE(program.Start({}), std::nullopt);
    QCOMPARE(CurrentFolder(), fido);
    program.ShowMainWindow();
    QCOMPARE(WindowDriver::Count(*program.EditAreas()->Controls().Echos), 1);
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // Without vars.ctl here or in the remembered folder: the report, then the
  // folder chooser, asked again until a folder with vars.ctl or Cancel.
  void withoutVarsCtlTheFolderIsAskedFor() {
    m_ws->Write("fido/vars.ctl", "AreaFile area.cfg\r\nAddress 2:5020/1234\r\n");
    m_ws->Write("fido/area.cfg", kAreaFile);
    m_ws->Write("empty/.keep", "");
    // A remembered folder that no longer exists must lead to the question, not to a failed start.
    m_ws->SetSetting("software/Velkoran/Startup/Directory",
                     QString::fromStdString(m_ws->Dir() + "/gone"));
    QStringList answers{QString::fromStdString(m_ws->Dir() + "/empty"),
                        QString::fromStdString(m_ws->Dir() + "/fido")};
    int asked = 0;
    // The first call answers "empty", the second "fido"; any further call would answer Cancel, so
    // a program that asks too often ends rather than loops. The check on asked then shows the
    // count.
    Startup::TProgram program(
        [&] { return asked < answers.size() ? answers[asked++] : QString(); });
    QCOMPARE(program.Start({}), std::nullopt);
    QCOMPARE(asked, 2);
    // One report for the start folder and one for "empty"; "fido" has a vars.ctl and adds none.
    QCOMPARE(m_ws->Reports().Lines(),
             (std::vector<std::string>{"Can't open Vars.CTL [Unit Squish, proc ReadVarsFromCTL]",
                                       "Can't open Vars.CTL [Unit Squish, proc ReadVarsFromCTL]"}));
    // The folder that worked replaces the stale one in the settings.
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
    // A folder given with -C is a definite choice, so its failure is reported once and the chooser
    // stays out of it.
    QCOMPARE(program.Start({"-C", "empty"}), std::optional<int>(Startup::kStartFailed));
    QCOMPARE(asked, 0);
    QCOMPARE(m_ws->Reports().Lines().size(), std::size_t{1});
    QCOMPARE(program.Start({"-C", "missing"}), std::optional<int>(Startup::kStartFailed));
    // The report of the first start is still in the list, hence back(). A folder that does not
    // exist gets the plain caption, as an unreadable vars.ctl does.
    QCOMPARE(m_ws->Reports().Reports().back().caption, std::string("Velkoran"));
    // Neither failed folder may be remembered, or the next plain start would go there.
    QVERIFY(m_ws->Setting("software/Velkoran/Startup/Directory").isEmpty());
  }

  // A command line the editor does not know ends it before anything is done:
  // the message and the usage on stderr, exit code 2, the settings kept.
  void wrongCommandLinesAreRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "unknown option --bogus";
    // This and the next two rows begin like an uninstall switch; matching by prefix would delete
    // the user's settings.
    QTest::newRow("-update") << QStringList{"-update"} << "unknown option -update";
    QTest::newRow("-unknown") << QStringList{"-unknown"} << "unknown option -unknown";
    QTest::newRow("-Ux") << QStringList{"-Ux"} << "unknown option -Ux";
    QTest::newRow("stray argument") << QStringList{"x"} << "unexpected argument x";
    // The first wrong argument is the one reported, and a later -u does not turn the line into an
    // uninstall.
    QTest::newRow("-u after an argument") << QStringList{"x", "-u"} << "unexpected argument x";
    QTest::newRow("-u with more") << QStringList{"-u", "whatever"} << "-u takes no other arguments";
    QTest::newRow("-uninstall with -C")
        << QStringList{"-C", "/fido", "-uninstall"} << "-uninstall takes no other arguments";
    QTest::newRow("-C without folder") << QStringList{"-C"} << "-C needs a folder";
    QTest::newRow("screenshot option alone")
        << QStringList{"--select", "RU.FIDO"} << "--select needs --screenshot";
    QTest::newRow("Qt option without value") << QStringList{"-style"} << "-style needs a value";
  }

  void wrongCommandLinesAreRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Put there so that an uninstall run by mistake would show in the last check.
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "0");
    std::ostringstream out;
    std::ostringstream err;
    QCOMPARE(Startup::AnswerOnTerminal(arguments, out, err),
             std::optional<int>(CommandLine::kUsageError));
    QCOMPARE(out.str(), std::string());
    // The expected usage comes from PrintUsage itself, so rewording the help does not break this
    // test; only the message and the blank line after it are fixed here.
    std::ostringstream usage;
    CommandLine::PrintUsage(usage);
    QCOMPARE(err.str(), "velkoran: " + message.toStdString() + "\n\n" + usage.str());
    QCOMPARE(m_ws->Setting("software/Velkoran/Options/UseFilter"), QStringLiteral("0"));
  }

  // Every option --help names is taken (Qt's own and the screenshot mode's too).
  void everyOptionOfTheUsageIsTaken() {
    std::ostringstream usage;
    CommandLine::PrintUsage(usage);
    const QString help = QString::fromStdString(usage.str());
    // A new option belongs in this table as well; the loop below checks only what is listed here,
    // first that Parse accepts the line, then that the help names each option in it.
    const QStringList commandLines[] = {
        {"-C", "/fido"},
        {"-C/fido"},
        {"--directory", "/fido"},
        {"--directory=/fido"},
        {"-h"},
        {"--help"},
        {"--version"},
        {"-u"},
        {"-U"},
        {"-uninstall"},
        {"--uninstall"},
        {"--screenshot", "f.png", "--select", "A,B", "--filter", "--sort", "--size", "400x300",
         "--menu", "File1", "--links", "--link", "52", "--dialog", "fmAddLinks", "--type", "x"},
        {"--screenshot", "f.png", "--select-all", "--find", "ru"},
        {"-platform",
         "offscreen",
         "-platformpluginpath",
         "p",
         "-platformtheme",
         "t",
         "-plugin",
         "p",
         "-qwindowgeometry",
         "1x1",
         "-qwindowicon",
         "i",
         "-qwindowtitle",
         "t",
         "-session",
         "s",
         "-display",
         ":0",
         "-geometry",
         "1x1",
         "-style",
         "fusion",
         "-stylesheet",
         "s.qss",
         "-qmljsdebugger",
         "port:1",
         "-reverse",
         "-widgetcount",
         "-nograb",
         "-dograb",
         "-sync"},
        {"--style=fusion", "--platform", "offscreen"},
    };
    for (const QStringList& arguments : commandLines) {
      QVERIFY2(CommandLine::Parse(arguments).error.isEmpty(), qPrintable(arguments.join(' ')));
      for (const QString& argument : arguments) {
        if (!argument.startsWith('-')) continue;  // a value
        // Cuts off a value joined with "=": "--directory=/fido" becomes "--directory", and an
        // argument without "=" stays whole. "-C/fido" has no separator, so the next line shortens
        // it to "-C".
        QString name = argument.section('=', 0, 0);
        if (name.startsWith("-C")) name = QStringLiteral("-C");
        // Qt's options are taken with two dashes too.
        if (!help.contains(name) && name.startsWith("--")) name = name.mid(1);
        // For "--style=fusion" the name is "--style" at first; if the help lacks that form, one
        // dash is dropped and "-style" is looked up.
        QVERIFY2(help.contains(name), qPrintable(name));
      }
    }
    QCOMPARE(CommandLine::Parse({"-C", "/fido"}).directory, std::optional<QString>("/fido"));
  }

  // The binary: a wrong option is refused without a display, and -update is
  // no uninstall switch.
  void theBinaryRefusesWrongOptions() {
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "1");
    const QString configHome = QString::fromStdString(m_ws->Dir() + "/config");
    const TProcessResult bogus = RunEditor({"--bogus"}, configHome);
    // Written as a number because this is what a shell sees; in this process the same refusal is
    // compared with kUsageError.
    QCOMPARE(bogus.status, 2);
    QCOMPARE(bogus.out, QString());
    QVERIFY2(bogus.err.startsWith("velkoran: unknown option --bogus\n\nusage: velkoran"),
             qPrintable(bogus.err));
    const TProcessResult update = RunEditor({"-update"}, configHome);
    QCOMPARE(update.status, 2);
    // Had -update been taken for -u, the file would be gone, since it holds nothing but the
    // editor's own key.
    QVERIFY(QFile::exists(m_ws->SettingsFile()));
    QCOMPARE(m_ws->Setting("software/Velkoran/Options/UseFilter"), QStringLiteral("1"));
  }

  void uninstallSwitchIsExact() {
    for (const char* exact : {"-u", "-U", "-uninstall", "--uninstall"}) {
      QVERIFY2(CommandLine::IsUninstallSwitch(exact), exact);
    }
    // Case counts: -U is a switch of its own, yet -Uninstall and --UNINSTALL are not.
    for (const char* other : {"u", "", "-Ux", "-update", "-unknown", "--UNINSTALL", "-Uninstall"}) {
      QVERIFY2(!CommandLine::IsUninstallSwitch(other), other);
    }
  }
};

// Supplies main() with a QApplication, which the widget tests need. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
