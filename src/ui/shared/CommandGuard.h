#pragma once
// The boundary between the toolkit's event loop and the program's commands:
// every command runs through Run, which turns an escaping exception into the
// general error report (caption "Velkoran", the exception's text) so that no
// exception ever crosses the event loop and the program runs on.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "core/EditLock.h"
#include "core/Reports.h"
#include "core/SelfVar.h"

namespace CommandGuard {

// The general error report, through the program's one report sink; a sink
// that fails must not take the event loop down with it.
inline void ShowGeneralError(std::string_view text) noexcept {
  try {
    Basic::ShowGeneralError(text);
  } catch (...) {
  }
}

// Runs Command; returns false when it ended with an exception (already reported).
template <typename Command>
bool Run(Command&& command) noexcept {
  try {
    std::forward<Command>(command)();
    return true;
  } catch (const std::exception& error) {
    ShowGeneralError(error.what());
  } catch (...) {
    ShowGeneralError("Unknown error");
  }
  return false;
}

// Runs a command that edits the area file: it holds the file's writer lock
// for the whole command (and only for it), so that its edits of several
// areas are one unit to the other writers. A file that is busy, refused or
// changed by another program ends the command with its report.
template <typename Command>
bool RunEdit(Command&& command) noexcept {
  return Run([&] {
    const FileLock::EditLock lock(SelfVar::AreaFile);
    std::forward<Command>(command)();
  });
}

// A handler for a signal of the toolkit that runs Handler through Run,
// whatever the signal's arguments.
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler](auto&&...) { Run(handler); };
}

}  // namespace CommandGuard
