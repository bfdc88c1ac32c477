#pragma once
// Reports of the model as the command line prints them, all on stderr: an
// error report as "error: " + message + " [" + sender + "]"; a notice of a
// routine (every notice of the model refuses a value or a target) as
// "error: " + what it was about + ": " + text; a warning (the work was done,
// the command does not fail) as "warning: " + text. Line breaks inside a
// report are LF; control bytes are escaped.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Reports.h"

namespace ReportPrinter {

// A report's text as printed: CR LF and lone CR line breaks as LF, control
// bytes escaped, in the locale's character set.
std::string Text(std::string_view message);
// A notice as printed on stdout (the rebuild's success): Text, ending in LF.
std::string NoticeText(std::string_view text);

// Routes every report to stderr while alive; counts the failures.
class Printer {
 public:
  explicit Printer(std::ostream& err);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Reports of the start are held until it is known whether the start ended
  // the program (errors) or went on (warnings, no failure).
  void HoldStartReports();
  void ReleaseStartReports(bool startEnded);

  bool Reported() const { return m_reported; }

 private:
  void Print(const Basic::Report& report, std::string_view kind);

  std::ostream& m_err;
  bool m_reported = false;
  bool m_holding = false;
  std::vector<Basic::Report> m_held;
  Basic::ReportSink m_previous;
};

}  // namespace ReportPrinter
