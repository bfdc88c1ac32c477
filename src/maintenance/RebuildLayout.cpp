#include "AreaSub.h"
#include "Rebuild.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"

namespace Rebuild {
namespace {

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

// Takes the flag out of the working copy when its column shows the flag's
// word whole; a longer word (-0x, -$gAB) stays, so none of it is lost.
void TakeOut(std::string& work, int flag, std::string_view shown) {
  if (Squish::FindFlagWord(work, 0, flag) == shown) Squish::RemoveAreaFlag(work, 0, flag);
}

// A column of a two-character flag: the flag and a blank when the probe
// holds its text, else three blanks.
void AppendFlagColumn(std::string& out, std::string_view probe, std::string& work, int flag) {
  const std::string_view name = SelfVar::AreaFlags[flag].Name;
  if (probe.find(name) == std::string_view::npos) {
    out += "   ";
    return;
  }
  TakeOut(work, flag, name);
  out += name;
  out += ' ';
}

// The group column: a group flag word that is -$g and at most one letter.
// Any other -$g word stays among the rest, once: a column beside it would
// give the line a second group.
void AppendGroupColumn(std::string& out, std::string_view probe, std::string& work) {
  const std::string_view name = SelfVar::AreaFlags[SelfVar::kFlagGroup].Name;
  const std::string_view word = Squish::FindFlagWord(probe, 0, SelfVar::kFlagGroup);
  if (word.empty() || word.size() > name.size() + 1) {
    out += "    ";
    return;
  }
  // Padded before the work copy changes: the word may be a view into the probe only.
  AppendPadded(out, word, name.size() + 1);
  TakeOut(work, SelfVar::kFlagGroup, word);
}

}  // namespace

void AreaLineLayout::AppendFlags(std::string& out, std::string_view flagPart) {
  if (TFUnit::Trim(flagPart).empty()) return;
  // The searches look past the description, so its text never fills a column.
  m_probe.assign(flagPart);
  Squish::RemoveAreaFlag(m_probe, 0, SelfVar::kFlagDescription);
  m_work.assign(flagPart);

  AppendFlagColumn(out, m_probe, m_work, SelfVar::kFlagTransit);
  // A plain text search: -$m200 alone fills this column too, and stays in the rest.
  AppendFlagColumn(out, m_probe, m_work, SelfVar::kFlagSquish);
  AppendGroupColumn(out, m_probe, m_work);
  out += ' ';
  out += TFUnit::TrimLeft(m_work);
}

void AreaLineLayout::Append(std::string& out, std::string_view line) {
  const AreaSub::AreaLineParts parts = AreaSub::SplitAreaLine(line);
  out += parts.keyword;
  out += "  ";
  AppendPadded(out, parts.tag, m_tagWidth);
  out += ' ';
  AppendPadded(out, parts.path, m_pathWidth);
  out += ' ';
  AppendFlags(out, parts.flags);
  // The comment stays behind the columns, as it stood behind the words.
  if (m_keepComment) out += TFUnit::CommentOf(line);
}

std::string FormatAreaFlags(std::string_view flagPart) {
  std::string columns;
  AreaLineLayout(0, 0, false).AppendFlags(columns, flagPart);
  return columns;
}

std::string FindAreaLineByTag(const std::vector<std::string>& areaLines, std::string_view tag) {
  for (const auto& line : areaLines) {
    if (TFUnit::SameText(TFUnit::GetWordView(2, TFUnit::CodeOf(line)), tag)) return line;
  }
  return {};
}

std::string LayOutAreaLine(std::string_view line, std::size_t tagWidth, std::size_t pathWidth,
                           bool keepComment) {
  std::string result;
  AreaLineLayout(tagWidth, pathWidth, keepComment).Append(result, line);
  return result;
}

std::string SuccessfulRebuildText(std::string_view target) {
  // The words, a line break, an empty line and the name, in the platform's line breaks.
#ifdef _WIN32
  constexpr std::string_view kLineBreak = "\r\n";
#else
  constexpr std::string_view kLineBreak = "\n";
#endif
  std::string text = "Successful Rebuild";
  text.append(kLineBreak).append(kLineBreak).append(target);
  return text;
}

}  // namespace Rebuild
