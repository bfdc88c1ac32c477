#pragma once
// A scratch workspace for the window tests: vars.ctl, an area file and a
// message-base folder in a fresh folder that is the working directory, TEMP
// and the user's configuration directory pointing into it, and every report
// recorded instead of shown.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace UiFixture {

class TWorkspace {
 public:
  TWorkspace();
  ~TWorkspace();

  const std::string& Dir() const { return m_scratch.Dir(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return m_scratch.Write(name, bytes);
  }
  TestSupport::ReportRecorder& Reports() { return m_reports; }

  // The area file's bytes now.
  std::string AreaFile() const { return m_scratch.Read("area.cfg"); }

  // A copy of the workspace as it is now (vars.ctl, area.cfg, msgbase), for
  // the command-line tool to run the same command on.
  void TwinForCli() const;
  struct TCliResult {
    int status = -1;
    std::string err;
    std::string area;                // the twin's area file afterwards
    std::vector<std::string> bases;  // the twin's message-base folder afterwards
  };
  // Runs velkoran-cli with Args in the twin.
  TCliResult RunCliInTwin(const std::vector<std::string>& args) const;
  // The names in the message-base folder, sorted.
  std::vector<std::string> Bases() const;

  // A vars.ctl naming area.cfg, the folder msgbase and the system address.
  void WriteStandardVarsCtl() const;
  // The settings file of the store; a value written there as text.
  QString SettingsFile() const;
  void SetSetting(const QString& key, const QString& value) const;
  QString Setting(const QString& key) const;

 private:
  TestSupport::Scratch m_scratch;
  TestSupport::EnvironmentVariable m_temp;
  TestSupport::EnvironmentVariable m_tmpDir;
  TestSupport::EnvironmentVariable m_config;
  TestSupport::WorkingDirectory m_cwd;
  TestSupport::ReportRecorder m_reports;
};

// Runs Act on the next modal dialog that opens (not the one active now) once
// it is shown, from the event loop, so a test can answer a dialog that its
// own next call runs with exec. A dialog that never comes fails the test's
// wait; one that Act leaves open is rejected after a few seconds.
void OnNextModal(std::function<void(QWidget&)> act);

// The areas of most window tests (CR LF lines, one tag in CP1251 bytes).
extern const char* const kAreaFile;

}  // namespace UiFixture
