#pragma once
// The one exception type for input/output failures: what was attempted, on
// which path, and the system's reason.

#include <stdexcept>
#include <string>

namespace Basic {

class IoError : public std::runtime_error {
 public:
  IoError(std::string operation, std::string path, std::string reason);

  // Builds the error from an errno value.
  static IoError FromErrno(std::string operation, std::string path, int error);

  const std::string& Operation() const { return m_operation; }
  const std::string& Path() const { return m_path; }
  const std::string& Reason() const { return m_reason; }

 private:
  std::string m_operation;
  std::string m_path;
  std::string m_reason;
};

}  // namespace Basic
