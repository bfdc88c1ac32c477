// The two reports and their exact texts, the replaceable sink, PadRight.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Reports.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::ReportRecorder;

// Without a sink of its own (the editor's screenshot mode), a report goes to
// stderr with LF line breaks only.
TEST(ReportsTest, TheDefaultSinkPrintsLinesWithoutCr) {
  // The sink is state shared by the tests: SetReportSink returns the one it replaces, which is put
  // back before the test ends. An empty function selects the default output.
  const Basic::ReportSink previous = Basic::SetReportSink({});
  std::ostringstream captured;
  std::streambuf* const old = std::cerr.rdbuf(captured.rdbuf());
  // The CR LF inside the message must come out as one LF, and the CR LF LF that ShowError puts
  // before "Sender:" as two, which leaves one blank line.
  Basic::ShowError("File x does not exists!\r\nCheck file name in Vars.ctl", "S");
  // A CR on its own counts as a line break too and is turned into LF, not dropped.
  Basic::ShowMsg("one\rtwo");
  // std::cerr needs its own buffer back before captured is destroyed, or later output would go to
  // a dead buffer.
  std::cerr.rdbuf(old);
  Basic::SetReportSink(previous);
  EXPECT_EQ(captured.str(),
            "Velkoran Error: Error: File x does not exists!\nCheck file name in Vars.ctl\n\n"
            "Sender: S\nSorry for possible inconvenience\n"
            "Velkoran Message: one\ntwo\n");
}

// The message is set between "Error: " and CR LF LF without being checked or trimmed, so an empty
// one still leaves "Error: " with its trailing space.
TEST(ReportsTest, ShowErrorBuildsTheErrorBox) {
  const struct {
    const char* message;
    const char* sender;
    const char* text;
  } cases[] = {
      {"Can't open Vars.CTL", "Unit Squish, proc ReadVarsFromCTL",
       "Error: Can't open Vars.CTL\r\n\nSender: Unit Squish, proc ReadVarsFromCTL\r\n"
       "Sorry for possible inconvenience"},
      {"", "Unit Basic, func RightAddress",
       "Error: \r\n\nSender: Unit Basic, func RightAddress\r\nSorry for possible inconvenience"},
      // Bytes pass through untouched (a CP866 path, a line break in the message).
      {"File \x8F\xE0.cfg does not exists!\r\nCheck file name in Vars.ctl", "S",
       "Error: File \x8F\xE0.cfg does not exists!\r\nCheck file name in Vars.ctl\r\n\nSender: S\r\n"
       "Sorry for possible inconvenience"},
  };
  for (const auto& c : cases) {
    ReportRecorder reports;
    Basic::ShowError(c.message, c.sender);
    // Stops the test when nothing was recorded, since index 0 below would then be out of range.
    ASSERT_EQ(reports.Reports().size(), 1u);
    const Basic::Report& r = reports.Reports()[0];
    EXPECT_EQ(r.kind, Basic::ReportKind::Error);
    EXPECT_EQ(r.caption, "Velkoran Error");
    EXPECT_EQ(r.text, c.text);
    // Message and sender also travel in the report as they were passed in, apart from the
    // assembled text.
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.sender, c.sender);
  }
}

TEST(ReportsTest, ShowMsgShowsTheTextAlone) {
  ReportRecorder reports;
  Basic::ShowMsg("Uninstall complete");
  ASSERT_EQ(reports.Reports().size(), 1u);
  const Basic::Report& r = reports.Reports()[0];
  EXPECT_EQ(r.kind, Basic::ReportKind::Message);
  EXPECT_EQ(r.caption, "Velkoran Message");
  EXPECT_EQ(r.text, "Uninstall complete");
  EXPECT_EQ(r.sender, "");
}

// While the inner recorder lives it alone gets "one"; after its scope the outer sink is back and
// gets "two". The count is therefore 1; it would be 2 if reports reached both sinks.
TEST(ReportsTest, TheSinkIsReplacedAndRestored) {
  int outer = 0;
  const Basic::ReportSink before = Basic::SetReportSink([&](const Basic::Report&) { ++outer; });
  {
    ReportRecorder inner;
    Basic::ShowMsg("one");
    EXPECT_EQ(inner.Lines(), std::vector<std::string>{"one"});
  }
  Basic::ShowError("two", "S");
  EXPECT_EQ(outer, 1);
  Basic::SetReportSink(before);
}

TEST(ReportsTest, WithoutASinkReportsGoToStandardError) {
  const Basic::ReportSink before = Basic::SetReportSink(nullptr);
  // Captures the stderr descriptor, where the first test swaps only the buffer of std::cerr. The
  // searches below look for single phrases, so line breaks play no part.
  testing::internal::CaptureStderr();
  Basic::ShowError("Can't open Vars.CTL", "Unit Squish, proc ReadVarsFromCTL");
  const std::string printed = testing::internal::GetCapturedStderr();
  Basic::SetReportSink(before);
  EXPECT_NE(printed.find("Velkoran Error"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Error: Can't open Vars.CTL"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Sender: Unit Squish, proc ReadVarsFromCTL"), std::string::npos)
      << printed;
}

// The column is a minimum width: "RU.FIDO" has 7 characters, so 5 and 7 return it uncut and 10
// adds three spaces.
TEST(ReportsTest, PadRightWidensToTheColumn) {
  EXPECT_EQ(Basic::PadRight("RU.FIDO", 5), "RU.FIDO");
  EXPECT_EQ(Basic::PadRight("RU.FIDO", 7), "RU.FIDO");
  EXPECT_EQ(Basic::PadRight("RU.FIDO", 10), "RU.FIDO   ");
  EXPECT_EQ(Basic::PadRight("", 2), "  ");
}

}  // namespace
