// How the two main windows' work scales: the command layer and the windows
// themselves on generated area files of 10,000 and 100,000 areas with 40
// links each. At 10,000 areas each window step should fit in one frame
// (16 ms), at 100,000 in a tenth of a second. The memory rows give the
// editor's resident memory, measured in a process of its own that only
// starts the windows on the workspace (and selects all): the other rows'
// workspaces and kept memory do not count there. Not run as a test.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "AreaFileGenerator.h"
#include "BenchWorkspace.h"
#include "core/FileSys.h"
#include "core/SelfVar.h"
#include "model/AreaFileSnapshot.h"
#include "model/AreaQueries.h"
#include "ui/areawindow/AreaCommands.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/linkwindow/fmEditLinksUnit.h"
#include "ui/shared/ColorSet.h"
#include "ui/shared/FreedMemory.h"
#include "ui/shared/SettingsStore.h"

namespace {

void RawRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FileSys::ReadAll(SelfVar::AreaFile));
}

void LoadAreaList(benchmark::State& state, bool filter) {
  SelfVar::UseFilter = filter;
  SelfVar::FilterSettings.MustHaveLinks = {std::string(AreaFileGenerator::kCommonLink)};
  for (auto _ : state) benchmark::DoNotOptimize(AreaCommands::LoadAreaList());
  SelfVar::UseFilter = false;
  SelfVar::FilterSettings = {};
}

void CommonLinksOfAll(benchmark::State& state) {
  const std::vector<std::string> tags = AreaCommands::LoadAreaList();
  // Measured once every area is read, as after the window's reading ahead.
  AreaCommands::CommonLinks(tags, true);
  for (auto _ : state) benchmark::DoNotOptimize(AreaCommands::CommonLinks(tags, true));
}

// A content never seen: read, taken apart, and every area's links read.
void TableOfNewContent(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Squish::AreaFileSnapshot::Forget();
    state.ResumeTiming();
    const Squish::AreaTable& table = Squish::AreaFileSnapshot::Current().Areas();
    for (std::size_t area = 0; area < table.AreaCount(); ++area) table.LinksOf(area);
  }
}

struct TWindow {
  SettingsStore::TSettingsStore store;
  ColorSet::TColorSet colors;
  fmEditAreasUnit::TfmEditAreas window{store, colors};
  fmEditLinksUnit::TfmEditLinks links{colors, window};
  TWindow() { window.SetLinkEditWindow(&links); }
};

void WindowReload(benchmark::State& state, TWindow* w) {
  for (auto _ : state) w->window.ReloadAreaList();
}

// What comes before each selection: nothing (the window has read every
// area's links before), a change by another program (one line more at the
// end), or a fresh start (nothing read yet).
enum class Before { Nothing, OtherProgramsChange, FreshStart };

void WindowSelectAll(benchmark::State& state, TWindow* w, Before before) {
  QAbstractItemView& echos = *w->window.Controls().Echos;
  echos.selectAll();
  for (auto _ : state) {
    state.PauseTiming();
    echos.clearSelection();
    if (before == Before::OtherProgramsChange) {
      std::ofstream(SelfVar::AreaFile, std::ios::binary | std::ios::app) << ";\r\n";
    } else if (before == Before::FreshStart) {
      Squish::AreaFileSnapshot::Forget();
    }
    if (before != Before::Nothing) w->window.ReloadAreaList();
    state.ResumeTiming();
    echos.selectAll();
  }
  if (w->window.Controls().links->count() == 0) state.SkipWithError("no common link listed");
}

void WindowFilterView(benchmark::State& state, TWindow* w) {
  w->window.Controls().Echos->clearSelection();
  SelfVar::FilterSettings.MustHaveLinks = {std::string(AreaFileGenerator::kCommonLink)};
  bool on = false;
  for (auto _ : state) w->window.SetFilterView(on = !on);
  w->window.SetFilterView(false);
  SelfVar::FilterSettings = {};
}

// The lists follow a change by another program (one line more at the end).
void WindowReloadAfterChange(benchmark::State& state, TWindow* w) {
  w->window.show();
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(SelfVar::AreaFile, std::ios::binary | std::ios::app) << ";\r\n";
    state.ResumeTiming();
    w->window.Reload();
  }
}

// One more letter typed in the find field, and taken back.
void WindowFindKeystroke(benchmark::State& state, TWindow* w) {
  QLineEdit& find = *w->window.Controls().FindEdit;
  find.setText(QStringLiteral("AREA"));
  bool longer = false;
  for (auto _ : state) find.setText((longer = !longer) ? QStringLiteral("AREA1") : "AREA");
  find.clear();
}

// A click on a column's caption: the order of the rows by that column.
void WindowColumnSort(benchmark::State& state, TWindow* w, int column) {
  AreaListView::TAreaListView& list = *w->window.Controls().Echos;
  // What a sort by the other columns reads is read once, as in idle time.
  list.sortByColumn(column, Qt::AscendingOrder);
  bool descending = false;
  for (auto _ : state) {
    list.sortByColumn(column,
                      (descending = !descending) ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  list.sortByColumn(AreaListModel::kTag, Qt::AscendingOrder);
}

// Choosing one link after the other in the link window.
void WindowChooseLink(benchmark::State& state, TWindow* w) {
  w->window.show();
  w->window.Controls().ToolButton12->click();
  QListWidget& links = *w->links.Controls().links;
  int row = 0;
  for (auto _ : state) links.setCurrentRow(row++ % 2);
  if (w->links.Controls().areas->count() == 0) state.SkipWithError("no area listed");
  w->links.Controls().ToolButton7->click();
}

// The link window's first look at a content it has not seen yet, as after
// an edit by another program: the known links and the chosen link's areas.
void WindowFirstLook(benchmark::State& state, TWindow* w) {
  w->window.show();
  w->window.Controls().ToolButton12->click();
  w->links.Controls().links->setCurrentRow(0);
  QListWidget& links = *w->links.Controls().links;
  for (auto _ : state) {
    state.PauseTiming();
    // Another content: one comment line more at the end.
    std::ofstream(SelfVar::AreaFile, std::ios::binary | std::ios::app) << ";\r\n";
    state.ResumeTiming();
    w->links.hide();
    w->links.show();
    links.setCurrentRow(0);
  }
  w->links.Controls().ToolButton7->click();
}

// Each switch shows a window that reads the file anew: the link window its
// known links, the area window its list.
void WindowSwitch(benchmark::State& state, TWindow* w, bool toLinks) {
  w->window.show();
  QToolButton& areaButton = *w->window.Controls().ToolButton12;
  QToolButton& linkButton = *w->links.Controls().ToolButton7;
  for (auto _ : state) {
    state.PauseTiming();
    if (!toLinks) areaButton.click();
    state.ResumeTiming();
    (toLinks ? areaButton : linkButton).click();
    state.PauseTiming();
    if (toLinks) linkButton.click();
    state.ResumeTiming();
  }
}

// The resident and peak memory of this process, in kilobytes.
struct TMemory {
  long resident = 0;
  long peak = 0;
};

TMemory MemoryNow() {
  TMemory memory;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) memory.resident = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) memory.peak = std::stol(line.substr(6));
  }
  return memory;
}

constexpr const char* kMemoryChild = "--memory-child";

// The child of the memory rows: the editor's start on the workspace in the
// current folder, its reading ahead in idle time done, then a select-all.
// Prints the resident memory before the first look, then resident and peak
// memory after each, in kilobytes.
int RunMemoryChild() {
  SelfVar::ResetGlobals();
  if (SelfVar::ReadVarsFromCTL() != SelfVar::StartResult::Continue) return 1;
  TWindow w;
  const TMemory base = MemoryNow();
  w.window.show();
  while (AreaCommands::ReadAhead()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  const TMemory started = MemoryNow();
  w.window.Controls().Echos->selectAll();
  QCoreApplication::processEvents();
  const TMemory selected = MemoryNow();
  std::printf("%ld %ld %ld %ld %ld\n", base.resident, started.resident, started.peak,
              selected.resident, selected.peak);
  return w.window.Controls().links->count() == 0 ? 1 : 0;
}

// Runs the child on Dir; its five numbers in megabytes, or nothing.
std::optional<std::array<double, 5>> MemoryOfChild(const std::string& self,
                                                   const std::string& dir) {
  const std::string command =
      "cd '" + dir + "' && XDG_CONFIG_HOME='" + dir + "/config' '" + self + "' " + kMemoryChild;
  std::unique_ptr<FILE, int (*)(FILE*)> child(::popen(command.c_str(), "r"), ::pclose);
  if (!child) return std::nullopt;
  std::array<long, 5> kb{};
  if (std::fscanf(child.get(), "%ld %ld %ld %ld %ld", &kb[0], &kb[1], &kb[2], &kb[3], &kb[4]) !=
      5) {
    return std::nullopt;
  }
  std::array<double, 5> mb{};
  for (std::size_t i = 0; i < kb.size(); ++i) mb[i] = static_cast<double>(kb[i]) / 1024.0;
  return mb;
}

// One size: its workspace and windows, made current before its benchmarks run.
struct TSize {
  explicit TSize(std::size_t areas) : workspace(areas), w(std::make_unique<TWindow>()) {}
  BenchWorkspace::Workspace workspace;
  std::unique_ptr<TWindow> w;
};

void Activate(TSize& size) {
  static const TSize* active = nullptr;
  if (active == &size) return;
  active = &size;
  std::filesystem::current_path(size.workspace.Dir());
  ::setenv("XDG_CONFIG_HOME", (size.workspace.Dir() + "/config").c_str(), 1);
  SelfVar::ResetGlobals();
  if (SelfVar::ReadVarsFromCTL() != SelfVar::StartResult::Continue) std::exit(1);
  size.w->window.ReloadAreaList();
}

std::string& SelfPath() {
  static std::string path;
  return path;
}

// The editor's memory before its first look at the file (the toolkit's
// own), after the start and after a select-all, as counters (megabytes);
// the time is that of the child's whole run.
void EditorMemory(benchmark::State& state, const TSize& size) {
  std::optional<std::array<double, 5>> mb;
  for (auto _ : state) mb = MemoryOfChild(SelfPath(), size.workspace.Dir());
  if (!mb) {
    state.SkipWithError("the memory child failed");
    return;
  }
  state.counters["base_MB"] = (*mb)[0];
  state.counters["start_MB"] = (*mb)[1];
  state.counters["start_peak_MB"] = (*mb)[2];
  state.counters["select_all_MB"] = (*mb)[3];
  state.counters["select_all_peak_MB"] = (*mb)[4];
}

void Register(TSize& size, std::size_t areas) {
  const std::string prefix = std::to_string(areas) + "/";
  // The library may keep the name's pointer: the texts live as long as the program.
  static std::deque<std::string> names;
  TSize* s = &size;
  const auto ms = [&](const std::string& name, auto body) {
    benchmark::RegisterBenchmark(names.emplace_back(prefix + name).c_str(),
                                 [s, body](benchmark::State& state) {
                                   Activate(*s);
                                   body(state, s->w.get());
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  };
  // First, while the area file is as generated.
  benchmark::RegisterBenchmark(names.emplace_back(prefix + "memory: editor").c_str(),
                               [s](benchmark::State& state) { EditorMemory(state, *s); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  ms("raw read of the area file", [](benchmark::State& st, TWindow*) { RawRead(st); });
  ms("commands: area list", [](benchmark::State& st, TWindow*) { LoadAreaList(st, false); });
  ms("commands: area list, filter view",
     [](benchmark::State& st, TWindow*) { LoadAreaList(st, true); });
  ms("commands: common links of all areas",
     [](benchmark::State& st, TWindow*) { CommonLinksOfAll(st); });
  ms("model: every area's links of a new content",
     [](benchmark::State& st, TWindow*) { TableOfNewContent(st); });
  ms("window: reload", WindowReload);
  ms("window: select all",
     [](benchmark::State& st, TWindow* w) { WindowSelectAll(st, w, Before::Nothing); });
  ms("window: select all, after another program's change",
     [](benchmark::State& st, TWindow* w) { WindowSelectAll(st, w, Before::OtherProgramsChange); });
  ms("window: select all, first after the start",
     [](benchmark::State& st, TWindow* w) { WindowSelectAll(st, w, Before::FreshStart); });
  ms("window: filter view switch", WindowFilterView);
  ms("window: reload after another program's change", WindowReloadAfterChange);
  ms("window: find keystroke", WindowFindKeystroke);
  ms("window: sort by tag",
     [](benchmark::State& st, TWindow* w) { WindowColumnSort(st, w, AreaListModel::kTag); });
  ms("window: sort by description", [](benchmark::State& st, TWindow* w) {
    WindowColumnSort(st, w, AreaListModel::kDescription);
  });
  ms("link window: choose a link", WindowChooseLink);
  ms("link window: first look after an edit", WindowFirstLook);
  ms("switch to the link window",
     [](benchmark::State& st, TWindow* w) { WindowSwitch(st, w, true); });
  ms("switch to the area window",
     [](benchmark::State& st, TWindow* w) { WindowSwitch(st, w, false); });
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("TEMP", "/tmp", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  FreedMemory::KeepForReuse();
  QApplication application(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], kMemoryChild) == 0) return RunMemoryChild();
  SelfPath() = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);

  std::vector<std::unique_ptr<TSize>> sizes;
  for (const std::size_t areas : {std::size_t{10000}, std::size_t{100000}}) {
    Register(*sizes.emplace_back(std::make_unique<TSize>(areas)), areas);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sizes.clear();
  std::filesystem::current_path("/");
  return 0;
}
