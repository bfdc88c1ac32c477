/*
 * Works out in plain arithmetic, without touching any widget, where each control goes for the
 * measured sizes, and cuts a list height to whole rows; the caller applies the results.
 */
#include "ui/areawindow/EditAreasLayout.h"

#include <algorithm>

namespace EditAreasLayout {

TOutput Compute(const TInput& in) {
  TOutput out;
  const int B = in.bandHeight;
  const int listTop = B + 26;
  const int listHeight = in.clientHeight - listTop - in.statusHeight - 5;
  const int areaWidth = in.windowWidth - in.linkListWidth - 55;
  const int linkLeft = kListLeft + areaWidth + 18;

  out.toolBarWidth = in.windowWidth - 21;
  out.areaLabel = {kListLeft, B + 12};
  out.linkLabel = {linkLeft, B + 12};
  out.areaList = {kListLeft, listTop, areaWidth, listHeight};
  out.linkList = {linkLeft, listTop, in.linkListWidth, listHeight};
  out.progress = {kListLeft + in.areaLabelWidth + 5, listTop - in.progressHeight - 1,
                  areaWidth - in.areaLabelWidth - 5, in.progressHeight};
  const int findWidth = std::max(0, std::min(kFindWidth, areaWidth - in.areaLabelWidth - 10));
  out.find = {kListLeft + areaWidth - findWidth, listTop - kFindHeight - 1, findWidth, kFindHeight};
  return out;
}

int WholeItemsHeight(int height, int itemHeight, int frameWidth, int captionHeight) {
  const int inner = std::max(0, height - 2 * frameWidth - captionHeight);
  // Integer division drops the partial row: height 100, items of 16, frame 1 and captions of 20
  // leave 78 inside, so 4 rows and a result of 86. itemHeight must not be zero.
  return inner / itemHeight * itemHeight + 2 * frameWidth + captionHeight;
}

}  // namespace EditAreasLayout
