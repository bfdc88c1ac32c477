/*
 * Sets up a temporary directory with a generated area file and its vars.ctl, and removes it again
 * on destruction. The generated bytes stay in memory, so Restore can put the file back after an
 * edit without generating it again.
 */
#include "BenchWorkspace.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "AreaFileGenerator.h"

namespace BenchWorkspace {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

Workspace::Workspace(std::size_t areas) {
  std::string pattern = "/tmp/velkoran-bench-XXXXXX";
  // mkdtemp writes the chosen name over the X characters, so it needs the string's own writable
  // buffer.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_dir = pattern;
  std::filesystem::create_directory(m_dir + "/msgbase");
  std::filesystem::create_directory(TempDir());
  AreaFileGenerator::Options options;
  options.areas = areas;
  m_bytes = AreaFileGenerator::Generate(options);
  WriteFile(m_dir + "/vars.ctl", AreaFileGenerator::VarsCtl("squish.cfg"));
  Restore();
}

Workspace::~Workspace() {
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

void Workspace::Restore() const { WriteFile(AreaPath(), m_bytes); }

}  // namespace BenchWorkspace
