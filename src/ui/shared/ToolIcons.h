#pragma once
// The twelve icons shared by the two main windows, drawn by the program itself.

#include <QIcon>

namespace ToolIcons {

enum Index : int {
  kAddLink = 0,
  kSwitchWindow = 1,
  kAreaConfig = 2,
  kRemoveArea = 3,
  kFilter = 4,
  kAddMessageBase = 5,
  kRemoveLink = 6,
  kLinkState = 7,
  kReadOnly = 8,
  kWriteOnly = 9,
  kReadWriteOnly = 10,
  kDisconnect = 11,
  kCount = 12,
};

// Icon Index, drawn at 16, 24 and 32 pixels.
QIcon Icon(int index);

// The program's own icon, for the window and the desktop entry.
QIcon ApplicationIcon();

// The picture drawn at Size pixels; the application icon for index -1.
QPixmap Render(int index, int size);

}  // namespace ToolIcons
