#pragma once
// A journal record as people read it: the areas it touched and its change
// as a unified diff. The tool and the editor's History window show the same.

#include <functional>
#include <string>
#include <string_view>

#include "model/JournalRecord.h"

namespace Journal {

// Turns text of the area file (bytes: a line without its line end, a tag)
// into the text shown.
using LineText = std::function<std::string(std::string_view)>;

// "RU.FIDO, SU.GENERAL", the first few tags, and how many there were when
// more ("…, (12 areas)"): the tags through Text, the rest UTF-8.
std::string AreasText(const Record& record, const LineText& text);

// The change as a unified diff of FileName: each place with the unchanged
// line before and after it.
std::string PatchText(const Record& record, std::string_view fileName, const LineText& text);

}  // namespace Journal
