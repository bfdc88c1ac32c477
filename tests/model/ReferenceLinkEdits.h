#pragma once
// The link edits of an area line as they were written first: every link
// word parsed into its own strings, the link part sorted and written anew,
// and the new line read a second time in full to check its links. Kept
// unchanged as the reference the faster routines are compared with.

#include <string_view>

#include "model/AreaFileImage.h"

namespace ReferenceLinkEdits {

void SetLinkState(Squish::AreaFileImage& image, std::string_view area, std::string_view link,
                  int state);
void AddRemove_Link(Squish::AreaFileImage& image, std::string_view area, std::string_view link,
                    bool add);

}  // namespace ReferenceLinkEdits
