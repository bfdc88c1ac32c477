#pragma once
// Where the controls of the area window go for a given window size.

#include <QPoint>
#include <QRect>

namespace EditAreasLayout {

inline constexpr int kListLeft = 15;
// The link list's width when its entries need no more.
inline constexpr int kLinkListWidth = 137;
inline constexpr int kFindWidth = 220;
inline constexpr int kFindHeight = 22;

struct TInput {
  int bandHeight = 0;    // B: the band that holds the tool bar
  int windowWidth = 0;   // W
  int clientHeight = 0;  // H: below the menu bar, status bar included
  int statusHeight = 0;  // S
  int areaLabelWidth = 0;
  int progressHeight = 0;
  int linkListWidth = kLinkListWidth;  // what its longest entry needs, at least kLinkListWidth
};

struct TOutput {
  int toolBarWidth = 0;
  QPoint areaLabel;
  QPoint linkLabel;
  QRect areaList;  // before the cut to whole items
  QRect linkList;
  QRect progress;
  QRect find;  // the find field, at the right end of the area list's label row
};

TOutput Compute(const TInput& in);

// The height of a list that shows only whole items: at most Height, the
// items' area a whole multiple of ItemHeight, plus the frame above and below
// and the column captions.
int WholeItemsHeight(int height, int itemHeight, int frameWidth, int captionHeight = 0);

}  // namespace EditAreasLayout
