/*
 * Holds the table that drives the whole command line: for each command its texts, the options it
 * accepts, the function that checks its arguments and the one that runs it. All builds the table
 * on first use and completes every entry with --raw and with the places where its arguments name
 * links. Find serves the lookup of the command word, and CheckedAddresses uses the marked places
 * to refuse wrong addresses before a command runs. The check functions are called before the
 * settings are read, so they cannot depend on the system address; CheckedAddresses does and has to
 * come after.
 */
#include <algorithm>

#include "cli/Commands.h"

namespace Commands {
namespace {

using CliArgs::Kind;
using CliArgs::OptionDef;

// Options that several commands share are defined once, so their spelling and kind cannot differ
// between entries. The name must match the text by which the code asks for it, as in
// Has("--dry-run").
const OptionDef kAll{"--all", Kind::Flag};
const OptionDef kDryRun{"--dry-run", Kind::Flag};
const OptionDef kFormat{"--format", Kind::Value};
// Stands last in an entry and makes the caller hold the edit lock around run, unless --dry-run is
// given. Leave it out for commands that only read and for those that take the lock themselves:
// remove-area, which may wait for an answer, and areafix, which locks once per request.
constexpr bool kEdits = true;

// The fields of an entry go by position: name, synopsis, help, options, check, run and, for edits,
// kEdits. A synopsis of several lines indents the later ones by seven blanks, the width of "usage:
// ", and a help text ends with a newline because the printing code adds none. An option in braces
// with a name alone is a flag, as Kind::Flag is the default; one that takes a value or collects
// operands must say so.
std::vector<Command> MakeTable() {
  // The order here is the order in the usage text. Parse accepts just the options listed in an
  // entry, besides --help and the --raw added later: "transit --all" ends as a usage error before
  // any check function is called. An option the run function asks for but the entry lacks could
  // thus never be given, so the two are changed together.
  return {
      {"areas",
       "[--filter] [--show-transit] [--must-have ADDR]... [--must-miss ADDR]...\n"
       "       [--format tsv|json]",
       "Lists the areas as the area window does: every area's tag, sorted.\n"
       "  --filter          the filter view: no transit areas unless --show-transit,\n"
       "                    only areas that have every --must-have link and none\n"
       "                    of the --must-miss links\n"
       "  --format tsv|json one record per area: tag, transit\n",
       {kFormat,
        {"--filter"},
        {"--show-transit"},
        {"--must-have", Kind::Value},
        {"--must-miss", Kind::Value}},
       CheckAreas,
       RunAreas},
      {"transit",
       "",
       "Lists the tags of the transit areas (flag -0), in file order.\n",
       {},
       CheckNoOperands,
       RunTransit},
      {"links",
       "TAG... | --all [--sort] [--format tsv|json]",
       "Lists the links the selected areas have in common, each as a mark and the\n"
       "full address (\"R \" read-only, \"W \" write-only, \"- \" disconnected, \"D \"\n"
       "read-only and write-only, \"? \" a state that differs between the areas).\n"
       "  --sort            by address instead of the order of the first area's line\n"
       "  --format tsv|json one record per link: address, state (normal, ro, wo,\n"
       "                    disconnect, rowo, or mixed)\n",
       {{"--sort"}, kAll, kFormat},
       CheckSelectors,
       RunLinks},
      {"known-links",
       "",
       "Lists the known links: those of the links file, or else every link of the\n"
       "area file in address order.\n",
       {},
       CheckNoOperands,
       RunKnownLinks},
      {"link-areas",
       "ADDR [--format tsv|json]",
       "Lists the areas that have the link, each as a mark and the tag, by tag.\n"
       "  --format tsv|json one record per area: tag, state (as for links)\n",
       {kFormat},
       CheckLinkAreas,
       RunLinkAreas},
      {"unused-bases",
       "",
       "Lists the message bases (.SQD files) of EchoPath that no area line (EchoArea,\n"
       "NetArea, LocalArea, BadArea, DupeArea) uses, named as on disk, sorted. A base\n"
       "whose name an area line cannot hold (a blank, a control character, ; or \")\n"
       "is left out with a warning.\n",
       {},
       CheckNoOperands,
       RunUnusedBases},
      {"show",
       "TAG... | --all [--format tsv|json]",
       "Shows the configuration of the selected areas as the area configuration\n"
       "dialog shows it, one \"key: value\" line per field; a field on which the\n"
       "areas disagree shows \"undetermined\".\n"
       "  --format tsv|json one record per area: tag and the fields above\n",
       {kAll, kFormat},
       CheckSelectors,
       RunShow},
      {"add-link",
       "ADDR... --to TAG... | --all [--dry-run]",
       "Adds each link to each selected area; the link part of every changed line\n"
       "is written anew, sorted and in shortest forms.\n",
       {{"--to", Kind::List}, kAll, kDryRun},
       CheckAddLink,
       RunAddLink,
       kEdits},
      {"remove-link",
       "ADDR... --from TAG... | --all [--dry-run]",
       "Removes each link, whatever its state, from each selected area.\n",
       {{"--from", Kind::List}, kAll, kDryRun},
       CheckRemoveLink,
       RunRemoveLink,
       kEdits},
      {"set-state",
       "normal|ro|wo|rowo|disconnect ADDR... --in TAG... | --all [--dry-run]",
       "Sets the state of each link in each selected area: normal, read-only (-x),\n"
       "write-only (-y), read-only and write-only (-xy) or disconnected (-z).\n",
       {{"--in", Kind::List}, kAll, kDryRun},
       CheckSetState,
       RunSetState,
       kEdits},
      {"config",
       "TAG... | --all [--description TEXT | --no-description] [--aka ADDR|none]\n"
       "       [--group LETTER|none] [--link-type global|reply|subj|flat|timeed|none]\n"
       "       [--visible | --transit] [--control-info | --no-control-info]\n"
       "       [--squish | --no-squish] [--store-last N|off] [--save-new N|off]\n"
       "       [--days N|off] [--dry-run]",
       "Writes the settings into every selected area, as the area configuration\n"
       "dialog does, in the order given. TEXT, in the locale's character set, is\n"
       "stored in CP866. The AKA must be one of the system's addresses (or the AKA\n"
       "the areas share), the group a letter A to Z. When a setting is refused,\n"
       "nothing is written.\n",
       {kAll,
        kDryRun,
        {"--description", Kind::Value},
        {"--no-description"},
        {"--aka", Kind::Value},
        {"--group", Kind::Value},
        {"--link-type", Kind::Value},
        {"--visible"},
        {"--transit"},
        {"--control-info"},
        {"--no-control-info"},
        {"--squish"},
        {"--no-squish"},
        {"--store-last", Kind::Value},
        {"--save-new", Kind::Value},
        {"--days", Kind::Value}},
       CheckConfig,
       RunConfig,
       kEdits},
      {"add-base",
       "NAME --tag TAG [--dry-run]",
       "Adds the unused message base NAME of EchoPath as a new area TAG (upper-cased):\n"
       "appends \"EchoArea TAG EchoPath/NAME -$ -pADDRESS\" to the area file. NAME in\n"
       "other letter case does when it names one base only. A tag that an area already\n"
       "has is refused, and so is a base whose name an area line cannot hold.\n",
       {{"--tag", Kind::Value}, kDryRun},
       CheckAddBase,
       RunAddBase,
       kEdits},
      {"remove-area",
       "TAG... | --all [--delete-files [--yes]] [--dry-run]",
       "Removes the EchoArea lines of the selected areas and says which.\n"
       "  --delete-files    also delete each area's message base (PATH.sq?) and say\n"
       "                    which files; needs EchoPath; never done with --dry-run.\n"
       "                    On a terminal the files are listed and the deletion\n"
       "                    asked for first; elsewhere --yes is needed\n"
       "  --yes             delete the files without asking\n",
       {kAll, {"--delete-files"}, {"--yes"}, kDryRun},
       CheckSelectors,
       // Takes the writer lock itself, after its question: no writer waits on a person.
       RunRemoveArea},
      {"rebuild",
       "TARGET [--no-sort] [--no-comments] [--force] [--dry-run]",
       "Writes a tidied copy of the area file to TARGET: area lines in aligned\n"
       "columns, sorted by tag, comments kept. The area file is only read.\n"
       "  --no-sort         keep the order of the area lines\n"
       "  --no-comments     leave out lines that begin with \";\" and the comments\n"
       "                    at the end of area lines\n"
       "  --force           replace TARGET when it already exists\n"
       "  --dry-run         show the difference between the area file and the copy\n",
       {{"--no-sort"}, {"--no-comments"}, {"--force"}, kDryRun},
       CheckRebuild,
       RunRebuild},
      {"log",
       "[-n N] [--format tsv|json] | --patch [N]",
       "Lists the edits of the area file that the journal beside it holds\n"
       "(AREAFILE_VKRN.journal), newest first: local time, user@host, program, the\n"
       "command, how many lines changed and in which areas. \"changed outside\n"
       "Velkoran\" marks where another program changed the file between two edits.\n"
       "  -n N              the newest N edits only\n"
       "  --patch [N]       the change of the N-th newest edit (1: the newest) as a\n"
       "                    unified diff\n"
       "  --format tsv|json one record per edit: id, time (UTC), user, host, program,\n"
       "                    command, kind (edit, undo, redo), of (the edit undone or\n"
       "                    redone), lines, areas, changed_outside_after\n",
       {{"-n", Kind::Value}, {"--patch"}, kFormat},
       CheckLog,
       RunLog},
      {"undo",
       "[--dry-run]",
       "Takes back the newest edit not yet undone: exactly the lines it changed get\n"
       "their old bytes again; lines other programs changed since stay. When a line\n"
       "the edit wrote no longer holds what it wrote, nothing is written.\n",
       {kDryRun},
       CheckStep,
       RunUndo,
       kEdits},
      {"redo",
       "[--dry-run]",
       "Makes the newest undone edit again, as undo takes one back. A new edit after\n"
       "an undo leaves nothing to redo.\n",
       {kDryRun},
       CheckStep,
       RunRedo,
       kEdits},
      {"areafix",
       "--from ADDR --password PW [--dry-run] < REQUEST\n"
       "       | --netmail DIR [--dry-run]",
       "Answers area requests of the links named in the AreaFixFile of vars.ctl\n"
       "(\"Link ADDRESS PASSWORD [GROUPS]\" lines): +TAG or TAG subscribes, -TAG\n"
       "unsubscribes (* and ? as in TAG), %LIST, %QUERY, %UNLINKED, %PAUSE, %RESUME\n"
       "and %HELP. All changes of a request are one edit of the area file.\n"
       "  --from ADDR --password PW\n"
       "                    one request, read on stdin; the reply goes to stdout\n"
       "  --netmail DIR     every unread message to AreaFix at one of the node's\n"
       "                    addresses in the folder of stored messages (*.MSG): the\n"
       "                    reply is written as a new message, the request marked\n"
       "                    received, and areafix.processed in DIR keeps each\n"
       "                    request from being made twice\n"
       "  --dry-run         the replies and the difference, nothing written\n",
       {{"--from", Kind::Value}, {"--password", Kind::Value}, {"--netmail", Kind::Value}, kDryRun},
       CheckAreaFix,
       // Takes the writer lock itself, once per request: a folder of many
       // requests does not keep the editor waiting.
       RunAreaFix},
  };
}

// The arguments that name links.
void SetAddressArguments(Command& command) {
  // In these commands every plain operand is an address, because the tags of add-link and
  // remove-link follow --to or --from and are collected in a list. For "add-link 52 53 --to
  // RU.FIDO" the operands are 52 and 53, and the check begins at index 0. A new command that takes
  // addresses needs a branch here; otherwise CheckedAddresses does not know where to find them.
  if (command.name == "add-link" || command.name == "remove-link" || command.name == "link-areas") {
    command.firstAddressOperand = 0;
  } else if (command.name == "set-state") {
    // For "set-state ro 52 --in RU.FIDO" the operands are ro and 52. Starting at 0 would try to
    // complete the word ro as an address and refuse a correct command.
    command.firstAddressOperand = 1;  // after the state
  } else if (command.name == "areafix") {
    // Here --from takes one address as its value. The --from of remove-link is a list of tags,
    // which Values does not return, so the same name must not be entered for that command.
    command.addressOptions = {"--from"};
  } else if (command.name == "areas") {
    // Both may be repeated, and each occurrence is checked.
    command.addressOptions = {"--must-have", "--must-miss"};
  }
}

}  // namespace

// The table is built by the first call and stays unchanged until the program ends, so references
// and the pointers returned by Find remain valid. The language guarantees that the initializer of
// a local static runs once, even when several threads make the first call together.
const std::vector<Command>& All() {
  static const std::vector<Command> table = [] {
    std::vector<Command> commands = MakeTable();
    for (Command& command : commands) {
      // Added to every entry in one place, so "--raw" is understood after the command word as well
      // as before it; Run joins the two. The synopsis of a command does not show it, only the
      // general usage text does.
      command.options.push_back({"--raw"});
      SetAddressArguments(command);
    }
    return commands;
  }();
  return table;
}

// Completes every address argument of the command and throws CliArgs::UsageError at the first
// wrong one. RunCommand calls it for that error alone and drops the result, so a mistyped address
// gives status 2 before the lock is taken or the area file is read. The system address must be
// known by then, since short forms are completed against it. The result holds the operands first,
// then the option values, grouped by option.
std::vector<std::string> CheckedAddresses(const Command& command, const CliArgs::Parsed& args) {
  std::vector<std::string> full;
  // A start index at or past the number of operands checks none of them, which is also how a
  // missing address passes through here; requiring one is left to the command's check function.
  for (std::size_t i = command.firstAddressOperand; i < args.operands.size(); ++i)
    full.push_back(CliSession::Session::CompleteAddress(args.operands[i]));
  // An option that was not given yields no values, so nothing has to be asked with Has first. With
  // "--must-have 52 --must-miss 53 --must-have 54" the order is 52, 54, 53.
  for (const std::string_view option : command.addressOptions) {
    for (const std::string& value : args.Values(option))
      full.push_back(CliSession::Session::CompleteAddress(value));
  }
  return full;
}

// The name must match exactly, letter case included: "Links" is not found. Null means no such
// command, which Run turns into a usage failure. The pointer leads into the static table, so
// callers neither own nor free it.
const Command* Find(std::string_view name) {
  const auto& table = All();
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const Command& command) { return command.name == name; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace Commands
