/*
 * Renders a record for reading, as a short list of area tags and as a unified diff. Tags and
 * changed lines pass through the caller's text function, while the file name and the diff's own
 * marks are written as they are.
 */
#include "model/JournalText.h"

namespace Journal {

std::string AreasText(const Record& record, const LineText& shown) {
  std::string text;
  for (const std::string& tag : record.areas) {
    if (!text.empty()) text += ", ";
    text += shown(tag);
  }
  // With 12 areas and 10 tags kept, the list ends in ", … (12 areas)".
  if (record.areaCount > record.areas.size()) {
    text += ", … (";
    text += std::to_string(record.areaCount);
    text += " areas)";
  }
  return text;
}

std::string PatchText(const Record& record, std::string_view fileName, const LineText& text) {
  std::string out;
  out += "--- ";
  out += fileName;
  out += "\n+++ ";
  out += fileName;
  out += '\n';
  auto line = [&](char mark, std::string_view bytes) {
    out += mark;
    out += text(Journal::WithoutLineEnd(bytes));
    out += '\n';
  };
  for (const Hunk& hunk : record.hunks) {
    const std::size_t context = (hunk.before ? 1 : 0) + (hunk.after ? 1 : 0);
    // Numbered from 1, from the context line when there is one.
    const std::size_t oldFirst = hunk.oldStart + (hunk.before ? 0 : 1);
    // Starts are counted from 0. A start of 4 is the file's fifth line: with a line before it the
    // hunk begins at that line, number 4, otherwise at 5.
    const std::size_t newFirst = hunk.newStart + (hunk.before ? 0 : 1);
    out += "@@ -";
    out += std::to_string(oldFirst);
    out += ',';
    out += std::to_string(hunk.oldLines.size() + context);
    out += " +";
    out += std::to_string(newFirst);
    out += ',';
    out += std::to_string(hunk.newLines.size() + context);
    out += " @@\n";
    if (hunk.before) line(' ', *hunk.before);
    for (const std::string_view old : hunk.oldLines) line('-', old);
    for (const std::string_view now : hunk.newLines) line('+', now);
    if (hunk.after) line(' ', *hunk.after);
  }
  return out;
}

}  // namespace Journal
