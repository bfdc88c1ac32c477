#pragma once
// The five list colours of the program, as 32-bit colour values: 0x00BBGGRR
// for a plain colour, or a system colour (high byte 0xFF, low byte the
// Windows system-colour index) drawn with the nearest palette colour.

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

namespace ColorSet {

using TColor = std::int32_t;

inline constexpr TColor kCream = 0x00F0FBFF;
inline constexpr TColor kBlack = 0x00000000;
inline constexpr TColor kWhite = 0x00FFFFFF;
inline constexpr TColor kGray = 0x00808080;
inline constexpr TColor kOlive = 0x00008080;

// A system colour value from a Windows system-colour index (0xFF0000nn).
constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index));
}

struct TColorSet {
  TColor ListBoxes = kCream;
  TColor Area = kBlack;
  TColor SelectedArea = kWhite;
  TColor Transit = kGray;
  TColor SelectedTransit = kOlive;
};

// Whether Value is a plain colour or a system colour with a known index.
bool IsValidColor(TColor value);

// The colour to draw with; a system colour is taken from Palette.
QColor ToQColor(TColor value, const QPalette& palette);

// The palette colour that stands for a Windows system-colour index, if any.
std::optional<QColor> SystemQColor(int index, const QPalette& palette);

// The selection colour of the lists: the system highlight of the platform the
// colours were chosen for (navy), on which the default selected-text colours
// (white, olive) stay readable.
inline constexpr TColor kListHighlight = 0x00800000;

// Gives a list the background ListBoxes and the list selection colours.
void PaintList(QWidget& list, const TColorSet& colors);

// The stored form: a signed decimal integer ("15793151", "-16777201").
std::string ToText(TColor value);
// The colour of a stored text; empty when the text is not a signed decimal
// 32-bit integer or not a colour value.
std::optional<TColor> FromText(const std::string& text);

}  // namespace ColorSet
