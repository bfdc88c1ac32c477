/*
 * Run takes the options before the command word (-C, --raw, --help, --version), looks the word up
 * in the command table and parses the rest against that command's own options. The command's check
 * comes next, and only then RunCommand, which enters the directory, reads the settings, completes
 * the addresses, takes the edit lock if needed and runs the command. Usage errors thrown on the
 * way end as status 2 and other exceptions as status 1. A command that returns normally still
 * fails when the printer has seen a report.
 */
#include "cli/Cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/ReportPrinter.h"
#include "core/BuildVersion.h"
#include "core/EditLock.h"
#include "core/IoError.h"
#include "core/SelfVar.h"
#include "model/EditOrigin.h"

namespace Cli {
namespace {

constexpr std::string_view kProgram = "velkoran-cli";

void PrintUsage(std::ostream& out) {
  out << "usage: " << kProgram << " [-C DIR] COMMAND [ARGS...]\n"
      << "       " << kProgram << " COMMAND --help\n\n"
      << "Edits the EchoArea lines of the Squish area file named in vars.ctl (read\n"
      << "from the working directory) as the Velkoran editor does.\n\n"
      << "  -C DIR     work as if started in DIR\n"
      << "  --raw      print the area file's bytes unchanged (also after COMMAND)\n"
      << "  --help     this text; COMMAND --help tells about one command\n"
      << "  --version  the program's version\n\n"
      << "Commands:\n";
  // The list comes from the command table, so a new entry there shows up here without a change.
  for (const Commands::Command& command : Commands::All()) {
    out << "  " << command.name << ' ' << command.synopsis << '\n';
  }
  out << "\nTAG selects an area (letter case ignored); a TAG with * or ? selects every\n"
      << "matching area. ADDR may be a short form, completed against the system address.\n"
      << "Edits take --dry-run: the unified diff of the area file, nothing changed.\n"
      << "Text of the area file is shown decoded (descriptions CP866, the rest CP1251)\n"
      << "for the locale, control bytes escaped; --raw prints the bytes.\n"
      << "Failures and warnings go to stderr.\n"
      << "Exit status: 0 done, 1 an error was reported, 2 wrong usage.\n";
}

void PrintCommandHelp(std::ostream& out, const Commands::Command& command) {
  // No newline is added after the help: each help text in the table ends with its own.
  out << "usage: " << kProgram << " [-C DIR] " << command.name << ' ' << command.synopsis << "\n\n"
      << command.help;
}

int UsageFailure(std::ostream& err, std::string_view message) {
  err << kProgram << ": " << ReportPrinter::Text(message) << "\nTry '" << kProgram << " --help'.\n";
  return kUsage;
}

// Takes raw as already merged from both places --raw may stand, so "--raw areas --format json" is
// refused just like "areas --raw --format json".
void CheckFormat(const CliArgs::Parsed& args, bool raw) {
  if (!args.Has("--format")) return;
  // The last --format wins: "--format tsv --format json" gives json, and the earlier value is not
  // looked at. back() has an element because Has was true and the table declares --format as a
  // value option.
  const std::string format = args.Values("--format").back();
  if (format != "tsv" && format != "json" && format != "text") {
    throw CliArgs::UsageError("--format " + format + ": take text, tsv or json");
  }
  // JSON is UTF-8 by definition: the bytes of the file cannot go into it unchanged.
  if (format == "json" && raw)
    throw CliArgs::UsageError("--raw and --format json exclude each other");
}

// The command as the user gave it, for the journal: its words, those with a
// blank or a quote quoted.
std::string CommandText(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) {
    if (!text.empty()) text += ' ';
    // An empty argument is quoted as well, or it would vanish from the text: the words log, -n and
    // an empty one become log -n "".
    if (!arg.empty() && arg.find_first_of(" \t\"'\\") == std::string::npos) {
      text += arg;
      continue;
    }
    text += '"';
    for (const char c : arg) {
      // Inside the quotes a quote or backslash gets a backslash before it, so a"b is written
      // "a\"b" and the end of the word stays recognizable.
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  return text;
}

int RunCommand(const Commands::Command& command, const CliArgs::Parsed& args,
               const std::string& directory, bool raw, std::ostream& out, std::ostream& err,
               const CliSession::Terminal& terminal) {
  // Must come before the settings are read, since vars.ctl is looked for in the working directory.
  if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
    throw Basic::IoError::FromErrno("Cannot change to", directory, errno);
  }
  ReportPrinter::Printer printer(err);
  // The settings are global to the process, so a second Run must not start with what the first one
  // left.
  SelfVar::ResetGlobals();
  // A report after which the start goes on (a missing EchoPath) is a warning.
  printer.HoldStartReports();
  const bool startEnded = SelfVar::ReadVarsFromCTL() == SelfVar::StartResult::EndProgram;
  // Called on both outcomes and before the early return, because only now is it known whether the
  // held reports ended the start.
  printer.ReleaseStartReports(startEnded);
  if (startEnded) return kFailed;
  // Short forms are completed against the system's address, known only now.
  Commands::CheckedAddresses(command, args);
  // Taken before the area file is read: the command's edit is made on what
  // no other writer of ours can change until it is written.
  {
    // Declared before the session, so the session is destroyed first and the lock last, also when
    // run throws. It stays empty for commands that do not edit and for --dry-run.
    std::optional<FileLock::EditLock> lock;
    if (command.editsAreaFile && !args.Has("--dry-run")) lock.emplace(SelfVar::AreaFile);
    CliSession::Session session(out, err, printer, raw, terminal);
    command.run(session, args);
  }
  // The command's reports are printed once the lock is released.
  return printer.Reported() ? kFailed : kOk;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const CliSession::Terminal& terminal) {
  std::string directory;
  bool raw = false;
  std::size_t i = 0;
  // Stops at the first word that is no option; everything after it belongs to the command. A lone
  // "-" is too short to be an option and is taken as a command name.
  for (; i < args.size() && args[i].size() > 1 && args[i][0] == '-'; ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      PrintUsage(out);
      return kOk;
    }
    if (args[i] == "--version") {
      out << kProgram << ' ' << BuildVersion::kVersionText << '\n';
      return kOk;
    }
    if (args[i] == "--raw") {
      raw = true;
    } else if (args[i] == "-C" && i + 1 < args.size()) {
      // Takes the next word whatever it looks like. With several -C the last one counts; they do
      // not add up.
      directory = args[++i];
    } else if (args[i].rfind("-C", 0) == 0 && args[i].size() > 2) {
      // The joined form: "-C/tmp" gives "/tmp". A bare "-C" at the end of the line has no third
      // character and falls through to the usage failure.
      directory = args[i].substr(2);
    } else {
      return UsageFailure(err,
                          args[i] == "-C" ? "-C needs a directory" : "unknown option " + args[i]);
    }
  }
  if (i == args.size()) return UsageFailure(err, "name a command");
  const Commands::Command* command = Commands::Find(args[i]);
  if (command == nullptr) return UsageFailure(err, "unknown command " + args[i]);

  try {
    const CliArgs::Parsed parsed = CliArgs::Parse(
        std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()),
        command->options);
    // Answered before check, so "config --help" works without the operands config needs. An
    // unknown option beside it is still refused, as Parse throws first.
    if (parsed.help) {
      PrintCommandHelp(out, *command);
      return kOk;
    }
    raw = raw || parsed.Has("--raw");
    // The text begins at the command word, so "-C DIR undo" is recorded as "undo". It must be set
    // before the command runs.
    Squish::SetEditOrigin(
        {std::string(kProgram),
         CommandText(std::vector<std::string>(args.begin() + static_cast<long>(i), args.end()))});
    CheckFormat(parsed, raw);
    command->check(parsed);
    return RunCommand(*command, parsed, directory, raw, out, err, terminal);
  } catch (const CliArgs::UsageError& error) {
    // UsageError is itself a std::exception, so this handler has to stand first. It also gets the
    // wrong addresses that are found only after the settings were read.
    return UsageFailure(err, std::string(command->name) + ": " + error.what());
  } catch (const std::exception& error) {
    // Command failures, I/O errors and anything else that stopped the command.
    err << "error: " << ReportPrinter::Text(error.what()) << '\n';
    return kFailed;
  }
}

}  // namespace Cli
