/*
 * Builds the scratch folder a command-line test works in and starts the tool on it. The
 * constructor writes the settings and the area file before any run. Run is Start followed by Wait,
 * so both treat arguments and environment alike, and a test can read or change files while a
 * started run goes on.
 */
#include "CliWorkspace.h"

#include <filesystem>
#include <utility>

namespace CliWorkspace {

Workspace::Workspace(const std::string& areaFile, const std::string& varsCtl) {
  m_scratch.Write("vars.ctl", varsCtl);
  m_scratch.Write("squish.cfg", areaFile);
  std::filesystem::create_directories(m_scratch.Path("msgbase"));
}

std::string Workspace::Area() const { return m_scratch.Read("squish.cfg"); }

void Workspace::SetArea(const std::string& bytes) const { m_scratch.Write("squish.cfg", bytes); }

void Workspace::Write(const std::string& name, const std::string& bytes) const {
  m_scratch.Write(name, bytes);
}

std::string Workspace::Read(const std::string& name) const { return m_scratch.Read(name); }

CliRunner::Result Workspace::Run(const std::vector<std::string>& args,
                                 CliRunner::Environment environment, const CliRunner::Input& input,
                                 const CliRunner::Launcher& launcher) const {
  return Start(args, std::move(environment), input, launcher).Wait();
}

CliRunner::Running Workspace::Start(const std::vector<std::string>& args,
                                    CliRunner::Environment environment,
                                    const CliRunner::Input& input,
                                    const CliRunner::Launcher& launcher) const {
  std::vector<std::string> all{"-C", Dir()};
  all.insert(all.end(), args.begin(), args.end());
  // A TEMP set by the caller wins. The map was taken by value, so the caller's own is not changed.
  if (environment.count("TEMP") == 0) environment["TEMP"] = Path("tmp");
  return CliRunner::Start(all, environment, input, launcher);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

void CopyDemo(const Workspace& workspace) {
  // Overwriting is needed because the constructor has already written vars.ctl and squish.cfg; a
  // demo file of the same name would otherwise make the copy throw.
  std::filesystem::copy(
      VELKORAN_DEMO_DIR, workspace.Dir(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace CliWorkspace
