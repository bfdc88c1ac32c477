#pragma once
// The writer lock as every edit takes it: the reports made while it is held
// reach the user only once it is released, so no other writer (cron's among
// them) waits on a person reading a box or on a slow reader of stderr.

#include <string>

#include "core/FileLock.h"
#include "core/Reports.h"

namespace FileLock {

class EditLock {
 public:
  explicit EditLock(const std::string& path) : m_lock(path) {}

 private:
  // Members go in reverse order: the lock is released before the reports
  // held since it was taken are handed on.
  Basic::HeldReports m_reports;
  WriterLock m_lock;
};

}  // namespace FileLock
