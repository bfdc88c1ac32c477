#pragma once
// Unit SelfVar: the settings read once at start, the flag table and the
// lists shared between the windows and the model.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SelfVar {

// One entry of the flag table: the flag as written on an EchoArea line.
struct TAreaFlag {
  std::string_view Name;
  bool Quoted = false;
};

// Indexes into AreaFlags, 1 to 16, as every routine refers to them.
enum FlagIndex : int {
  kFlagSquish = 1,         // -$
  kFlagTransit = 2,        // -0
  kFlagStoreLast = 3,      // -$m
  kFlagSaveNew = 4,        // -$s
  kFlagDays = 5,           // -$d
  kFlagB = 6,              // -$b
  kFlagControlInfo = 7,    // -$@
  kFlagPlus = 8,           // -+
  kFlagGroup = 9,          // -$g
  kFlagDescription = 10,   // -$n
  kFlagLinkType = 11,      // -$l
  kFlagAka = 12,           // -p
  kFlagReadOnly = 13,      // -x
  kFlagWriteOnly = 14,     // -y
  kFlagDisconnected = 15,  // -z
  kFlagReadWrite = 16,     // -xy
};

// Entry 0 is unused so that the indexes read as they are written.
inline constexpr std::array<TAreaFlag, 17> AreaFlags = {{
    {"", false},
    {"-$", false},
    {"-0", false},
    {"-$m", false},
    {"-$s", false},
    {"-$d", false},
    {"-$b", false},
    {"-$@", false},
    {"-+", false},
    {"-$g", false},
    {"-$n", true},
    {"-$l", false},
    {"-p", false},
    {"-x", false},
    {"-y", false},
    {"-z", false},
    {"-xy", false},
}};

// The rules of the filter view, kept for the run only.
struct TFilterSettings {
  bool ShowTransitAreas = false;
  std::vector<std::string> MustHaveLinks;
  std::vector<std::string> MustMissLinks;
};

extern std::string TempDir;
extern std::string SysAddress;
extern std::string AreaFile;
extern std::string EchoPath;
extern std::string LinksFile;
extern bool UseFilter;
extern std::vector<std::string> TransitAreaList;
extern std::vector<std::string> LinkCache;
extern TFilterSettings FilterSettings;

// Back to the state at program load (tests and a second start in one process).
void ResetGlobals();

enum class StartResult { Continue, EndProgram };

// Reads and checks vars.ctl from the working directory. EndProgram after a
// report that ends the program; the entry point then exits with code 0.
StartResult ReadVarsFromCTL();

// The folder for temporary files: the first of TEMP, TMPDIR and SystemTemp
// that names an existing folder, as given; nothing when none does.
std::optional<std::string> FindTempDir(std::string_view systemTemp = "/tmp");

// The bounds of the edit journal (JournalEdits, JournalMiB in vars.ctl): the
// newest edits it keeps and its size; JournalEdits 0 switches it off.
extern std::size_t JournalMaxEdits;
extern std::uint64_t JournalMaxBytes;
inline constexpr std::size_t kJournalDefaultEdits = 1000;
inline constexpr std::uint64_t kJournalDefaultBytes = std::uint64_t{64} << 20;

// The AreaFixFile value of vars.ctl (the links the area robot answers, with
// their passwords and groups); nothing when vars.ctl sets none. Read when
// asked: only the robot needs it, and the editor starts without it.
std::optional<std::string> AreaFixFile();

// Every Address value of vars.ctl in file order, the domain cut off.
std::vector<std::string> FillComboByAKAs();

// The path of "vars.ctl" in the working directory, whatever the case of its
// name; "vars.ctl" itself when there is none.
std::string VarsCtlPath();

inline constexpr std::string_view kReadVarsSender = "Unit Squish, proc ReadVarsFromCTL";
inline constexpr std::string_view kFillComboSender = "Unit Squish, func FillComboByAKAs";

}  // namespace SelfVar
