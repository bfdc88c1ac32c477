// The command-line tool gives what the model routines give: on a generated
// workspace, every command's output or bytes equal the single-area routines
// called one after another in the window's order, reports included.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "AreaFileGenerator.h"
#include "CliWorkspace.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileImage.h"
#include "model/AreaFlagOps.h"
#include "model/AreaQueries.h"
#include "model/SubscriptionEdits.h"

namespace {

using CliWorkspace::Lines;
using CliWorkspace::Workspace;

// Each test does the same job twice on separate copies of one generated area file: once through
// the tool as a command, once by calling the model in this process. The model calls work on the
// global settings of SelfVar, so they belong inside the function handed to InProcess, which loads
// those settings first.
class CliModelAgreement : public ::testing::Test {
 protected:
  const std::string m_bytes = AreaFileGenerator::Generate({300, 12, 7, "\n"});
  const std::string m_vars = AreaFileGenerator::VarsCtl("squish.cfg");

  struct ModelResult {
    std::string bytes;
    std::vector<std::string> reports;  // "error: message [sender]" as the tool prints them
  };

  // Runs Work in this process on a copy of the workspace, settings read from its vars.ctl.
  ModelResult InProcess(const std::function<void()>& work) const {
    // Declared first and so destroyed last: the objects below that refer to this folder are gone
    // before it is.
    const TestSupport::Scratch scratch;
    scratch.Write("vars.ctl", m_vars);
    scratch.Write("squish.cfg", m_bytes);
    scratch.Write("msgbase/NEWAREA.SQD", "");
    const TestSupport::WorkingDirectory here(scratch.Dir());
    const TestSupport::EnvironmentVariable temp("TEMP", scratch.Path("tmp").c_str());
    const TestSupport::ReportRecorder recorder;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // has to return one. The work therefore runs even after a failed start.
    EXPECT_EQ(SelfVar::ReadVarsFromCTL(), SelfVar::StartResult::Continue);
    work();
    // The file is read back after the work and before the scratch folder goes out of scope.
    ModelResult result{scratch.Read("squish.cfg"), {}};
    for (const std::string& line : recorder.Lines()) result.reports.push_back("error: " + line);
    return result;
  }

  // The area window's list, and the tags of it that begin with Prefix.
  static std::vector<std::string> WindowList(std::string_view prefix = {}) {
    std::vector<std::string> tags = Squish::GetAllAreas();
    // The order counts, since lists are compared line by line and edits are made in this order.
    // Tags that compare equal keep the order GetAllAreas gave them.
    std::stable_sort(tags.begin(), tags.end(), TFUnit::TextLess);
    // Keeps the tags where the prefix is found at position 0: "SU." keeps SU.GENERAL and drops
    // RU.SU.X. The default empty prefix is found at 0 in any tag, so nothing is dropped.
    std::erase_if(tags, [&](const std::string& tag) { return tag.rfind(prefix, 0) != 0; });
    return tags;
  }

  // The function must make the same edit as the arguments, call by call. File bytes, error lines
  // with their order, and exit status all have to agree.
  void ExpectSameEdit(const std::vector<std::string>& args, const std::function<void()>& oneByOne) {
    const Workspace workspace(m_bytes, m_vars);
    const auto cli = workspace.Run(args);
    const ModelResult model = InProcess(oneByOne);
    // Guards against an edit that matches no area, where two untouched files would agree and prove
    // nothing.
    EXPECT_NE(model.bytes, m_bytes) << args.front();
    EXPECT_EQ(workspace.Area(), model.bytes) << args.front();
    // The tool's warnings (a link already there or not there) have no model report.
    std::string errors;
    std::istringstream lines(cli.err);
    for (std::string line; std::getline(lines, line);) {
      // Works line by line: "warning: a", "error: b" leaves "error: b". getline strips the line
      // end, so it is put back for the comparison.
      if (line.rfind("warning: ", 0) != 0) errors += line + "\n";
    }
    EXPECT_EQ(errors, Lines(model.reports)) << args.front();
    // One report is enough for status 1, although the check above demands that the file was
    // changed: areas that fail do not hold back the others.
    EXPECT_EQ(cli.status, model.reports.empty() ? 0 : 1);
  }
};

TEST_F(CliModelAgreement, ReadOnlyCommands) {
  const Workspace workspace(m_bytes, m_vars);
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> expected;
  // Only the lists gathered through the reference are used; the returned bytes are dropped. The
  // tool runs after this, on its own workspace.
  InProcess([&] {
    expected.push_back({{"areas"}, WindowList()});

    const std::vector<std::string> ru = WindowList("RU.");
    // The intersection starts from the first area's links, as an empty start would stay empty.
    // With lists {A, B, C}, {B, C} and {C, D} only C is left. The generated file must hold at
    // least four RU. areas, because ru[3] is used below.
    std::vector<std::string> common = Squish::GetLinkedLinks(ru.front(), true, false);
    for (std::size_t i = 1; i < ru.size(); ++i) {
      std::vector<std::string> next = Squish::GetLinkedLinks(ru[i], true, false);
      common = AreaSub::IntersectLinkLists(common, next);
    }
    expected.push_back({{"links", "RU.*"}, common});
    std::vector<std::string> one = Squish::GetLinkedLinks(ru[3], true, false);
    Squish::SortLinksByAddress(one);
    expected.push_back({{"links", ru[3], "--sort"}, one});

    expected.push_back({{"link-areas", "2:5030/3"}, Squish::GetLinkedEchos("2:5030/3")});
    expected.push_back({{"known-links"}, Squish::GetKnownLinks()});
    expected.push_back({{"transit"}, AreaSub::GetTransitAreas()});

    // Set last, because WindowList follows these globals and the lists above are meant to be
    // unfiltered. The command gives the same links in short form: 7 for 2:5020/7 and 5030/3 for
    // 2:5030/3.
    SelfVar::TransitAreaList = AreaSub::GetTransitAreas();
    SelfVar::FilterSettings.MustHaveLinks = {"2:5020/7"};
    SelfVar::FilterSettings.MustMissLinks = {"2:5030/3"};
    SelfVar::UseFilter = true;
    expected.push_back(
        {{"areas", "--filter", "--must-have", "7", "--must-miss", "5030/3"}, WindowList()});
  });
  for (const auto& [args, lines] : expected) {
    const auto result = workspace.Run(args);
    EXPECT_EQ(result.status, 0) << args.front() << result.err;
    EXPECT_EQ(result.out, Lines(lines)) << args.front();
  }
}

TEST_F(CliModelAgreement, AddingLinks) {
  ExpectSameEdit({"add-link", "2:5020/9999", "1:106/77", "7", "--to", "SU.*"}, [] {
    // Links outside, areas inside: one link goes to all the SU. areas before the next link starts.
    for (const char* link : {"2:5020/9999", "1:106/77", "2:5020/7"}) {
      for (const std::string& tag : WindowList("SU.")) Squish::AddRemove_Link(tag, link, true);
    }
  });
}

TEST_F(CliModelAgreement, RemovingLinks) {
  ExpectSameEdit({"remove-link", "52", "2:5020/7", "--from", "R*"}, [] {
    // The nesting is the other way round from adding: both links leave one area before the next
    // area is touched.
    for (const std::string& tag : WindowList("R")) {
      for (const char* link : {"2:5020/52", "2:5020/7"}) Squish::AddRemove_Link(tag, link, false);
    }
  });
}

TEST_F(CliModelAgreement, SettingStatesReportsTheAreasWithoutTheLink) {
  ExpectSameEdit({"set-state", "rowo", "7", "52", "--in", "RU.*"}, [] {
    // Areas without the link are reported as they are met, so this nesting fixes the order of the
    // expected error lines: for each area, first 7, then 52.
    for (const std::string& tag : WindowList("RU.")) {
      for (const char* link : {"2:5020/7", "2:5020/52"}) Squish::SetLinkState(tag, link, 4);
    }
  });
}

TEST_F(CliModelAgreement, TheConfigurationWriteStep) {
  ExpectSameEdit({"config", "MO.*", "--group", "z", "--store-last", "off", "--transit"}, [] {
    // In this table an empty value removes the flag, "-" sets it without a value, and other text
    // becomes its value. The group is typed as "z" but expected as "Z".
    const std::vector<std::pair<int, std::string>> writes = {
        {SelfVar::kFlagGroup, "Z"}, {SelfVar::kFlagStoreLast, ""}, {SelfVar::kFlagTransit, "-"}};
    for (const auto& [flag, value] : writes) {
      for (const std::string& tag : WindowList("MO.")) {
        // The line is read afresh for each flag, so the transit pass starts from a line that
        // already has the new group. A line kept from before would undo the earlier writes.
        std::string line = TFUnit::GetFileString("echoarea", 2, tag, SelfVar::AreaFile);
        if (value.empty()) {
          Squish::RemoveAreaFlag(line, 3, flag);
        } else {
          Squish::SetAreaFlag(line, 3, flag, value == "-" ? "" : value);
        }
        Squish::ChangeInFile(2, tag, line, SelfVar::AreaFile);
      }
    }
  });
}

TEST_F(CliModelAgreement, RemovingAreas) {
  ExpectSameEdit({"remove-area", "PVT.*", "FIDO.*"}, [] {
    // The tags are gathered in another order than the command names them, and then sorted as one
    // list, since two sorted lists joined need not be in order.
    std::vector<std::string> tags = WindowList("FIDO.");
    const std::vector<std::string> pvt = WindowList("PVT.");
    tags.insert(tags.end(), pvt.begin(), pvt.end());
    // The window removes from its last selected item to its first.
    std::stable_sort(tags.begin(), tags.end(), TFUnit::TextLess);
    // Walked backwards, so a PVT. area goes before a FIDO. one.
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) AreaSub::ProcessDelEcho(*tag, false);
  });
}

}  // namespace
