#pragma once
// Shared helpers of the tests: a report recorder, a scratch folder, and
// byte-exact file access.

#include <string>
#include <vector>

#include "core/Reports.h"

namespace TestSupport {

// Records every report while alive; the previous sink comes back afterwards.
class ReportRecorder {
 public:
  ReportRecorder();
  ~ReportRecorder();
  ReportRecorder(const ReportRecorder&) = delete;
  ReportRecorder& operator=(const ReportRecorder&) = delete;

  const std::vector<Basic::Report>& Reports() const { return m_reports; }
  // "message [sender]" per error, the text per notice: easy to compare in tables.
  std::vector<std::string> Lines() const;
  void Clear() { m_reports.clear(); }

 private:
  std::vector<Basic::Report> m_reports;
  Basic::ReportSink m_previous;
};

// A fresh folder under the system's temporary directory, removed at the end.
// While alive, the globals of SelfVar start from scratch with TempDir set to
// its "tmp" subfolder.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& Dir() const { return m_dir; }
  std::string Path(const std::string& name) const { return m_dir + "/" + name; }
  // Writes Bytes to Name (folders created) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string m_dir;
};

// Runs in Dir while alive, then back.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& dir);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::string m_previous;
};

// Sets (or, with nullptr, removes) an environment variable while alive.
class EnvironmentVariable {
 public:
  EnvironmentVariable(std::string name, const char* value);
  ~EnvironmentVariable();
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  std::string m_name;
  bool m_had = false;
  std::string m_old;
};

// Whether another program could take the writer lock of Path at this moment
// (a lock of this process counts too: it is tried on a descriptor of its own).
bool WriterLockFree(const std::string& path);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Seconds and nanoseconds of the last modification, to show a file was left alone.
long long ModificationTimeNs(const std::string& path);
// "user U, group G, mode 0664" of the entry at Path itself, or "missing".
std::string DescribeOwnerAndMode(const std::string& path);
// Whether the tests run as root (who may give files away).
bool RunningAsRoot();
// Whether this process reads and writes whatever the permission bits say
// (root with its file-access capabilities); tests of refused access skip then.
bool PermissionsIgnored();

}  // namespace TestSupport
