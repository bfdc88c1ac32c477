#include "ui/CommandGuard.h"

#include "core/Reports.h"

namespace CommandGuard {

void ShowGeneralError(std::string_view text) {
  Basic::Report report;
  report.kind = Basic::ReportKind::Error;
  report.caption = std::string(kGeneralCaption);
  report.text = std::string(text);
  report.message = report.text;
  // Reports offers no call for a report of the caller's own form, so the
  // current sink is taken out for a moment and put back before it is used.
  const Basic::ReportSink sink = Basic::SetReportSink(nullptr);
  Basic::SetReportSink(sink);
  try {
    sink(report);
  } catch (...) {
    // A sink that fails must not take the event loop down with it.
  }
}

}  // namespace CommandGuard
