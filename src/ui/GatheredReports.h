#pragma once
// The reports of one command over many areas, gathered and shown together in
// one box at its end: a box per pair would leave the sysop thousands of clicks.

#include <cstddef>
#include <vector>

#include "core/Reports.h"

namespace GatheredReports {

// How many reports the one box lists before it only counts the rest.
inline constexpr std::size_t kListed = 20;

// The one report that stands for Reports (not empty): the only one as it
// is, else the first kListed texts under the first one's caption, and how
// many more there were.
Basic::Report Combine(const std::vector<Basic::Report>& reports);

// While alive, every report is gathered instead of shown; at the end of the
// scope the previous sink is back and receives the combined report, if any.
class TGathering {
 public:
  TGathering();
  ~TGathering();
  TGathering(const TGathering&) = delete;
  TGathering& operator=(const TGathering&) = delete;

 private:
  std::vector<Basic::Report> m_reports;
  Basic::ReportSink m_previous;
};

}  // namespace GatheredReports
