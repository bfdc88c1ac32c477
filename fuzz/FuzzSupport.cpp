/*
 * Turns fuzz bytes into addresses and EchoArea lines, and hands out each line with the links it
 * was built from, so that a target can compare what the model reads with what was written.
 * FullAddress supplies the addresses, GenerateAreaLine strings them into a line in shortened form,
 * and Entry formats a link for the comparison. A failed check ends in abort.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/Address.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "model/LinkEntries.h"

namespace FuzzSupport {

void SilenceReports() {
  Basic::SetReportSink([](const Basic::Report&) {});
}

void SilenceReports(std::string_view sysAddress) {
  SilenceReports();
  // This is a global setting, so one call covers the later inputs of the process as well.
  SelfVar::SysAddress = std::string(sysAddress);
}

void Fail(std::string_view what, std::string_view detail) {
  // A view need not end in a null byte, so its length is passed along with it.
  std::fprintf(stderr, "property failed: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    // When no blank is left, npos is cut down to the line's end, and pos then passes the end and
    // stops the loop. For "a  b" pos goes 0, 2, 3, 5, and the run at 2 is empty.
    const std::size_t blank = std::min(line.find_first_of(" \t", pos), line.size());
    if (blank > pos) words.emplace_back(line.substr(pos, blank - pos));
    pos = blank + 1;
  }
  return words;
}

std::string FullAddress(FuzzedDataProvider& data) {
  // Mostly the parts of a few nearby systems, so links share zone, net and node.
  // FidoNet numbers every part up to 32767, zone and net from 1.
  constexpr int kMax = 32767;
  auto part = [&](int low, int near) {
    return data.ConsumeBool() ? data.ConsumeIntegralInRange(1, near)
                              : data.ConsumeIntegralInRange(low, kMax);
  };
  const int net = data.ConsumeBool() ? data.ConsumeIntegralInRange(10, 13) : part(1, 9);
  std::string address =
      std::to_string(part(1, 3)) + ":" + std::to_string(net) + "/" + std::to_string(part(0, 4));
  if (data.ConsumeIntegralInRange(0, 3) == 0) address += "." + std::to_string(part(0, 3));
  return address;
}

GeneratedLine GenerateAreaLine(FuzzedDataProvider& data, std::string_view sysAddress) {
  static constexpr const char* kFlags[] = {
      "-$",   "-0",   "-$m200",           "-$s50",     "-$d14", "-$b", "-$@", "-+",
      "-$gA", "-$l3", "-$n\"two words\"", "-$n\"one\""};
  static constexpr std::string_view kTokens[] = {"", "-x", "-y", "-z", "-xy"};
  GeneratedLine generated;
  std::string line = "EchoArea TAG path";
  generated.aka = std::string(sysAddress);
  const int flags = data.ConsumeIntegralInRange(0, 5);
  for (int i = 0; i < flags; ++i) {
    line += std::string(data.ConsumeIntegralInRange(1, 2), ' ');
    line += kFlags[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kFlags) - 1)];
  }
  if (data.ConsumeBool()) {
    generated.aka = FullAddress(data);
    line += " -p" + generated.aka;
  }
  const int count = data.ConsumeIntegralInRange(0, 12);
  std::string base = generated.aka;
  for (int i = 0; i < count; ++i) {
    Link link{FullAddress(data), data.ConsumeIntegralInRange(0, 4)};
    const bool known =
        std::any_of(generated.links.begin(), generated.links.end(),
                    [&](const Link& other) { return other.address == link.address; });
    // A repeated address is dropped and the base stays as it was, so a line may hold fewer links
    // than count, and the next link is still shortened against the last one written.
    if (known) continue;
    line += std::string(data.ConsumeIntegralInRange(1, 2), ' ');
    line += kTokens[link.state];
    line += Basic::ShortenAddress(link.address, base);
    base = link.address;
    generated.links.push_back(link);
  }
  generated.line = line;
  return generated;
}

std::string Entry(const Link& link) {
  return std::string(Squish::StateMark(link.state)) + link.address;
}

}  // namespace FuzzSupport
