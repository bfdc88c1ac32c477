#pragma once
// The colours a colour picker offers, by name: the sixteen standard colours,
// the four extended ones and the system colours of the colour table.

#include <QString>
#include <vector>

#include "ui/shared/ColorSet.h"

namespace ColorList {

struct TNamedColor {
  ColorSet::TColor value = 0;
  QString name;
};

// Every colour a picker lists, in the order it lists them.
const std::vector<TNamedColor>& PickerColors();

// The name a picker shows for a value that is not in the list.
inline constexpr const char* kCustom = "Custom";

}  // namespace ColorList
