#include "model/EditHistory.h"

#include <algorithm>
#include <cerrno>

#include "core/EditLock.h"
#include "core/IoError.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"
#include "model/Journal.h"

namespace Squish {
namespace {

// The line as the file holds it is the line recorded; a last line that lost
// its line end still is.
bool SameLine(const AreaFileImage& image, std::size_t at, std::string_view recorded) {
  const std::string_view now = image.ReadLineWithEnd(at);
  if (now == recorded) return true;
  return at + 1 == image.LineCount() && !now.ends_with('\n') &&
         now == Journal::WithoutLineEnd(recorded);
}

bool Matches(const AreaFileImage& image, std::size_t at,
             const std::vector<std::string_view>& expected, const Journal::Hunk& hunk) {
  const std::size_t count = image.LineCount();
  if (at + expected.size() > count) return false;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (!SameLine(image, at + k, expected[k])) return false;
  }
  if (!expected.empty()) return true;
  // Lines put back where nothing is now: the lines around tell the place.
  if (!hunk.before && !hunk.after) return at == 0 && count == 0;
  if (hunk.before && (at == 0 || !SameLine(image, at - 1, *hunk.before))) return false;
  if (hunk.after && (at == count || !SameLine(image, at, *hunk.after))) return false;
  return true;
}

// The first area the hunk is about, for the refusal.
std::string AreaOf(const Journal::Hunk& hunk) {
  for (const auto* lines : {&hunk.newLines, &hunk.oldLines}) {
    for (const std::string_view line : *lines) {
      const std::string_view code = TFUnit::CodeOf(Journal::WithoutLineEnd(line));
      if (IsAreaLine(code)) return TFUnit::UpperCase(AreaTagOf(code));
    }
  }
  return {};
}

// "Cannot undo "<command>": " and why.
std::string Refusal(const Journal::Record& edit, Step step, std::string_view why) {
  std::string text = step == Step::Undo ? "Cannot undo \"" : "Cannot redo \"";
  text += edit.command;
  text += "\": ";
  text += why;
  return text;
}

[[noreturn]] void Refuse(const Journal::Hunk& hunk, const Journal::Record& edit, Step step) {
  const std::string area = AreaOf(hunk);
  std::string text;
  if (area.empty()) {
    text += "a line it changed (line ";
    text += std::to_string(hunk.newStart + 1);
    text += ')';
  } else {
    text += "the line of area ";
    text += area;
  }
  text += " was changed since; nothing written";
  throw StepRefused(Refusal(edit, step, text));
}

}  // namespace

EditHistory EditHistory::Of(std::vector<Journal::Record> records) {
  EditHistory history;
  history.records = std::move(records);
  for (const Journal::Record& r : history.records) {
    switch (r.kind) {
      case Journal::Kind::Edit:
        history.done.push_back(r.id);
        // A new edit after an undo: what was undone stays undone.
        history.undone.clear();
        break;
      case Journal::Kind::Undo:
        std::erase(history.done, r.target);
        history.undone.push_back(r.target);
        break;
      case Journal::Kind::Redo:
        std::erase(history.undone, r.target);
        history.done.push_back(r.target);
        break;
    }
  }
  // Steps of edits the journal no longer holds cannot be made.
  std::erase_if(history.done, [&](std::uint64_t id) { return history.Find(id) == nullptr; });
  std::erase_if(history.undone, [&](std::uint64_t id) { return history.Find(id) == nullptr; });
  return history;
}

const Journal::Record* EditHistory::Find(std::uint64_t id) const {
  const auto found = std::find_if(records.begin(), records.end(),
                                  [id](const Journal::Record& r) { return r.id == id; });
  return found == records.end() || found->kind != Journal::Kind::Edit ? nullptr : &*found;
}

const Journal::Record* EditHistory::NextUndo() const {
  return done.empty() ? nullptr : Find(done.back());
}

const Journal::Record* EditHistory::NextRedo() const {
  return undone.empty() ? nullptr : Find(undone.back());
}

void ApplyStep(AreaFileImage& image, const Journal::Record& edit, Step step) {
  struct Place {
    std::size_t at;
    std::size_t count;
    const std::vector<std::string_view>* put;
  };
  std::vector<Place> places;
  long long shift = 0;
  std::size_t free = 0;  // the first line no earlier place uses
  for (const Journal::Hunk& hunk : edit.hunks) {
    const bool back = step == Step::Undo;
    const std::vector<std::string_view>& expected = back ? hunk.newLines : hunk.oldLines;
    const std::size_t start = back ? hunk.newStart : hunk.oldStart;
    const long long guess = static_cast<long long>(start) + shift;
    std::optional<std::size_t> at;
    if (guess >= static_cast<long long>(free) &&
        Matches(image, static_cast<std::size_t>(guess), expected, hunk)) {
      at = static_cast<std::size_t>(guess);
    } else {
      // Moved by lines another program added or removed: found by content, if only once.
      for (std::size_t p = free; p <= image.LineCount(); ++p) {
        if (!Matches(image, p, expected, hunk)) continue;
        if (at) Refuse(hunk, edit, step);
        at = p;
      }
    }
    if (!at) Refuse(hunk, edit, step);
    shift = static_cast<long long>(*at) - static_cast<long long>(start);
    places.push_back({*at, expected.size(), back ? &hunk.oldLines : &hunk.newLines});
    free = *at + expected.size();
  }
  for (const Place& place : places) {
    for (std::size_t k = 0; k < place.count; ++k) image.RemoveLine(place.at + k);
    for (const std::string_view line : *place.put) {
      image.InsertBefore(place.at, line, edit.lineBytes);
    }
  }
}

std::optional<StepDone> MakeStep(const std::string& path, Step step, bool dryRun) {
  const FileLock::EditLock lock(path);
  Journal::Contents contents = Journal::Read(path);
  const EditHistory history = EditHistory::Of(std::move(contents.records));
  const Journal::Record* next = step == Step::Undo ? history.NextUndo() : history.NextRedo();
  if (next == nullptr) return std::nullopt;
  // The step's report needs what the edit was, not its lines.
  StepDone done{*next, {}, {}};
  done.edit.hunks.clear();
  const Journal::RecordingAs recording(
      step == Step::Undo ? Journal::Kind::Undo : Journal::Kind::Redo, next->id);
  // The lines the step expects are read as the file's own where it holds
  // them: a bulk edit's record is not held beside a second copy of them.
  const auto apply = [&](AreaFileImage& image) {
    const Journal::LinesAtHand atHand{step == Step::Undo,
                                      [&image](std::size_t at) -> std::optional<std::string_view> {
                                        if (at >= image.LineCount()) return std::nullopt;
                                        return image.ReadLineWithEnd(at);
                                      }};
    const std::optional<Journal::Record> edit = Journal::ReadLines(contents, *next, &atHand);
    // Never a step made of no lines, told as done.
    if (!edit) {
      throw StepRefused(
          Refusal(*next, step, "its lines in the journal do not read; nothing written"));
    }
    ApplyStep(image, *edit, step);
  };
  if (dryRun) {
    AreaFileImage image = AreaFileImage::Load(path);
    if (!image.Exists()) throw Basic::IoError::FromErrno("Cannot open", path, ENOENT);
    apply(image);
    done.before = image.OriginalBytes();
    done.after = image.Bytes();
    return done;
  }
  EditAreaFile(path, [&](AreaFileImage& image) {
    apply(image);
    image.Save(step == Step::Undo ? "Undo" : "Redo");
  });
  return done;
}

}  // namespace Squish
