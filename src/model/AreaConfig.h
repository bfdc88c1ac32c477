#pragma once
// Area configuration, reading side: the EchoArea lines of the selected areas
// folded field by field into what the configuration dialog shows, with the
// fields on which the areas disagree marked as undetermined.

#include <string>
#include <string_view>
#include <vector>

namespace AreaConfig {

inline constexpr std::string_view kDifferentDescription =
    "[ different, click to define for all areas ]";
inline constexpr std::string_view kNone = "NONE";

// The fold of one field over the lines read so far.
struct FieldState {
  bool First = true;       // no line read yet
  bool Different = false;  // the lines disagree
  std::string Value;       // the first line's value ("1" / "" for a presence field)
  bool Varies = false;     // purge fields: present everywhere, with different values
};

struct Summary {
  std::string Description;  // the description field's text, CP866 as on the lines
  bool DescriptionFirst = true;
  bool DescriptionDifferent = false;
  FieldState LinkType;     // -$l, value
  FieldState Group;        // -$g, value
  FieldState Aka;          // -p, value
  FieldState Transit;      // -0, presence
  FieldState ControlInfo;  // -$@, presence
  FieldState Squish;       // -$, presence
  FieldState StoreLast;    // -$m, purge
  FieldState SaveNew;      // -$s, purge
  FieldState Days;         // -$d, purge
};

// Folds one more area's line (empty when the area has none) into Summary.
void Fold(Summary& summary, std::string_view line);
// The summary of the selected areas' lines, in list order.
Summary Summarize(const std::vector<std::string>& lines);

enum class Check { Unchecked, Checked, Undetermined };

struct PurgeView {
  Check State = Check::Unchecked;
  bool FieldEnabled = false;
  std::string Text;
};

// What the dialog's controls show for a summary.
struct View {
  std::string Description;  // CP1251, or kDifferentDescription
  bool DescriptionGrey = false;
  int LinkTypeButton = -1;  // 0 "Global option" .. 5 "None"; -1 when none is checked
  std::string Group;        // value, "NONE", or empty when the areas disagree
  std::string Aka;          // value, "NONE", or empty when the areas disagree
  Check Visible = Check::Unchecked;
  Check ControlInfo = Check::Unchecked;
  Check Squish = Check::Unchecked;
  PurgeView StoreLast;
  PurgeView SaveNew;
  PurgeView Days;
};

View Display(const Summary& summary);

// The dialog's title: the tag of a single area, else "Selected N areas".
std::string Title(const std::vector<std::string>& selectedTags);

// The AKA list: the system's addresses (as FillComboByAKAs gives them), "NONE",
// and the AKA the view shows when the list lacks it.
std::vector<std::string> AkaItems(const std::vector<std::string>& systemAkas, const View& view);
// The group list: "NONE", then "A" to "Z".
std::vector<std::string> GroupItems();

}  // namespace AreaConfig
