/*
 * Supplies the list of named colours that a colour picker shows. Build puts the fixed colours
 * first and then adds the system colours that have both a name and a valid value. PickerColors
 * runs it once and hands the same list to each caller.
 */
#include "ui/dialogs/ColorList.h"

#include <array>

namespace ColorList {
namespace {

// Windows system-colour indexes 0 to 30; index 25 is not a system colour.
constexpr std::array<const char*, 31> kSystemNames = {
    "Scroll Bar",
    "Background",
    "Active Caption",
    "Inactive Caption",
    "Menu",
    "Window",
    "Window Frame",
    "Menu Text",
    "Window Text",
    "Caption Text",
    "Active Border",
    "Inactive Border",
    "App Workspace",
    "Highlight",
    "Highlight Text",
    "Button Face",
    "Button Shadow",
    "Gray Text",
    "Button Text",
    "Inactive Caption Text",
    "Button Highlight",
    "3D Dark Shadow",
    "3D Light",
    "Info Text",
    "Info Background",
    nullptr,
    "Hot Light",
    "Gradient Active Caption",
    "Gradient Inactive Caption",
    "Menu Highlight",
    "Menu Bar",
};

// Values hold red in the lowest byte and blue in the highest, the reverse of the usual RGB
// notation: 0x0000FF is Red and 0xFF0000 is Blue.
std::vector<TNamedColor> Build() {
  std::vector<TNamedColor> colors = {
      {0x000000, QStringLiteral("Black")},       {0x000080, QStringLiteral("Maroon")},
      {0x008000, QStringLiteral("Green")},       {0x008080, QStringLiteral("Olive")},
      {0x800000, QStringLiteral("Navy")},        {0x800080, QStringLiteral("Purple")},
      {0x808000, QStringLiteral("Teal")},        {0x808080, QStringLiteral("Gray")},
      {0xC0C0C0, QStringLiteral("Silver")},      {0x0000FF, QStringLiteral("Red")},
      {0x00FF00, QStringLiteral("Lime")},        {0x00FFFF, QStringLiteral("Yellow")},
      {0xFF0000, QStringLiteral("Blue")},        {0xFF00FF, QStringLiteral("Fuchsia")},
      {0xFFFF00, QStringLiteral("Aqua")},        {0xFFFFFF, QStringLiteral("White")},
      {0xC0DCC0, QStringLiteral("Money Green")}, {0xF0CAA6, QStringLiteral("Sky Blue")},
      {0xF0FBFF, QStringLiteral("Cream")},       {0xA4A0A0, QStringLiteral("Medium Gray")},
  };
  // The place in the name table is the system colour index, so the null entry at 25 must stay:
  // without it "Hot Light" would move from 26 to 25 and each later name would get its neighbour's
  // colour.
  for (int index = 0; index < static_cast<int>(kSystemNames.size()); ++index) {
    const char* name = kSystemNames[static_cast<std::size_t>(index)];
    const ColorSet::TColor value = ColorSet::SystemColor(index);
    if (name != nullptr && ColorSet::IsValidColor(value)) {
      colors.push_back({value, QString::fromLatin1(name)});
    }
  }
  return colors;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so system colour values
// stay as they were then. The reference remains valid throughout.
const std::vector<TNamedColor>& PickerColors() {
  static const std::vector<TNamedColor> colors = Build();
  return colors;
}

}  // namespace ColorList
