#pragma once
// Reports of the model as the command line prints them: an error report as
// one line on stderr, "error: " + message + " [" + sender + "]", its line
// breaks shown as " / "; a notice on stdout as it is; a warning on stderr as
// "warning: " + text, on one line.

#include <ostream>
#include <string>
#include <string_view>

#include "core/Reports.h"

namespace ReportPrinter {

// The message of an error report on one line.
std::string OneLine(std::string_view message);
// A notice as printed: its CR LF line breaks as LF, ending in LF.
std::string NoticeText(std::string_view text);

// Routes every report to the two streams while alive; counts them.
class Printer {
 public:
  Printer(std::ostream& out, std::ostream& err);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  bool Reported() const { return m_reported; }

 private:
  std::ostream& m_out;
  std::ostream& m_err;
  bool m_reported = false;
  Basic::ReportSink m_previous;
};

}  // namespace ReportPrinter
