#pragma once
// Undo and redo over the edit journal. Undo takes back the newest edit not
// yet undone, redo makes the newest undone edit again; each is itself an
// edit with its record. Only the lines the edit changed are put back, found
// where the edit left them or, when other lines moved them, by their content
// and the unchanged lines around them; a line that no longer holds what the
// edit wrote refuses the whole step, and nothing is written.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/AreaFileImage.h"
#include "model/JournalRecord.h"

namespace Squish {

// The journal read as a history: which edits can be undone and redone.
struct EditHistory {
  std::vector<Journal::Record> records;
  std::vector<std::uint64_t> done;    // can be undone, newest last
  std::vector<std::uint64_t> undone;  // can be redone, newest undone last

  static EditHistory Of(std::vector<Journal::Record> records);
  const Journal::Record* Find(std::uint64_t id) const;
  const Journal::Record* NextUndo() const;
  const Journal::Record* NextRedo() const;
};

// A step that cannot be made: a line it would restore changed since.
class StepRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Step { Undo, Redo };

// Changes Image (not saved) as Step of Edit does: throws StepRefused.
void ApplyStep(AreaFileImage& image, const Journal::Record& edit, Step step);

// Undoes or redoes the next edit of the area file at Path under its lock
// with the safe rewrite; DryRun leaves the file and gives the image. The
// edit stepped over, or nothing when there is none.
struct StepDone {
  Journal::Record edit;
  std::string before;  // the file's bytes before the step
  std::string after;   // and after
};
std::optional<StepDone> MakeStep(const std::string& path, Step step, bool dryRun);

}  // namespace Squish
