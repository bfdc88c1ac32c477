/*
 * Puts process-wide state into a known condition for the length of a test and undoes that in
 * destructors: the report sink, the working directory and environment variables get their saved
 * values back, while the globals of SelfVar are just reset. A saved value is the one found at
 * construction, so objects of one kind must end in reverse order of creation. The free functions
 * go straight to the file system, to prepare files or check what is there.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/FileLock.h"
#include "core/SelfVar.h"

namespace TestSupport {

ReportRecorder::ReportRecorder() {
  // The sink holds this object's address, so the recorder must stay in place until its destructor
  // puts the previous sink back.
  m_previous = Basic::SetReportSink([this](const Basic::Report& r) { m_reports.push_back(r); });
}

ReportRecorder::~ReportRecorder() { Basic::SetReportSink(m_previous); }

std::vector<std::string> ReportRecorder::Lines() const {
  std::vector<std::string> lines;
  for (const auto& r : m_reports) {
    lines.push_back(r.kind == Basic::ReportKind::Error ? r.message + " [" + r.sender + "]"
                                                       : r.text);
  }
  return lines;
}

Scratch::Scratch() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velkoran-test-XXXXXX").string();
  // mkdtemp replaces the six X in the string itself, so pattern holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_dir = pattern;
  std::filesystem::create_directory(m_dir + "/tmp");
  SelfVar::ResetGlobals();
  SelfVar::TempDir = m_dir + "/tmp";
}

Scratch::~Scratch() {
  SelfVar::ResetGlobals();
  std::error_code ignored;
  // Permissions taken away by a test must not stop the clean-up.
  for (auto it = std::filesystem::recursive_directory_iterator(m_dir, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // chmod follows symbolic links, so a link is skipped to spare its target. A locked subfolder
    // is opened up here, before the increment tries to enter it.
    if (!it->is_symlink()) ::chmod(it->path().c_str(), 0755);
  }
  ::chmod(m_dir.c_str(), 0755);
  std::filesystem::remove_all(m_dir, ignored);
}

std::string Scratch::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = Path(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteBytes(path, bytes);
  return path;
}

std::string Scratch::Read(const std::string& name) const { return ReadBytes(Path(name)); }

WorkingDirectory::WorkingDirectory(const std::string& dir)
    : m_previous(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(m_previous); }

EnvironmentVariable::EnvironmentVariable(std::string name, const char* value)
    : m_name(std::move(name)) {
  if (const char* old = std::getenv(m_name.c_str())) {
    // Tells a variable that was set but empty from one that was not set, which the destructor has
    // to remove again.
    m_had = true;
    m_old = old;
  }
  if (value != nullptr) {
    ::setenv(m_name.c_str(), value, 1);
  } else {
    ::unsetenv(m_name.c_str());
  }
}

EnvironmentVariable::~EnvironmentVariable() {
  if (m_had) {
    ::setenv(m_name.c_str(), m_old.c_str(), 1);
  } else {
    ::unsetenv(m_name.c_str());
  }
}

bool WriterLockFree(const std::string& path) {
  const int fd = ::open(FileLock::LockFileName(path).c_str(), O_RDONLY | O_CLOEXEC);
  // A lock file that cannot be opened, such as one not made yet, counts as a free lock.
  if (fd < 0) return true;
  // LOCK_NB makes a held lock fail at once instead of waiting; a lock gained here goes with the
  // close.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << bytes;
}

std::string DescribeOwnerAndMode(const std::string& path) {
  struct stat st {};
  // lstat describes a symbolic link itself, whereas ModificationTimeNs uses stat and follows it.
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return "user " + std::to_string(st.st_uid) + ", group " + std::to_string(st.st_gid) + ", mode " +
         mode;
}

long long ModificationTimeNs(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool RunningAsRoot() { return ::geteuid() == 0; }

bool PermissionsIgnored() {
  // Worked out once per process by trying, since the user id alone does not show whether
  // permission bits bind: a file of mode 0 that still opens proves they are ignored.
  static const bool ignored = [] {
    // Some tests point TMPDIR at a folder that does not exist.
    std::error_code error;
    std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) dir = "/tmp";
    std::string path = (dir / "velkoran-perm-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return RunningAsRoot();
    ::close(fd);
    ::chmod(path.c_str(), 0);
    const int probe = ::open(path.c_str(), O_RDONLY);
    if (probe >= 0) ::close(probe);
    ::unlink(path.c_str());
    return probe >= 0;
  }();
  return ignored;
}

}  // namespace TestSupport
