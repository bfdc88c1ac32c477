/*
 * Holds back the reports made during a scope and passes them on as one. The constructor puts in a
 * sink that stores them; the destructor restores the earlier sink and gives it what Combine makes
 * of them.
 */
#include "ui/GatheredReports.h"

#include <string>

namespace GatheredReports {

Basic::Report Combine(const std::vector<Basic::Report>& reports) {
  if (reports.size() == 1) return reports.front();
  Basic::Report combined;
  combined.kind = reports.front().kind;
  combined.caption = reports.front().caption;
  for (std::size_t i = 0; i < reports.size() && i < kListed; ++i) {
    if (i > 0) combined.text += "\n\n";
    combined.text += reports[i].text;
  }
  // With 23 reports, 20 texts are listed and the last line says "... and 3 more".
  if (reports.size() > kListed) {
    combined.text += "\n\n... and " + std::to_string(reports.size() - kListed) + " more";
  }
  combined.message = combined.text;
  return combined;
}

TGathering::TGathering()
    : m_previous(Basic::SetReportSink(
          [this](const Basic::Report& report) { m_reports.push_back(report); })) {}

TGathering::~TGathering() {
  const Basic::ReportSink previous = m_previous;
  // Restored before showing, so a report made meanwhile no longer lands in m_reports.
  Basic::SetReportSink(previous);
  // Shown by a sink that may fail; a destructor must not let that out.
  try {
    if (!m_reports.empty()) previous(Combine(m_reports));
  } catch (...) {
  }
}

}  // namespace GatheredReports
