/*
 * Keeps the parts of a failure beside their joined text; the base class is built first, before the
 * members move the strings away.
 */
#include "IoError.h"

#include <cstring>
#include <utility>

namespace Basic {

IoError::IoError(std::string operation, std::string path, std::string reason)
    : std::runtime_error(operation + " " + path + ": " + reason),
      m_operation(std::move(operation)),
      m_path(std::move(path)),
      m_reason(std::move(reason)) {}

IoError IoError::FromErrno(std::string operation, std::string path, int error) {
  return IoError(std::move(operation), std::move(path), std::strerror(error));
}

}  // namespace Basic
