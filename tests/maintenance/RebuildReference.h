#pragma once
// The rebuild as it was first written, kept beside the tests as the yardstick
// of the faster one: the tags listed and sorted as strings, each matched back
// to its line through a map, and every line laid out with fresh copies.

#include <string>
#include <string_view>

#include "model/AreaFileImage.h"

namespace RebuildReference {

// The tidied copy of Source with LineEnd after every line.
std::string TidiedCopy(const Squish::AreaFileImage& source, std::string_view lineEnd, bool sort,
                       bool includeComments);

}  // namespace RebuildReference
