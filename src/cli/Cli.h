#pragma once
// velkoran-cli: the editor's commands for scripts and remote shells.

#include <ostream>
#include <string>
#include <vector>

#include "cli/CliSession.h"

namespace Cli {

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // a report, a selector that matched nothing, an I/O error
inline constexpr int kUsage = 2;

// Runs one command line (without the program name) in this process; a
// question (remove-area --delete-files) is asked only on an interactive
// Terminal, and elsewhere the command needs --yes instead.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const CliSession::Terminal& terminal = {});

}  // namespace Cli
