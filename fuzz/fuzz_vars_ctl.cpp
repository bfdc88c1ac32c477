// ReadVarsFromCTL on generated vars.ctl files: whatever the file holds, the
// settings are either complete and checked, or the start ends after one report.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "core/FileSys.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"

namespace {

using FuzzSupport::Check;

std::string Keyword(FuzzedDataProvider& data) {
  static constexpr const char* kKeywords[] = {"AreaFile",  "areafile", "ECHOPATH", "EchoPath",
                                              "LinksFile", "Address",  "address",  ";AreaFile",
                                              "Area",      "Link",     "",         "Addr ess"};
  return kKeywords[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeywords) - 1)];
}

std::string ValueText(FuzzedDataProvider& data) {
  static constexpr const char* kValues[] = {
      "area.cfg",    "missing.cfg",        "msg",         "nodir", "links.lnk",
      "2:5020/1234", "2:5020/1.5@fidonet", "9:999/1@x.y", "",      "a b"};
  if (data.ConsumeBool()) return data.ConsumeRandomLengthString(12);
  return kValues[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kValues) - 1)];
}

std::string Separator(FuzzedDataProvider& data) {
  static constexpr const char* kSeparators[] = {" ", "   ", "\t", " \t"};
  return kSeparators[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kSeparators) - 1)];
}

std::string VarsCtl(FuzzedDataProvider& data) {
  std::string text;
  const int lines = data.ConsumeIntegralInRange(0, 10);
  for (int i = 0; i < lines; ++i) {
    if (data.ConsumeIntegralInRange(0, 5) == 0)
      text += std::string(data.ConsumeIntegralInRange(0, 2), ' ');
    text += Keyword(data) + Separator(data) + ValueText(data);
    text += data.ConsumeBool() ? "\n" : "\r\n";
  }
  return text;
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports();
  std::string dir = (std::filesystem::temp_directory_path() / "velkoran-fuzz-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr || ::chdir(dir.c_str()) != 0) std::abort();
  static const std::string folder = dir;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  Write("area.cfg", "EchoArea A a\n");
  Write("links.lnk", "link 2:5020/1\n");
  std::filesystem::create_directory("msg");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  std::remove("vars.ctl");
  std::remove("VARS.CTL");
  std::remove("Vars.Ctl");
  const int naming = data.ConsumeIntegralInRange(0, 3);
  const std::string text = VarsCtl(data);
  if (naming > 0) Write(naming == 1 ? "vars.ctl" : naming == 2 ? "VARS.CTL" : "Vars.Ctl", text);
  if (data.ConsumeBool()) {
    ::setenv("TEMP", "/tmp", 1);
  } else {
    ::unsetenv("TEMP");
  }
  if (data.ConsumeBool()) {
    ::setenv("TMPDIR", "/tmp", 1);
  } else {
    ::unsetenv("TMPDIR");
  }

  std::vector<Basic::Report> reports;
  const Basic::ReportSink previous =
      Basic::SetReportSink([&](const Basic::Report& report) { reports.push_back(report); });
  SelfVar::ResetGlobals();
  const SelfVar::StartResult result = SelfVar::ReadVarsFromCTL();
  Basic::SetReportSink(previous);

  Check(reports.size() <= 2, "at most the EchoPath report and one that ends the start", text);
  for (const auto& report : reports) {
    Check(report.sender == SelfVar::kReadVarsSender, "reports name ReadVarsFromCTL", report.sender);
  }
  if (result == SelfVar::StartResult::EndProgram) {
    Check(!reports.empty(), "the start ends only after a report", text);
    return 0;
  }
  Check(reports.size() <= 1 && (reports.empty() || reports[0].message.rfind("Directory ", 0) == 0),
        "only a missing EchoPath is reported when the start goes on", text);
  Check(!SelfVar::TempDir.empty(), "a temporary folder", text);
  Check(FileSys::FileExists(SelfVar::AreaFile), "the area file exists", SelfVar::AreaFile);
  Check(SelfVar::LinksFile.empty() || FileSys::FileExists(SelfVar::LinksFile),
        "the links file exists", SelfVar::LinksFile);
  Check(SelfVar::EchoPath.empty() || FileSys::DirectoryExists(SelfVar::EchoPath),
        "the message-base folder exists", SelfVar::EchoPath);
  Check(SelfVar::SysAddress.find_first_of(".@") == std::string::npos,
        "no point and no domain in the system address", SelfVar::SysAddress);
  // The AKA list has the system address first, with its point (the list is
  // not trimmed of white space, the system address is). A bare "Address"
  // line gives the keyword itself as the address, as every bare keyword
  // does, while the AKA list passes over it: only a real address counts.
  if (SelfVar::SysAddress.find(':') == std::string::npos) return 0;
  const auto akas = SelfVar::FillComboByAKAs();
  Check(!akas.empty() && TFUnit::TrimLeft(akas.front()).rfind(SelfVar::SysAddress, 0) == 0 &&
            akas.front().find('@') == std::string::npos,
        "the first AKA is the system address", text);
  return 0;
}
