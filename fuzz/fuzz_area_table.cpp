// The windows' answers from the area table against the image routines, on
// area files of fuzzed lines (tags of few letters in both cases, transit
// flags, generated and raw link parts): the area list through the filter,
// the common links of a selection and the areas of a link, with their
// reports in order. Then the file is edited once, and the table made from
// the one before (which has read some of its areas) must answer as well.

#include <algorithm>

#include "FuzzSupport.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "maintenance/AreaSub.h"
#include "model/AreaFileImage.h"
#include "model/AreaQueries.h"
#include "model/AreaTable.h"
#include "model/TableLinkQueries.h"

namespace {

using FuzzSupport::Check;
using Strings = std::vector<std::string>;

constexpr std::string_view kSysAddress = "2:5020/1234";

// An answer and the reports made while it was found.
struct Answer {
  Strings result;
  Strings reports;
  bool operator==(const Answer&) const = default;
};

template <class Question>
Answer Ask(Question question) {
  Answer answer;
  const Basic::ReportSink previous = Basic::SetReportSink(
      [&answer](const Basic::Report& report) { answer.reports.push_back(report.text); });
  answer.result = question();
  Basic::SetReportSink(previous);
  return answer;
}

std::string Joined(const Strings& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::string FuzzedLineOrLines(FuzzedDataProvider& data) {
  static constexpr const char* kTags[] = {"a", "A", "b", "ru.fido", "RU.FIDO", "t"};
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return data.ConsumeRandomLengthString(40);
    case 1: {
      const FuzzSupport::GeneratedLine generated = FuzzSupport::GenerateAreaLine(data, kSysAddress);
      return "EchoArea " + std::string(data.PickValueInArray(kTags)) +
             generated.line.substr(std::string_view("EchoArea TAG").size());
    }
    default: {
      std::string line = "EchoArea " + std::string(data.PickValueInArray(kTags)) + " p ";
      if (data.ConsumeBool()) line += "-0 ";
      return line + data.ConsumeRandomLengthString(40);
    }
  }
}

// One line: line breaks in the fuzzed bytes become blanks.
std::string FuzzedLine(FuzzedDataProvider& data) {
  std::string line = FuzzedLineOrLines(data);
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  return line;
}

Strings FuzzedLines(FuzzedDataProvider& data) {
  Strings lines(data.ConsumeIntegralInRange(0, 8));
  for (auto& line : lines) line = FuzzedLine(data);
  return lines;
}

void CheckAnswers(FuzzedDataProvider& data, const Squish::AreaFileImage& image,
                  const Squish::AreaTable& table, std::string_view what) {
  const std::string file = std::string(what) + "\n" + image.Bytes();
  SelfVar::UseFilter = data.ConsumeBool();
  SelfVar::FilterSettings.ShowTransitAreas = data.ConsumeBool();
  SelfVar::FilterSettings.MustHaveLinks.clear();
  SelfVar::FilterSettings.MustMissLinks.clear();
  if (data.ConsumeBool())
    SelfVar::FilterSettings.MustHaveLinks.push_back(FuzzSupport::FullAddress(data));
  if (data.ConsumeBool())
    SelfVar::FilterSettings.MustMissLinks.push_back(FuzzSupport::FullAddress(data));
  const Answer list = Ask([&] { return AreaSub::AreaWindowList(image); });
  Check(Ask([&] { return AreaSub::AreaWindowList(table); }) == list, "area list", file);

  // The whole list, then a part of it with a tag that is not there.
  Strings selection = list.result;
  Check(Ask([&] { return AreaSub::CommonLinks(table, selection); }) ==
            Ask([&] { return AreaSub::CommonLinks(image, selection); }),
        "common links of the whole list", file);
  selection.erase(selection.begin(), selection.begin() + data.ConsumeIntegralInRange<std::size_t>(
                                                             0, selection.size()));
  if (data.ConsumeBool()) selection.push_back("MISSING");
  Check(Ask([&] { return AreaSub::CommonLinks(table, selection); }) ==
            Ask([&] { return AreaSub::CommonLinks(image, selection); }),
        "common links of a selection", file);

  const std::string address = FuzzSupport::FullAddress(data);
  Check(Squish::GetLinkedEchos(table, address) == Squish::GetLinkedEchos(image, address),
        "areas of a link", file + address);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports(kSysAddress);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  Strings lines = FuzzedLines(data);
  const Squish::AreaFileImage before = Squish::AreaFileImage::FromBytes("area.cfg", Joined(lines));
  Squish::AreaTable tableBefore(before);
  // Asked or not: the table after the edit takes over areas read and unread.
  if (data.ConsumeBool()) CheckAnswers(data, before, tableBefore, "the first content");

  // One edit: a line replaced, put in or taken out; some areas read ahead.
  const std::size_t at = data.ConsumeIntegralInRange<std::size_t>(0, lines.size());
  switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0:
      if (at < lines.size()) lines[at] = FuzzedLine(data);
      break;
    case 1:
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), FuzzedLine(data));
      break;
    default:
      if (at < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
  }
  tableBefore.ReadAhead(data.ConsumeIntegralInRange<std::size_t>(0, 8));
  const Squish::AreaFileImage after = Squish::AreaFileImage::FromBytes("area.cfg", Joined(lines));
  const Squish::AreaTable table(after, &tableBefore);
  CheckAnswers(data, after, table, "the edited content");
  return 0;
}
