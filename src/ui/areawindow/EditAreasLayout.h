#pragma once
// Where the controls of the area window go for a given window size.

#include <QPoint>
#include <QRect>

namespace EditAreasLayout {

inline constexpr int kListLeft = 15;
inline constexpr int kLinkListWidth = 137;

struct TInput {
  int bandHeight = 0;    // B: the band that holds the tool bar
  int windowWidth = 0;   // W
  int clientHeight = 0;  // H: below the menu bar, status bar included
  int statusHeight = 0;  // S
  int areaLabelWidth = 0;
  int progressHeight = 0;
};

struct TOutput {
  int toolBarWidth = 0;
  QPoint areaLabel;
  QPoint linkLabel;
  QRect areaList;  // before the cut to whole items
  QRect linkList;
  QRect progress;
};

TOutput Compute(const TInput& in);

// The height of a list that shows only whole items: at most Height, the
// items' area a whole multiple of ItemHeight, plus the frame above and below.
int WholeItemsHeight(int height, int itemHeight, int frameWidth);

}  // namespace EditAreasLayout
