/*
 * Gathers reports while a batch object lives and hands one combined report to the earlier sink
 * when it ends. The constructor installs a sink that only appends to the batch's list. The
 * destructor puts the old sink back before showing anything, so a report raised during the showing
 * no longer reaches the dying object.
 */
#include "ui/shared/ReportBatch.h"

#include <algorithm>
#include <string>

namespace ReportBatch {
namespace {

// One report on one line: an error's message with its sender, a notice as it is.
std::string OneLine(const Basic::Report& report) {
  if (report.kind == Basic::ReportKind::Error) return report.message + " [" + report.sender + "]";
  return report.text;
}

}  // namespace

Basic::Report Combine(const std::vector<Basic::Report>& reports) {
  if (reports.size() == 1) return reports.front();
  Basic::Report combined;
  const bool anyError = std::any_of(reports.begin(), reports.end(), [](const Basic::Report& r) {
    return r.kind != Basic::ReportKind::Message;
  });
  combined.kind = anyError ? Basic::ReportKind::Error : Basic::ReportKind::Message;
  const bool oneCaption = std::all_of(reports.begin(), reports.end(), [&](const Basic::Report& r) {
    return r.caption == reports.front().caption;
  });
  combined.caption = oneCaption ? reports.front().caption : std::string("Velkoran Error");
  const std::size_t shown = std::min(reports.size(), kShownReports);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) combined.text += "\r\n";
    combined.text += OneLine(reports[i]);
  }
  // With 23 reports, 20 lines are followed by "... and 3 more".
  if (reports.size() > shown) {
    combined.text += "\r\n... and " + std::to_string(reports.size() - shown) + " more";
  }
  combined.message = combined.text;
  return combined;
}

// The sink captures this object; m_reports is declared before m_previous, so the list exists
// before the sink can fill it.
TReportBatch::TReportBatch()
    : m_previous(Basic::SetReportSink([this](const Basic::Report& r) { m_reports.push_back(r); })) {
}

TReportBatch::~TReportBatch() {
  Basic::ReportSink previous = m_previous;
  Basic::SetReportSink(std::move(m_previous));
  // Combine reads the first report, so it needs at least one.
  if (m_reports.empty()) return;
  try {
    previous(Combine(m_reports));
  } catch (...) {
    // Showing the reports must not end the program from a destructor.
  }
}

}  // namespace ReportBatch
