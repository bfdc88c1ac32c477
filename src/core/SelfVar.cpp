/*
 * Holds the settings the program shares as plain globals and puts them back to their load-time
 * values. A global added here also needs its line in ResetGlobals, or its old value survives into
 * a second start.
 */
#include "SelfVar.h"

namespace SelfVar {

std::string TempDir;
std::string SysAddress;
std::string AreaFile;
std::string EchoPath;
std::string LinksFile;
bool UseFilter = false;
std::vector<std::string> TransitAreaList;
std::vector<std::string> LinkCache;
TFilterSettings FilterSettings;
std::size_t JournalMaxEdits = kJournalDefaultEdits;
std::uint64_t JournalMaxBytes = kJournalDefaultBytes;

void ResetGlobals() {
  TempDir.clear();
  SysAddress.clear();
  AreaFile.clear();
  EchoPath.clear();
  LinksFile.clear();
  UseFilter = false;
  TransitAreaList.clear();
  LinkCache.clear();
  FilterSettings = TFilterSettings{};
  JournalMaxEdits = kJournalDefaultEdits;
  JournalMaxBytes = kJournalDefaultBytes;
}

}  // namespace SelfVar
