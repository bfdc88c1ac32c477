/*
 * Turns the selected areas' lines into what the configuration dialog shows, in two passes. Fold
 * merges one line at a time into a Summary, treating a field as a plain value, a presence or a
 * purge value; Display then translates the finished Summary into control states. Disagreement
 * marks are set while folding and never cleared, so Display has to test them before it trusts a
 * stored value.
 */
#include "AreaConfig.h"

#include <algorithm>

#include "core/CharCvt.h"
#include "core/SelfVar.h"
#include "model/AreaFlagOps.h"

namespace AreaConfig {
namespace {

constexpr std::size_t kSkip = 3;  // keyword, tag and path precede the flags

// The first line's value stays the reference and Different is never reset: for A, B, A the second
// line sets it, and the third, though equal to the reference, leaves it set.
void FoldValue(FieldState& field, const std::string& value) {
  if (field.First) {
    field.Value = value;
    field.First = false;
  } else if (value != field.Value) {
    field.Different = true;
  }
}

// Presence is folded as "1" or an empty value, so a mix of areas with and without the flag shows
// up as two different values.
void FoldPresence(FieldState& field, std::string_view line, int flag) {
  FoldValue(field, Squish::HasAreaFlag(line, kSkip, flag) ? "1" : "");
}

// A purge flag without a value counts as absent, so the outcome does not
// depend on the order of the areas. Values are held in full: a cut value
// would make two equal long values look different.
void FoldPurge(FieldState& field, std::string_view line, int flag) {
  const std::string value = Squish::GetAreaFlagValue(line, kSkip, flag);
  if (field.First) {
    field.Value = value;
    field.First = false;
    return;
  }
  // Only presence against absence sets Different; two unequal values set Varies. Values 10 and 20
  // give Varies alone, and a third line without the flag adds Different, which PurgeDisplay tests
  // first.
  const bool present = !value.empty();
  if (field.Value.empty() && present) field.Different = true;
  if (!present && !field.Value.empty()) field.Different = true;
  if (!field.Different && !field.Value.empty() && present && value != field.Value) {
    field.Varies = true;
  }
}

// With checkedWhenAbsent the box shows the opposite of the flag: an absent transit flag gives
// false != true, so Visible is checked.
Check PresenceCheck(const FieldState& field, bool checkedWhenAbsent) {
  if (field.Different) return Check::Undetermined;
  const bool present = !field.Value.empty();
  return present != checkedWhenAbsent ? Check::Checked : Check::Unchecked;
}

// Empty text means the areas disagree, while kNone means that they agree on having no value; the
// two must stay distinct.
std::string ValueText(const FieldState& field) {
  if (field.Different) return {};
  return field.Value.empty() ? std::string(kNone) : field.Value;
}

PurgeView PurgeDisplay(const FieldState& field) {
  PurgeView view;
  if (field.Different) {
    view.State = Check::Undetermined;
  } else if (!field.Value.empty()) {
    view.State = Check::Checked;
    view.FieldEnabled = true;
    // When the values vary the box stays checked and the field enabled, but the text is left
    // empty, as no single value holds for all areas.
    if (!field.Varies) view.Text = field.Value;
  }
  return view;
}

int LinkTypeButton(const FieldState& field) {
  if (field.Different) return -1;
  if (field.Value.empty()) return 0;
  // The size test keeps "12" from being taken for button 1; like "7", it checks no button.
  if (field.Value.size() == 1 && field.Value[0] >= '1' && field.Value[0] <= '5') {
    return field.Value[0] - '0';
  }
  return -1;
}

}  // namespace

void Fold(Summary& summary, std::string_view line) {
  const std::string description = Squish::GetAreaFlagValue(line, kSkip, SelfVar::kFlagDescription);
  if (summary.DescriptionFirst) {
    summary.Description = description;
    summary.DescriptionFirst = false;
  } else if (!summary.DescriptionDifferent && description != summary.Description) {
    // Once the notice replaces the description, this mark also keeps later lines from being
    // compared with the notice.
    summary.DescriptionDifferent = true;
    summary.Description = std::string(kDifferentDescription);
  }
  FoldValue(summary.LinkType, Squish::GetAreaFlagValue(line, kSkip, SelfVar::kFlagLinkType));
  FoldValue(summary.Group, Squish::GetAreaFlagValue(line, kSkip, SelfVar::kFlagGroup));
  FoldValue(summary.Aka, Squish::GetAreaFlagValue(line, kSkip, SelfVar::kFlagAka));
  FoldPresence(summary.Transit, line, SelfVar::kFlagTransit);
  FoldPresence(summary.ControlInfo, line, SelfVar::kFlagControlInfo);
  FoldPresence(summary.Squish, line, SelfVar::kFlagSquish);
  FoldPurge(summary.StoreLast, line, SelfVar::kFlagStoreLast);
  FoldPurge(summary.SaveNew, line, SelfVar::kFlagSaveNew);
  FoldPurge(summary.Days, line, SelfVar::kFlagDays);
}

Summary Summarize(const std::vector<std::string>& lines) {
  Summary summary;
  for (const std::string& line : lines) Fold(summary, line);
  return summary;
}

View Display(const Summary& summary) {
  View view;
  view.DescriptionGrey = summary.DescriptionDifferent;
  // The notice is not text from a line, so only a real description is converted.
  view.Description = summary.DescriptionDifferent
                         ? summary.Description
                         : CharCvt::ConvertString(summary.Description, CharCvt::Cp866ToCp1251);
  view.LinkTypeButton = LinkTypeButton(summary.LinkType);
  view.Group = ValueText(summary.Group);
  view.Aka = ValueText(summary.Aka);
  view.Visible = PresenceCheck(summary.Transit, true);
  view.ControlInfo = PresenceCheck(summary.ControlInfo, false);
  view.Squish = PresenceCheck(summary.Squish, false);
  view.StoreLast = PurgeDisplay(summary.StoreLast);
  view.SaveNew = PurgeDisplay(summary.SaveNew);
  view.Days = PurgeDisplay(summary.Days);
  return view;
}

std::string Title(const std::vector<std::string>& selectedTags) {
  if (selectedTags.size() == 1) return selectedTags.front();
  return "Selected " + std::to_string(selectedTags.size()) + " areas";
}

std::vector<std::string> AkaItems(const std::vector<std::string>& systemAkas, const View& view) {
  std::vector<std::string> items = systemAkas;
  items.emplace_back(kNone);
  // An empty Aka stands for disagreement and adds no item. The search runs after kNone is
  // appended, so a view showing "NONE" does not list it twice.
  if (!view.Aka.empty() && std::find(items.begin(), items.end(), view.Aka) == items.end()) {
    items.push_back(view.Aka);
  }
  return items;
}

// GroupWrite checks typed text against this list too, so a change here also changes which groups
// can be written.
std::vector<std::string> GroupItems() {
  std::vector<std::string> items{std::string(kNone)};
  for (char c = 'A'; c <= 'Z'; ++c) items.emplace_back(1, c);
  return items;
}

}  // namespace AreaConfig
