#pragma once
// A unified diff of two versions of a file, lines compared as bytes with
// their line ends, as `diff -u` prints it (three lines of context).

#include <functional>
#include <string>
#include <string_view>

namespace UnifiedDiff {

// How a line of the file (without its LF) is shown; the bytes when none is given.
using LineText = std::function<std::string(std::string_view)>;

// Empty when the two versions are equal.
std::string Diff(std::string_view oldBytes, std::string_view newBytes, std::string_view oldName,
                 std::string_view newName, const LineText& lineText = {});

}  // namespace UnifiedDiff
