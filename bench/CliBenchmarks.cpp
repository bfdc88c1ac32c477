// How the commands scale: each one run in-process exactly as velkoran-cli
// runs it, on generated area files of 1,000 and 10,000 areas with 40 links
// each, and printed as a multiple of reading the file raw (read-only
// commands) or reading it and writing it back safely (edits).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AreaFileGenerator.h"
#include "BenchWorkspace.h"
#include "cli/Cli.h"
#include "core/FileSys.h"
#include "core/SafeWrite.h"

namespace {

using BenchWorkspace::Workspace;

// Sets the yardstick and the limit of an operation in the final table. Read is divided by the raw
// read and may cost 20 times that; Rewrite is divided by the raw read and write and may cost 10
// times that. Reference is divided by the raw read but gets no verdict, and Raw entries are the
// yardsticks themselves.
enum class Kind { Raw, Reference, Read, Rewrite };

struct Operation {
  std::string name;
  Kind kind;
  std::vector<std::string> args;  // after "-C DIR"
  bool restore;                   // the command changes the file: put it back between runs
};

// Output of the commands goes nowhere; it is not what is measured.
std::ostream& Null() {
  // One stream serves all calls, including both the output and the error stream of a single
  // command, and is emptied each time so that text does not pile up in memory.
  static std::ostringstream sink;
  sink.str({});
  return sink;
}

void RunCli(const Workspace& workspace, const std::vector<std::string>& args) {
  std::vector<std::string> all{"-C", workspace.Dir()};
  all.insert(all.end(), args.begin(), args.end());
  const int status = Cli::Run(all, Null(), Null());
  if (status != 0) {
    std::cerr << "benchmark command failed with status " << status << ": " << args.front() << '\n';
    std::exit(1);
  }
}

void RawRead(benchmark::State& state, const Workspace* workspace) {
  for (auto _ : state) benchmark::DoNotOptimize(FileSys::ReadAll(workspace->AreaPath()));
}

// Read the file and find each of its words, nothing more: what any command
// pays at least that has to look at every link word by word.
void FindWords(benchmark::State& state, const Workspace* workspace) {
  for (auto _ : state) {
    const std::string bytes = FileSys::ReadAll(workspace->AreaPath());
    std::size_t words = 0;
    // Bytes are compared as unsigned, so CP866 letters above 127 count as parts of words and not
    // as blanks. Blanks at the very end of the file leave an empty run, which adds 0.
    for (std::size_t at = 0; at < bytes.size();) {
      while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) <= ' ') ++at;
      const std::size_t start = at;
      while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) > ' ') ++at;
      words += at > start ? 1 : 0;
    }
    benchmark::DoNotOptimize(words);
  }
}

// Read, change one byte, and replace the file safely (temporary file, flush, rename).
void RawReadWrite(benchmark::State& state, const Workspace* workspace) {
  for (auto _ : state) {
    std::string bytes = FileSys::ReadAll(workspace->AreaPath());
    // The bytes as read are kept apart because the next line alters the buffer in place, and the
    // replacement is given both.
    const std::string old = bytes;
    // The first byte alternates between ; and #, so each pass writes something that differs from
    // what it read; the restore after the loop undoes an odd number of passes.
    bytes[0] = bytes[0] == ';' ? '#' : ';';
    SafeWrite::Options options;
    options.routine = "Raw";
    options.currentBytes = old;
    SafeWrite::ReplaceFile(workspace->AreaPath(), bytes, options);
  }
  workspace->Restore();
}

void Command(benchmark::State& state, const Workspace* workspace, const Operation* operation) {
  for (auto _ : state) {
    RunCli(*workspace, operation->args);
    // An edit repeated on its own result would be different work, such as adding a link that is
    // already there. The file is put back with the clock stopped. Only the rebuild command names
    // rebuilt.cfg; for the others there is nothing to remove.
    if (operation->restore) {
      state.PauseTiming();
      workspace->Restore();
      std::remove((workspace->Dir() + "/rebuilt.cfg").c_str());
      state.ResumeTiming();
    }
  }
}

// The names double as keys: main picks the function for the two raw entries by their exact text
// and looks up their times by it. kCommonLink is in every area and kNewLink in none, so add-link
// meets no area that already has the link, and set-state none that lacks it.
std::vector<Operation> Operations(const std::string& oneTag) {
  const std::string link(AreaFileGenerator::kCommonLink);
  const std::string fresh(AreaFileGenerator::kNewLink);
  return {
      {"raw read", Kind::Raw, {}, false},
      {"raw read + write", Kind::Raw, {}, false},
      {"find the words (reference)", Kind::Reference, {}, false},
      {"area list", Kind::Read, {"areas"}, false},
      {"filter view",
       Kind::Read,
       {"areas", "--filter", "--must-have", link, "--must-miss", "2:5030/3"},
       false},
      {"links of all areas", Kind::Read, {"links", "--all"}, false},
      {"link-areas of one link", Kind::Read, {"link-areas", link}, false},
      {"add one link to every area", Kind::Rewrite, {"add-link", fresh, "--to", "--all"}, true},
      {"set one link's state everywhere",
       Kind::Rewrite,
       {"set-state", "ro", link, "--in", "--all"},
       true},
      {"one link change in one area", Kind::Rewrite, {"add-link", fresh, "--to", oneTag}, true},
      {"rebuild", Kind::Rewrite, {"rebuild", "rebuilt.cfg"}, true},
  };
}

// Collects the mean real time of every run (milliseconds) by its name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The adjusted time is per iteration in the run's own unit: 2.5 ms divided by the multiplier
      // 1000 is 0.0025 s, stored as 2.5.
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      std::string name = run.benchmark_name();
      // UseRealTime adds this suffix to the name; unless it is cut off, lookups by names such as
      // 1000/area list find nothing.
      const std::string suffix = "/real_time";
      if (name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
      m_millis[name] = seconds * 1e3;
    }
  }
  // A result of 0.0 stands for a benchmark that did not run.
  double Millis(const std::string& name) const {
    const auto found = m_millis.find(name);
    return found == m_millis.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> m_millis;
};

double PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes. The commands run inside this process, so their memory is
  // included, and so is that of the generated files.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("TEMP", "/tmp", 1);
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 10000};
  std::vector<std::unique_ptr<Workspace>> workspaces;
  std::vector<std::vector<Operation>> operations;
  operations.reserve(sizes.size());  // the benchmarks keep pointers into it
  for (const std::size_t areas : sizes) {
    // Held by pointer, so that a workspace stays at its address when the vector grows; the
    // registered benchmarks keep that address until they run.
    workspaces.push_back(std::make_unique<Workspace>(areas));
    const Workspace* workspace = workspaces.back().get();
    // This is the tag of area 0, present at both sizes.
    operations.push_back(Operations("RU.SYSOP.0"));
    for (const Operation& operation : operations.back()) {
      const std::string name = std::to_string(areas) + "/" + operation.name;
      benchmark::internal::Benchmark* bench =
          operation.name == "raw read"
              ? benchmark::RegisterBenchmark(name.c_str(), RawRead, workspace)
          : operation.name == "raw read + write"
              ? benchmark::RegisterBenchmark(name.c_str(), RawReadWrite, workspace)
          : operation.kind == Kind::Reference
              ? benchmark::RegisterBenchmark(name.c_str(), FindWords, workspace)
              : benchmark::RegisterBenchmark(name.c_str(), Command, workspace, &operation);
      bench->Unit(benchmark::kMillisecond)->UseRealTime();
    }
  }

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-34s %10s %10s %12s %8s\n", "operation", "areas", "ms", "x raw cost", "target");
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    const std::string prefix = std::to_string(sizes[s]) + "/";
    const double read = reporter.Millis(prefix + "raw read");
    const double readWrite = reporter.Millis(prefix + "raw read + write");
    std::printf("%-34s %10zu %10.2f %12s %8s\n", "raw read", sizes[s], read, "1.0", "");
    std::printf("%-34s %10zu %10.2f %12s %8s\n", "raw read + write", sizes[s], readWrite, "1.0",
                "");
    for (const Operation& operation : operations[s]) {
      if (operation.kind == Kind::Raw) continue;
      const double millis = reporter.Millis(prefix + operation.name);
      const bool rewrite = operation.kind == Kind::Rewrite;
      const double base = rewrite ? readWrite : read;
      if (millis == 0.0 || base == 0.0) continue;  // filtered out
      // With a raw read of 2 ms, a listing of 10 ms shows 5.0 (r) and passes; with a raw read and
      // write of 5 ms, a rebuild of 60 ms shows 12.0 (rw) and is MISSED.
      const double ratio = millis / base;
      const double target = rewrite ? 10.0 : 20.0;
      char ratioText[32];
      std::snprintf(ratioText, sizeof ratioText, "%.1f%s", ratio, rewrite ? " (rw)" : " (r)");
      const char* verdict = operation.kind == Kind::Reference ? ""
                            : ratio <= target                 ? (rewrite ? "<=10 ok" : "<=20 ok")
                                                              : "MISSED";
      std::printf("%-34s %10zu %10.2f %12s %8s\n", operation.name.c_str(), sizes[s], millis,
                  ratioText, verdict);
    }
  }
  std::printf("\npeak resident memory of the whole run: %.1f MB\n", PeakMegabytes());
  benchmark::Shutdown();
  return 0;
}
