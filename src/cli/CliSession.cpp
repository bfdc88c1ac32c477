#include "cli/CliSession.h"

#include <utility>

#include "cli/Selection.h"
#include "cli/UnifiedDiff.h"
#include "core/Address.h"
#include "core/SelfVar.h"
#include "model/AreaQueries.h"

namespace CliSession {

Squish::AreaFileImage& Session::EditableImage() {
  if (!m_image) m_image = Squish::AreaFileImage::Load(SelfVar::AreaFile);
  return *m_image;
}

const std::vector<std::string>& Session::AreaList() {
  if (!m_areaList) m_areaList = Squish::GetAreaList(Image());
  return *m_areaList;
}

std::vector<std::string> Session::Select(const std::vector<std::string>& selectors, bool all) {
  Selection::Result result = Selection::Select(AreaList(), selectors, all);
  if (result.unmatched) throw CommandError("no area matches \"" + *result.unmatched + "\"");
  if (result.tags.empty()) throw CommandError("no area selected: the area file has no areas");
  return std::move(result.tags);
}

std::string Session::CompleteAddress(std::string_view address) {
  return Basic::ExpandAddress(address, SelfVar::SysAddress);
}

std::vector<std::string> Session::CompleteAddresses(const std::vector<std::string>& addresses) {
  std::vector<std::string> full;
  for (const std::string& address : addresses) full.push_back(CompleteAddress(address));
  return full;
}

void Session::PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) m_out << line << '\n';
}

void Session::PrintDiff(std::string_view before, std::string_view after) {
  PrintDiff(before, after, SelfVar::AreaFile);
}

void Session::PrintDiff(std::string_view before, std::string_view after, std::string_view newName) {
  m_out << UnifiedDiff::Diff(before, after, SelfVar::AreaFile, newName);
}

}  // namespace CliSession
