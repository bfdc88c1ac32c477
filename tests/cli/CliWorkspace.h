#pragma once
// A fresh workspace for the command-line tests: vars.ctl, an area file, a
// message-base folder and a temporary folder, in a scratch folder.

#include <string>
#include <vector>

#include "CliRunner.h"
#include "support/TestSupport.h"

namespace CliWorkspace {

// The settings of a workspace: the area file squish.cfg, the message bases in
// msgbase, the system addresses 2:5020/1234 (main) and 2:463/1234.
inline constexpr char kVarsCtl[] =
    "AreaFile squish.cfg\n"
    "EchoPath msgbase\n"
    "Address 2:5020/1234@fidonet\n"
    "Address 2:463/1234.5\n";

class Workspace {
 public:
  explicit Workspace(const std::string& areaFile = {}, const std::string& varsCtl = kVarsCtl);

  const std::string& Dir() const { return m_scratch.Dir(); }
  std::string Path(const std::string& name) const { return m_scratch.Path(name); }
  std::string AreaPath() const { return Path("squish.cfg"); }
  std::string Area() const;
  void SetArea(const std::string& bytes) const;
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

  // Runs velkoran-cli -C <workspace> ARGS with TEMP naming the temporary folder.
  // Through Launcher when given (setpriv, to run it as another user).
  CliRunner::Result Run(const std::vector<std::string>& args,
                        CliRunner::Environment environment = {},
                        const CliRunner::Input& input = std::nullopt,
                        const CliRunner::Launcher& launcher = {}) const;
  // The same, started in the background.
  CliRunner::Running Start(const std::vector<std::string>& args,
                           CliRunner::Environment environment = {},
                           const CliRunner::Input& input = std::nullopt,
                           const CliRunner::Launcher& launcher = {}) const;

 private:
  TestSupport::Scratch m_scratch;
};

// Lines joined with LF, each ending in LF.
std::string Lines(const std::vector<std::string>& lines);

// A copy of the demo workspace in a scratch folder.
void CopyDemo(const Workspace& workspace);

}  // namespace CliWorkspace
