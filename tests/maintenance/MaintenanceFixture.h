#pragma once
// Shared set-up of the maintenance tests: a scratch folder whose area file
// is SelfVar::AreaFile, and a listing of what a folder holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace MaintenanceTest {

class AreaFileTest : public ::testing::Test {
 protected:
  // Writes the area file "squish.cfg" and makes it the program's area file.
  void WriteAreaFile(const std::string& bytes);
  std::string AreaFileBytes() const { return m_scratch.Read("squish.cfg"); }

  TestSupport::Scratch m_scratch;
  TestSupport::ReportRecorder m_reports;
};

// Names the cases of a table after their `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
    return caseInfo.param.name;
  }
};

// Names in Dir, sorted; empty when Dir is missing.
std::vector<std::string> Entries(const std::string& dir);

}  // namespace MaintenanceTest
