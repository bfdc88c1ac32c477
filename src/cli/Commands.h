#pragma once
// The commands of velkoran-cli: their names, usage texts, options, and the
// routines that check their arguments and run them.

#include <array>
#include <string_view>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CliSession.h"

namespace Commands {

struct Command {
  std::string_view name;
  std::string_view synopsis;  // what follows the command name in the usage line
  std::string_view help;      // what the command does, and its options
  std::vector<CliArgs::OptionDef> options;
  // Checks the arguments before anything is read; throws CliArgs::UsageError.
  void (*check)(const CliArgs::Parsed&);
  void (*run)(CliSession::Session&, const CliArgs::Parsed&);
  // Writes the area file (unless --dry-run): runs under its writer lock. A
  // command that asks a question first takes the lock itself.
  bool editsAreaFile = false;
  // The arguments that name links, checked as addresses once the system's
  // address is known and before the area file is read: the operands from
  // this one on (none when it is past the last), and these options' values.
  std::size_t firstAddressOperand = kNoAddressOperand;
  std::vector<std::string_view> addressOptions = {};

  static constexpr std::size_t kNoAddressOperand = static_cast<std::size_t>(-1);
};

// The link addresses the arguments name, completed against the system's
// address; throws CliArgs::UsageError ("Wrong address ...") for the first
// that is no FidoNet address.
std::vector<std::string> CheckedAddresses(const Command& command, const CliArgs::Parsed& args);

const std::vector<Command>& All();
const Command* Find(std::string_view name);

// Read-only commands.
void CheckAreas(const CliArgs::Parsed&);
void RunAreas(CliSession::Session&, const CliArgs::Parsed&);
void RunTransit(CliSession::Session&, const CliArgs::Parsed&);
void RunLinks(CliSession::Session&, const CliArgs::Parsed&);
void RunKnownLinks(CliSession::Session&, const CliArgs::Parsed&);
void CheckLinkAreas(const CliArgs::Parsed&);
void RunLinkAreas(CliSession::Session&, const CliArgs::Parsed&);
void RunUnusedBases(CliSession::Session&, const CliArgs::Parsed&);
void RunShow(CliSession::Session&, const CliArgs::Parsed&);

// Link edits and the area configuration.
void CheckAddLink(const CliArgs::Parsed&);
void RunAddLink(CliSession::Session&, const CliArgs::Parsed&);
void CheckRemoveLink(const CliArgs::Parsed&);
void RunRemoveLink(CliSession::Session&, const CliArgs::Parsed&);
void CheckSetState(const CliArgs::Parsed&);
void RunSetState(CliSession::Session&, const CliArgs::Parsed&);
void CheckConfig(const CliArgs::Parsed&);
void RunConfig(CliSession::Session&, const CliArgs::Parsed&);

// Adding and removing areas, and the rebuild.
void CheckAddBase(const CliArgs::Parsed&);
void RunAddBase(CliSession::Session&, const CliArgs::Parsed&);
void RunRemoveArea(CliSession::Session&, const CliArgs::Parsed&);
void CheckRebuild(const CliArgs::Parsed&);
void RunRebuild(CliSession::Session&, const CliArgs::Parsed&);

// The area robot.
void CheckAreaFix(const CliArgs::Parsed&);
void RunAreaFix(CliSession::Session&, const CliArgs::Parsed&);

// The edit journal.
void CheckLog(const CliArgs::Parsed&);
void RunLog(CliSession::Session&, const CliArgs::Parsed&);
void CheckStep(const CliArgs::Parsed&);
void RunUndo(CliSession::Session&, const CliArgs::Parsed&);
void RunRedo(CliSession::Session&, const CliArgs::Parsed&);

// Shared checks.
void CheckNoOperands(const CliArgs::Parsed&);
void CheckSelectors(const CliArgs::Parsed&);  // TAG... or --all
// Stops the command (CommandError) when vars.ctl sets no EchoPath; Why says what that costs.
void RequireEchoPath(std::string_view why);

// The link types of the area configuration, in the order of its buttons.
inline constexpr std::array<std::string_view, 6> kLinkTypeNames = {"global", "reply",  "subj",
                                                                   "flat",   "timeed", "none"};

}  // namespace Commands
