#pragma once
// What the fuzz targets share: a silent report sink, a failure that stops the
// run with a message, the words of a line, and generated lines and addresses.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <string_view>
#include <vector>

namespace FuzzSupport {

// Reports of the model go nowhere (a wrong address on a fuzzed line is expected).
void SilenceReports();
// The same, with SysAddress the system address short link forms are completed against.
void SilenceReports(std::string_view sysAddress);

// A property does not hold: prints what and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what, std::string_view detail);
inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) Fail(what, detail);
}

// The words of a line: runs between blanks and tabs, empty runs left out.
std::vector<std::string> Words(std::string_view line);

// A full address zone:net/node[.point] with small or large parts.
std::string FullAddress(FuzzedDataProvider& data);

// A link of a generated area: its full address and its state code 0..4.
struct Link {
  std::string address;
  int state = 0;
};

// An EchoArea line "EchoArea TAG path flags links" for the tag TAG, its links
// written shortest against the one before (the first against Aka).
struct GeneratedLine {
  std::string line;
  std::string aka;
  std::vector<Link> links;  // distinct addresses, in line order
};
GeneratedLine GenerateAreaLine(FuzzedDataProvider& data, std::string_view sysAddress);

// The marked entry of a link as GetLinkedLinks gives it.
std::string Entry(const Link& link);

}  // namespace FuzzSupport
