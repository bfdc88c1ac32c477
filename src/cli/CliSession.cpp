#include "cli/CliSession.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "cli/CliArgs.h"
#include "cli/ReportPrinter.h"
#include "cli/Selection.h"
#include "cli/TerminalText.h"
#include "cli/UnifiedDiff.h"
#include "core/Address.h"
#include "core/SelfVar.h"
#include "core/TagPattern.h"
#include "core/Words.h"
#include "model/AreaQueries.h"

namespace CliSession {

std::istream& Session::In() { return m_terminal.in != nullptr ? *m_terminal.in : std::cin; }

Squish::AreaFileImage& Session::EditableImage() {
  if (!m_image) m_image = Squish::AreaFileImage::Load(SelfVar::AreaFile);
  return *m_image;
}

Squish::AreaFileImage Session::TakeImage() {
  Squish::AreaFileImage image = std::move(EditableImage());
  m_image.reset();
  return image;
}

const std::vector<std::string>& Session::AreaList() {
  if (!m_areaList) m_areaList = Squish::GetAreaList(Image());
  return *m_areaList;
}

std::optional<Selection::Result> Session::SelectByIndex(const std::vector<std::string>& selectors) {
  // Only plain tags of a file where no tag repeats, without the filter view:
  // then each tag names one line, and the list order is the order of the
  // folded tags.
  if (SelfVar::UseFilter || selectors.empty()) return std::nullopt;
  const Squish::AreaFileImage& image = Image();
  std::vector<std::pair<std::string, std::string>> found;  // folded, as listed
  for (const std::string& selector : selectors) {
    if (TagPattern::IsPattern(selector) || image.AreaLineCount(selector) != 1) return std::nullopt;
    const std::optional<std::size_t> line = image.FindAreaLine(selector);
    // A tag the list lacks is told as the list tells it.
    if (!line || !Squish::IsAreaLine(image.Line(*line))) return std::nullopt;
    const std::string_view tag = Squish::AreaTagOf(image.Line(*line));
    found.emplace_back(TFUnit::LowerCase(tag), TFUnit::UpperCase(tag));
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  Selection::Result result;
  for (auto& [folded, listed] : found) result.tags.push_back(std::move(listed));
  return result;
}

std::vector<std::string> Session::Select(const std::vector<std::string>& selectors, bool all) {
  Selection::Result result;
  if (all && selectors.empty()) {
    // Every area: the list itself is handed over, not copied.
    AreaList();
    result.tags = std::move(*m_areaList);
    m_areaList.reset();
  } else if (std::optional<Selection::Result> indexed =
                 all ? std::nullopt : SelectByIndex(selectors)) {
    // A few areas named by tag are looked up, not found in a sorted list of all.
    result = std::move(*indexed);
  } else {
    result = Selection::Select(AreaList(), selectors, all);
  }
  if (result.unmatched) throw CommandError("no area matches \"" + *result.unmatched + "\"");
  if (result.tags.empty()) throw CommandError("no area selected: the area file has no areas");
  return std::move(result.tags);
}

namespace {

// A typed argument in a message: a 100 KB one must not flood the terminal.
std::string Shortened(std::string_view typed) {
  constexpr std::size_t kShown = 40;
  if (typed.size() <= kShown) return TerminalText::Escaped(typed);
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(typed[cut]) & 0xC0) == 0x80) --cut;
  return TerminalText::Escaped(typed.substr(0, cut)) + "...";
}

}  // namespace

std::string Session::CompleteAddress(std::string_view address) {
  std::string full = Basic::ExpandAddress(TFUnit::Trim(address), SelfVar::SysAddress);
  if (!Basic::IsRightAddress(full))
    throw CliArgs::UsageError("Wrong address \"" + Shortened(address) + "\"");
  return full;
}

std::vector<std::string> Session::CompleteAddresses(const std::vector<std::string>& addresses) {
  std::vector<std::string> full;
  for (const std::string& address : addresses) full.push_back(CompleteAddress(address));
  return full;
}

std::string Session::AreaText(std::string_view bytes) const {
  if (m_raw) return std::string(bytes);
  return TerminalText::ForLocale(TerminalText::AreaText(bytes));
}

void Session::PrintLine(std::string_view line) { m_out << AreaText(line) << '\n'; }

void Session::PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PrintLine(line);
}

void Session::PrintNames(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    m_out << (m_raw ? name : TerminalText::Escaped(name)) << '\n';
  }
}

void Session::PrintDiff(std::string_view before, std::string_view after) {
  PrintDiff(before, after, SelfVar::AreaFile);
}

void Session::PrintDiff(std::string_view before, std::string_view after, std::string_view newName) {
  if (m_raw) {
    m_out << UnifiedDiff::Diff(before, after, SelfVar::AreaFile, newName);
    return;
  }
  // Only the lines of the file are decoded: the names are the system's own.
  m_out << TerminalText::ForLocale(UnifiedDiff::Diff(
      before, after, TerminalText::Escaped(SelfVar::AreaFile), TerminalText::Escaped(newName),
      [](std::string_view line) { return TerminalText::AreaText(line); }));
}

void Session::Warn(std::string_view text) {
  m_err << "warning: " << ReportPrinter::Text(text) << '\n';
}

bool Session::Confirm(std::string_view question) {
  m_err << ReportPrinter::Text(question) << " [y/N] " << std::flush;
  std::string answer;
  if (!Interactive() || !std::getline(*m_terminal.in, answer)) return false;
  answer = TFUnit::LowerCase(TFUnit::Trim(answer));
  return answer == "y" || answer == "yes";
}

void Session::Tell(std::string_view text) { m_out << text << '\n'; }

}  // namespace CliSession
