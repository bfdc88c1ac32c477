#pragma once
// What the area window asks of the model, in one place: each call reads the
// area file once, however many areas it covers.

#include <string>
#include <unordered_set>
#include <vector>

namespace AreaCommands {

// Rebuilds TransitAreaList, then returns the tags the area list shows
// (through the filter while UseFilter is on), in list order.
std::vector<std::string> LoadAreaList();

// The links common to every area of Tags, marked with their states ("? "
// where the state differs), in the first area's order or by address.
std::vector<std::string> CommonLinks(const std::vector<std::string>& tags, bool sortByAddress);

// Reads ahead the links of some areas of the content last read, for the
// questions to come; false once all are read.
bool ReadAhead();

// Rebuilds TransitAreaList from the area file.
void RebuildTransitList();

// What the area list shows of an area beside its tag.
struct TAreaDetails {
  int links = -1;           // -1: the area is not in the content
  std::string group;        // the -$g value
  std::string description;  // the -$n value, CP866 as on the line
};
// The details of Tag in the content of the last look (the file is not read
// again); nothing is reported, a missing area gives links -1.
TAreaDetails DetailsOf(const std::string& tag);

// A tag folded for case-blind look-ups.
std::string TagKey(const std::string& tag);

// The transit tags of TransitAreaList, folded.
std::unordered_set<std::string> TransitKeys();

}  // namespace AreaCommands
