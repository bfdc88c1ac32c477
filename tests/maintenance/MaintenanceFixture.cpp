/*
 * Writes the area file the tests work on and lists folders in a fixed order.
 */
#include "MaintenanceFixture.h"

#include <algorithm>
#include <filesystem>

#include "core/SelfVar.h"

namespace MaintenanceTest {

void AreaFileTest::WriteAreaFile(const std::string& bytes) {
  SelfVar::AreaFile = m_scratch.Write("squish.cfg", bytes);
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ignored;
  // With an error code, a folder that can't be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, and callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace MaintenanceTest
