#pragma once
// The reports of one command gathered and shown together at its end: a
// command over thousands of pairs must not leave the sysop a box per pair.

#include <cstddef>
#include <vector>

#include "core/Reports.h"

namespace ReportBatch {

inline constexpr std::size_t kShownReports = 20;

// The one report that stands for Reports: a single report as it is; several
// as one box listing the first kShownReports, one per line, and how many more.
Basic::Report Combine(const std::vector<Basic::Report>& reports);

// While alive, every report is gathered; at the end the gathered ones go,
// combined, to the sink that was there before.
class TReportBatch {
 public:
  TReportBatch();
  ~TReportBatch();
  TReportBatch(const TReportBatch&) = delete;
  TReportBatch& operator=(const TReportBatch&) = delete;

 private:
  std::vector<Basic::Report> m_reports;
  Basic::ReportSink m_previous;
};

}  // namespace ReportBatch
