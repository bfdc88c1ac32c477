/*
 * Sets up the scratch folder a window test works in, and lets the test compare its result with the
 * command-line tool's. TwinForCli copies the workspace as it stands, and RunCliInTwin then runs
 * the tool on that copy, so the twin must be taken before the window's command changes the files.
 * OnNextModal stands apart: it is called before the step that opens a dialog and answers from a
 * timer, since exec does not return until the dialog closes.
 */
#include "UiFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "ui/shared/SettingsStore.h"

namespace UiFixture {

// The dot after \xC1 ends the hex escape; a digit or a letter from A to F there would be read into
// it.
const char* const kAreaFile =
    "; test areas\r\n"
    "EchoArea ru.fido      msgbase/rufido  -$ 2:5020/52 1042 -x.2\r\n"
    "EchoArea RU.SYSOP     msgbase/rusysop -$ 2:5020/52 -x1042\r\n"
    "EchoArea ABC.TRANSIT  msgbase/abc     -0 -$ 2:5020/52 .2\r\n"
    "EchoArea zzz.last     msgbase/zzz     -$ 2:463/68\r\n"
    "EchoArea \xC0\xC1.CYR msgbase/cyr     -$ 2:5020/77 1042\r\n"
    "EchoArea mid.area     msgbase/mid     -$ 2:5020/99 2:5020/52\r\n";

// The scratch folder is the first member declared, so its path exists when the members after it
// use it.
TWorkspace::TWorkspace()
    : m_temp("TEMP", (m_scratch.Dir() + "/tmp").c_str()),
      m_tmpDir("TMPDIR", nullptr),
      m_config("XDG_CONFIG_HOME", (m_scratch.Dir() + "/config").c_str()),
      m_cwd(m_scratch.Dir()) {
  std::filesystem::create_directories(m_scratch.Dir() + "/msgbase");
}

// Members go in reverse order: the working directory and the variables are given up before the
// scratch folder they point into.
TWorkspace::~TWorkspace() = default;

namespace {

// The directory iterator promises no order, so the names are sorted to make two folders
// comparable. A missing folder throws.
std::vector<std::string> SortedNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// An earlier twin is removed first, so nothing from a former run remains. Names the workspace
// lacks are skipped.
void TWorkspace::TwinForCli() const {
  const std::filesystem::path twin = Dir() + "/twin";
  std::filesystem::remove_all(twin);
  std::filesystem::create_directories(twin / "tmp");
  for (const char* name : {"vars.ctl", "area.cfg", "msgbase"}) {
    const std::filesystem::path from = Dir() + "/" + name;
    if (std::filesystem::exists(from)) {
      std::filesystem::copy(from, twin / name, std::filesystem::copy_options::recursive);
    }
  }
}

TWorkspace::TCliResult TWorkspace::RunCliInTwin(const std::vector<std::string>& args) const {
  const QString twin = QString::fromStdString(Dir() + "/twin");
  QProcess cli;
  cli.setWorkingDirectory(twin);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TEMP"), twin + QStringLiteral("/tmp"));
  cli.setProcessEnvironment(environment);
  QStringList arguments;
  for (const std::string& arg : args) arguments << QString::fromStdString(arg);
  cli.start(QStringLiteral(VELKORAN_CLI_BINARY), arguments);
  TCliResult result;
  // A tool that does not start, crashes or runs past 30 seconds leaves status at -1 and the other
  // fields empty.
  if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit) return result;
  result.status = cli.exitCode();
  result.err = cli.readAllStandardError().toStdString();
  result.area = m_scratch.Read("twin/area.cfg");
  result.bases = SortedNames(Dir() + "/twin/msgbase");
  return result;
}

std::vector<std::string> TWorkspace::Bases() const { return SortedNames(Dir() + "/msgbase"); }

void TWorkspace::WriteStandardVarsCtl() const {
  Write("vars.ctl",
        "AreaFile area.cfg\r\n"
        "EchoPath msgbase\r\n"
        "Address 2:5020/1234.0@fidonet\r\n");
}

std::unique_ptr<TWorkspace> StandardWorkspace() {
  auto workspace = std::make_unique<TWorkspace>();
  workspace->WriteStandardVarsCtl();
  workspace->Write("area.cfg", kAreaFile);
  return workspace;
}

void OnNextModal(std::function<void(QWidget&)> act) {
  constexpr int kPollMs = 5;
  constexpr qint64 kGiveUpMs = 5000;
  // A QPointer turns null when its dialog is destroyed, so a new dialog at the same address still
  // counts as new.
  QPointer<QWidget> before = QApplication::activeModalWidget();
  auto* poll = new QTimer(qApp);
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, before, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool arrived = modal != nullptr && modal != before && modal->isVisible();
    if (!arrived && clock->elapsed() < kGiveUpMs) return;
    // Stopped before act runs: act and the wait below can spin the event loop, and another tick
    // would then run act again and read the deleted clock.
    poll->stop();
    poll->deleteLater();
    delete clock;
    if (arrived) {
      // A focused window, as the user's dialog has.
      modal->activateWindow();
      // Keys go where the focus is: wait until it has moved into the dialog.
      (void)QTest::qWaitFor(
          [modal] {
            const QWidget* focus = QApplication::focusWidget();
            return modal->isActiveWindow() && focus != nullptr &&
                   (focus == modal || modal->isAncestorOf(focus));
          },
          2000);
      act(*modal);
      // A failed check inside Act must not leave the test waiting on the dialog.
      if (QTest::currentTestFailed() && modal->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      }
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      // Reached after 5 seconds without a new visible dialog; act is not run.
      dialog->reject();  // never hang the test on a dialog nobody answers
    }
  });
  poll->start(kPollMs);
}

QString TWorkspace::SettingsFile() const { return SettingsStore::TSettingsStore().Location(); }

void TWorkspace::SetSetting(const QString& key, const QString& value) const {
  // The temporary QSettings writes its change out when it is destroyed, at the end of this
  // statement.
  QSettings(SettingsFile(), QSettings::IniFormat).setValue(key, value);
}

QString TWorkspace::Setting(const QString& key) const {
  return QSettings(SettingsFile(), QSettings::IniFormat).value(key).toString();
}

}  // namespace UiFixture
