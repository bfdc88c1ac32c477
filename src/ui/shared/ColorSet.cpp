#include "ui/shared/ColorSet.h"

#include <QApplication>
#include <array>
#include <charconv>

namespace ColorSet {
namespace {

struct TSystemRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;
constexpr QPalette::ColorGroup kInactive = QPalette::Inactive;
constexpr QPalette::ColorGroup kDisabled = QPalette::Disabled;

// Windows system-colour indexes 0 to 30 and the nearest palette colour;
// index 25 is not a system colour.
constexpr std::array<std::optional<TSystemRole>, 31> kSystemRoles = {{
    TSystemRole{kActive, QPalette::Button},             // 0 scroll bar
    TSystemRole{kActive, QPalette::Dark},               // 1 desktop
    TSystemRole{kActive, QPalette::Highlight},          // 2 active caption
    TSystemRole{kInactive, QPalette::Highlight},        // 3 inactive caption
    TSystemRole{kActive, QPalette::Window},             // 4 menu
    TSystemRole{kActive, QPalette::Base},               // 5 window
    TSystemRole{kActive, QPalette::Shadow},             // 6 window frame
    TSystemRole{kActive, QPalette::WindowText},         // 7 menu text
    TSystemRole{kActive, QPalette::Text},               // 8 window text
    TSystemRole{kActive, QPalette::HighlightedText},    // 9 caption text
    TSystemRole{kActive, QPalette::Window},             // 10 active border
    TSystemRole{kInactive, QPalette::Window},           // 11 inactive border
    TSystemRole{kActive, QPalette::Mid},                // 12 application workspace
    TSystemRole{kActive, QPalette::Highlight},          // 13 highlight
    TSystemRole{kActive, QPalette::HighlightedText},    // 14 highlight text
    TSystemRole{kActive, QPalette::Button},             // 15 button face
    TSystemRole{kActive, QPalette::Dark},               // 16 button shadow
    TSystemRole{kDisabled, QPalette::Text},             // 17 grey text
    TSystemRole{kActive, QPalette::ButtonText},         // 18 button text
    TSystemRole{kInactive, QPalette::HighlightedText},  // 19 inactive caption text
    TSystemRole{kActive, QPalette::Light},              // 20 button highlight
    TSystemRole{kActive, QPalette::Shadow},             // 21 3D dark shadow
    TSystemRole{kActive, QPalette::Midlight},           // 22 3D light
    TSystemRole{kActive, QPalette::ToolTipText},        // 23 info text
    TSystemRole{kActive, QPalette::ToolTipBase},        // 24 info background
    std::nullopt,                                       // 25 (none)
    TSystemRole{kActive, QPalette::Link},               // 26 hot light
    TSystemRole{kActive, QPalette::Highlight},          // 27 gradient active caption
    TSystemRole{kInactive, QPalette::Highlight},        // 28 gradient inactive caption
    TSystemRole{kActive, QPalette::Highlight},          // 29 menu highlight
    TSystemRole{kActive, QPalette::Window},             // 30 menu bar
}};

constexpr std::uint32_t kSystemFlag = 0xFF000000u;

std::uint32_t Bits(TColor value) { return static_cast<std::uint32_t>(value); }

}  // namespace

std::optional<QColor> SystemQColor(int index, const QPalette& palette) {
  if (index < 0 || index >= static_cast<int>(kSystemRoles.size())) return std::nullopt;
  const auto& entry = kSystemRoles[static_cast<std::size_t>(index)];
  if (!entry) return std::nullopt;
  return palette.color(entry->group, entry->role);
}

bool IsValidColor(TColor value) {
  const std::uint32_t bits = Bits(value);
  if ((bits & 0xFF000000u) == 0) return true;
  if ((bits & 0xFFFFFF00u) != kSystemFlag) return false;
  const std::size_t index = bits & 0xFFu;
  return index < kSystemRoles.size() && kSystemRoles[index].has_value();
}

QColor ToQColor(TColor value, const QPalette& palette) {
  const std::uint32_t bits = Bits(value);
  if ((bits & 0xFF000000u) == kSystemFlag) {
    if (auto color = SystemQColor(static_cast<int>(bits & 0xFFu), palette)) return *color;
  }
  return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                static_cast<int>((bits >> 16) & 0xFFu));
}

void PaintList(QWidget& list, const TColorSet& colors) {
  // System colours are taken from the toolkit's palette: the list's own one
  // already carries the list colours.
  const QPalette system = QApplication::palette(&list);
  QPalette palette = list.palette();
  palette.setColor(QPalette::Base, ToQColor(colors.ListBoxes, system));
  palette.setColor(QPalette::Highlight, ToQColor(kListHighlight, system));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  list.setPalette(palette);
  list.update();
}

std::string ToText(TColor value) { return std::to_string(value); }

std::optional<TColor> FromText(const std::string& text) {
  TColor value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  if (!IsValidColor(value)) return std::nullopt;
  return value;
}

}  // namespace ColorSet
