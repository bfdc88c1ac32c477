#pragma once
// A scratch workspace with an area file, the settings pointing at it, and a
// recorder for the reports.

#include <gtest/gtest.h>

#include <string>

#include "core/SelfVar.h"
#include "support/TestSupport.h"

class ModelFixture : public ::testing::Test {
 protected:
  // Writes the area file (LF line ends unless the text has its own) and points AreaFile at it.
  void WriteAreaFile(const std::string& bytes) {
    SelfVar::AreaFile = m_scratch.Write("squish.cfg", bytes);
  }
  std::string AreaFileBytes() const { return m_scratch.Read("squish.cfg"); }
  void SetUp() override { SelfVar::SysAddress = "9:999/1"; }

  TestSupport::Scratch m_scratch;
  TestSupport::ReportRecorder m_reports;
};
