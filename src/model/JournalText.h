#pragma once
// A journal record as people read it: the areas it touched and its change
// as a unified diff. The tool and the editor's History window show the same.

#include <functional>
#include <string>
#include <string_view>

#include "model/JournalRecord.h"

namespace Journal {

// "RU.FIDO, SU.GENERAL", the first few tags, and how many there were when more.
std::string AreasText(const Record& record);

// Turns a line of the area file (bytes, without its line end) into the text shown.
using LineText = std::function<std::string(std::string_view)>;

// The change as a unified diff of FileName: each place with the unchanged
// line before and after it.
std::string PatchText(const Record& record, std::string_view fileName, const LineText& text);

}  // namespace Journal
