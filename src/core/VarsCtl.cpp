#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "FileSys.h"
#include "IoError.h"
#include "Reports.h"
#include "SelfVar.h"
#include "TextFile.h"
#include "Words.h"

namespace SelfVar {
namespace {

constexpr std::string_view kVarsCtl = "vars.ctl";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Word 2 of Line, a line of vars.ctl; false for none.
bool WordTwo(const std::string& line, std::string& value) {
  if (line.empty()) return false;
  value = TFUnit::GetWord(2, line);
  return true;
}

// Word 2 of the first line of vars.ctl whose keyword is Key; empty when none.
bool LookUp(const std::string& varsCtl, std::string_view key, std::string& value) {
  return WordTwo(TFUnit::GetFileString("", 1, key, varsCtl), value);
}

// The same in vars.ctl as read once at the start: it looks up half a dozen
// settings, and a read of the file for each cost every command its time.
bool LookUp(const TFUnit::TextFile& varsCtl, std::string_view key, std::string& value) {
  return WordTwo(TFUnit::FindFileString(varsCtl, "", 1, key), value);
}

// The report for a file setting that names no file the program can read: a
// pipe or a device would hang it or never end.
std::string NoFileReport(const std::string& value) {
  const bool other = FileSys::Exists(value) && !FileSys::DirectoryExists(value);
  return "File " + value + (other ? " is not a regular file!" : " does not exists!") +
         "\r\nCheck file name in Vars.ctl";
}

std::string CutFrom(std::string_view text, char c) {
  return std::string(text.substr(0, text.find(c)));
}

// A bound of the journal: a number, else the default with a warning.
template <class Number>
Number Bound(const TFUnit::TextFile& varsCtl, std::string_view key, Number fallback, Number unit) {
  std::string value;
  if (!LookUp(varsCtl, key, value)) return fallback;
  Number number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() ||
      number > std::numeric_limits<Number>::max() / unit) {
    Basic::ShowWarning("Vars.ctl: " + std::string(key) + " \"" + value +
                       "\" is no number; the default is used");
    return fallback;
  }
  return number * unit;
}

void ReadJournalBounds(const TFUnit::TextFile& varsCtl) {
  JournalMaxEdits = Bound<std::size_t>(varsCtl, "journaledits", kJournalDefaultEdits, 1);
  JournalMaxBytes =
      Bound<std::uint64_t>(varsCtl, "journalmib", kJournalDefaultBytes, std::uint64_t{1} << 20);
}

}  // namespace

std::string VarsCtlPath() {
  for (const std::string& name : FileSys::ListDirectory(".")) {
    if (TFUnit::SameText(name, kVarsCtl) && FileSys::FileExists(name)) return name;
  }
  return std::string(kVarsCtl);
}

std::optional<std::string> FindTempDir(std::string_view systemTemp) {
  // A shell, cron or a desktop entry sets neither variable; that is no reason to stop.
  for (std::string candidate :
       {Environment("TEMP"), Environment("TMPDIR"), std::string(systemTemp)}) {
    if (!candidate.empty() && FileSys::DirectoryExists(candidate)) return candidate;
  }
  return std::nullopt;
}

StartResult ReadVarsFromCTL() {
  const std::string varsCtlPath = VarsCtlPath();
  if (!FileSys::FileExists(varsCtlPath)) {
    Basic::ShowError("Can't open Vars.CTL", kReadVarsSender);
    return StartResult::EndProgram;
  }
  const TFUnit::TextFile varsCtl = TFUnit::TextFile::Open(varsCtlPath);

  if (std::optional<std::string> tempDir = FindTempDir()) {
    TempDir = std::move(*tempDir);
  } else {
    Basic::ShowError("Cound not get Tempory Directory", kReadVarsSender);
    return StartResult::EndProgram;
  }

  std::string value;
  if (!LookUp(varsCtl, "areafile", value)) {
    Basic::ShowError("Variable \"AreaFile\" not found in Vars.ctl", kReadVarsSender);
    return StartResult::EndProgram;
  }
  if (!FileSys::FileExists(value)) {
    Basic::ShowError(NoFileReport(value), kReadVarsSender);
    return StartResult::EndProgram;
  }
  AreaFile = value;

  EchoPath.clear();
  if (LookUp(varsCtl, "echopath", value)) {
    if (FileSys::DirectoryExists(value)) {
      EchoPath = value;
    } else {
      Basic::ShowError(
          "Directory " + value + " does not exists!\r\nCheck directory name in Vars.ctl",
          kReadVarsSender);
    }
  }

  LinksFile.clear();
  if (LookUp(varsCtl, "linksfile", value)) {
    if (!FileSys::FileExists(value)) {
      Basic::ShowError(NoFileReport(value), kReadVarsSender);
      return StartResult::EndProgram;
    }
    LinksFile = value;
  }

  if (!LookUp(varsCtl, "address", value)) {
    Basic::ShowError("Variable \"Address\" not found in Vars.ctl", kReadVarsSender);
    return StartResult::EndProgram;
  }
  SysAddress = CutFrom(CutFrom(TFUnit::Trim(value), '.'), '@');
  ReadJournalBounds(varsCtl);
  return StartResult::Continue;
}

std::optional<std::string> AreaFixFile() {
  std::string value;
  if (!LookUp(VarsCtlPath(), "areafixfile", value)) return std::nullopt;
  return value;
}

std::vector<std::string> FillComboByAKAs() {
  std::vector<std::string> akas;
  std::optional<TFUnit::TextFile> opened;
  try {
    opened = TFUnit::TextFile::Open(VarsCtlPath());
  } catch (const Basic::IoError&) {
    Basic::ShowError("Can't open Vars.CTL", kFillComboSender);
    return akas;
  }
  TFUnit::TextFile& file = *opened;
  while (!file.Eof()) {
    const std::string line = TFUnit::ReadNextKeyLine("address", file);
    if (line.empty()) break;
    akas.push_back(CutFrom(TFUnit::GetWordView(2, line), '@'));
  }
  return akas;
}

}  // namespace SelfVar
