#include "SubscriptionEdits.h"

#include <algorithm>

#include "core/Address.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"
#include "model/AreaFlagOps.h"
#include "model/LineEditsAhead.h"
#include "model/LinkEntries.h"
#include "model/LinkPart.h"
#include "model/LinkPartRewrite.h"
#include "model/LinkScan.h"

namespace Squish {

std::optional<AreaLineToEdit> FindAreaLineToEdit(const AreaFileImage& image, std::string_view tag) {
  if (!image.Exists()) {
    image.GetAreaLine(tag);
    return std::nullopt;
  }
  const std::optional<std::size_t> at = image.FindAreaLine(tag);
  if (!at) return std::nullopt;
  const std::string_view line = TFUnit::CodeOf(image.Line(*at));
  if (line.empty()) return std::nullopt;
  return AreaLineToEdit{*at, line};
}

std::optional<std::string> LinkAddressToEdit(std::string_view typed) {
  std::string address = Basic::ExpandAddress(TFUnit::Trim(typed), SelfVar::SysAddress);
  if (!Basic::RightAddress(address)) return std::nullopt;
  return address;
}

bool RewriteLinkState(std::string_view line, std::string_view target, int state, std::string& out) {
  if (target.empty()) return false;
  const std::size_t offset = PartOffset(line);
  const std::string_view part = line.substr(offset);
  thread_local std::vector<PartWord> words;
  ReadPartWords(part, SelfVar::SysAddress, false, true, words);
  for (const PartWord& word : words) {
    if (!word.IsLinkPlace() || word.full != target) continue;
    // Only the state token changes: the address stays as it was written.
    out.assign(line.substr(0, offset + word.begin));
    out += StateToken(state);
    out += part.substr(word.addressAt);
    return true;
  }
  return false;
}

void SetLinkState(AreaFileImage& image, std::string_view area, std::string_view link, int state,
                  const PreparedLine* prepared) {
  // A line rewritten ahead, found where the look-ups still find it and
  // unchanged since: its area was found, with a path, holding the link.
  if (TakePrepared(image, prepared)) return;
  std::string tag(area);
  std::string linkArg(link);
  if (HasMark(tag)) {
    linkArg = tag.substr(0, 2) + linkArg;
    tag.erase(0, 2);
  }
  const std::optional<AreaLineToEdit> found = FindAreaLineToEdit(image, tag);
  if (!found) {
    Basic::ShowError("Area not found", kSetLinkStateSender);
    return;
  }
  if (!HasPath(found->line)) {
    ReportNoPath(tag, kSetLinkStateSender);
    return;
  }
  const std::string target(WithoutMark(linkArg));
  // The image keeps a copy: one buffer serves every line of a bulk edit.
  thread_local std::string newLine;
  if (RewriteLinkState(found->line, target, state, newLine)) {
    image.ChangeLine(found->at, newLine);
    return;
  }
  // Not among the area's links: the line stays exactly as it is.
  Basic::ShowError("Link " + target + " not found in area " + tag, kSetLinkStateSender);
}

void AddRemove_Link(AreaFileImage& image, std::string_view area, std::string_view link, bool add,
                    const PreparedLine* prepared) {
  // A line rewritten ahead, found where the look-ups still find it and
  // unchanged since: its area was found, with a path, for a right address.
  if (TakePrepared(image, prepared)) return;
  const std::string_view tag = WithoutMark(area);
  const std::string_view address = WithoutMark(link);
  const std::optional<AreaLineToEdit> found = FindAreaLineToEdit(image, tag);
  if (!found) {
    Basic::ShowError("Cound not get area string", kAddRemoveLinkSender);
    return;
  }
  if (!HasPath(found->line)) {
    ReportNoPath(tag, kAddRemoveLinkSender);
    return;
  }
  if (!Basic::RightAddress(address)) return;
  // The image keeps a copy: one buffer serves every line of a bulk edit.
  thread_local std::string newLine;
  if (RewriteLinkPart(TFUnit::Trim(found->line), address, add, newLine) ==
      LinkPartRewrite::LinksChanged) {
    ReportOtherLinksChanged(tag, kAddRemoveLinkSender);
    return;
  }
  image.ChangeLine(found->at, newLine);
}

void SetLinkState(std::string_view area, std::string_view link, int state) {
  EditAreaFile(SelfVar::AreaFile, [&](AreaFileImage& image) {
    SetLinkState(image, area, link, state);
    image.Save();
  });
}

void AddRemove_Link(std::string_view area, std::string_view link, bool add) {
  EditAreaFile(SelfVar::AreaFile, [&](AreaFileImage& image) {
    AddRemove_Link(image, area, link, add);
    image.Save();
  });
}

}  // namespace Squish
