#pragma once
// Area configuration, writing side: what each control of the configuration
// dialog writes, checked and converted as the dialog does, and the write step
// that turns one such change into a line edit for every selected area.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/SubscriptionEdits.h"

namespace AreaConfig {

inline constexpr std::string_view kInvalidValue = "Entered value is not valid, please re-enter.";
inline constexpr std::string_view kSelectFromList = "Select value from list";

// One change: a flag of the table removed, or set (removed, then inserted) with a value.
struct FlagWrite {
  int Flag = 0;
  bool Remove = false;
  std::string Value;
  bool operator==(const FlagWrite&) const = default;
};

// The write step: the change applied to the line of every selected area, in list order.
std::vector<Squish::LineEdit> WriteStep(const std::vector<std::string>& tags,
                                        const FlagWrite& write);

// A field's text without blanks and control characters at both ends.
std::string TrimField(std::string_view text);

// Description (CP1251 text): trimmed; empty removes -$n, else -$n with the text
// in CP866. Refused with kInvalidValue: a double quote, a ";", a control
// character, or a character CP866 cannot hold.
std::optional<FlagWrite> DescriptionWrite(std::string_view cp1251Text);
// Link type: button 0 ("Global option") removes -$l, 1..5 write that digit.
FlagWrite LinkTypeWrite(int button);
// The three area flags as their check boxes write them.
FlagWrite VisibleWrite(bool checked);
FlagWrite ControlInfoWrite(bool checked);
FlagWrite SquishWrite(bool checked);
// A purge box unchecked removes its flag (-$m, -$s or -$d).
FlagWrite PurgeOffWrite(int flag);
// A purge value field left: the trimmed text, a decimal number of 1 to 9
// digits; anything else is refused with kInvalidValue.
std::optional<FlagWrite> PurgeValueWrite(int flag, std::string_view text);
// An AKA or group field left: the text must be an item of the list (letter
// case ignored), else kSelectFromList; "NONE" removes the flag.
std::optional<FlagWrite> ComboWrite(int flag, std::string_view text,
                                    const std::vector<std::string>& items);
// The group field takes typed letters in upper case.
std::optional<FlagWrite> GroupWrite(std::string_view text);

}  // namespace AreaConfig
