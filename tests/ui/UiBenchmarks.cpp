// How the area window's work scales: the command layer and the window itself
// on a generated area file of 10,000 areas with 40 links each. Each should
// stay well under a tenth of a second. Not run as a test.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "AreaFileGenerator.h"
#include "BenchWorkspace.h"
#include "core/FileSys.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"
#include "model/AreaQueries.h"
#include "ui/AreaCommands.h"
#include "ui/ColorSet.h"
#include "ui/SettingsStore.h"
#include "ui/fmEditAreasUnit.h"

namespace {

constexpr std::size_t kAreas = 10000;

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
  for (auto _ : state) benchmark::DoNotOptimize(AreaCommands::CommonLinks(tags, true));
}

void LinkListsOfAll(benchmark::State& state) {
  const std::vector<std::string> tags = AreaCommands::LoadAreaList();
  for (auto _ : state) benchmark::DoNotOptimize(Squish::GetLinkedLinksOfAreas(tags));
}

void IntersectAll(benchmark::State& state) {
  const auto lists = Squish::GetLinkedLinksOfAreas(AreaCommands::LoadAreaList());
  for (auto _ : state) benchmark::DoNotOptimize(AreaSub::IntersectLinkLists(lists));
}

struct TWindow {
  SettingsStore::TSettingsStore store;
  ColorSet::TColorSet colors;
  fmEditAreasUnit::TfmEditAreas window{store, colors};
};

void WindowReload(benchmark::State& state, TWindow* w) {
  for (auto _ : state) w->window.ReloadAreaList();
}

void WindowSelectAll(benchmark::State& state, TWindow* w) {
  for (auto _ : state) {
    state.PauseTiming();
    w->window.Controls().Echos->clearSelection();
    state.ResumeTiming();
    w->window.Controls().Echos->selectAll();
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

}  // namespace

int main(int argc, char** argv) {
  ::setenv("TEMP", "/tmp", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);

  BenchWorkspace::Workspace workspace(kAreas);
  std::filesystem::current_path(workspace.Dir());
  ::setenv("XDG_CONFIG_HOME", (workspace.Dir() + "/config").c_str(), 1);
  if (SelfVar::ReadVarsFromCTL() != SelfVar::StartResult::Continue) return 1;
  auto w = std::make_unique<TWindow>();
  w->window.ReloadAreaList();

  const auto ms = [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  ms(benchmark::RegisterBenchmark("10000/raw read of the area file", RawRead));
  ms(benchmark::RegisterBenchmark("10000/commands: area list", LoadAreaList, false));
  ms(benchmark::RegisterBenchmark("10000/commands: area list, filter view", LoadAreaList, true));
  ms(benchmark::RegisterBenchmark("10000/commands: common links of all areas", CommonLinksOfAll));
  ms(benchmark::RegisterBenchmark("10000/model: link lists of all areas", LinkListsOfAll));
  ms(benchmark::RegisterBenchmark("10000/model: intersection of all", IntersectAll));
  ms(benchmark::RegisterBenchmark("10000/window: reload", WindowReload, w.get()));
  ms(benchmark::RegisterBenchmark("10000/window: select all", WindowSelectAll, w.get()));
  ms(benchmark::RegisterBenchmark("10000/window: filter view switch", WindowFilterView, w.get()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  w.reset();
  std::filesystem::current_path("/");
  return 0;
}
