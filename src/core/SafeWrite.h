#pragma once
// The one way the program replaces a file: the new content is written in
// full to a temporary file of its own beside the target, flushed to disk,
// and renamed over the target, so the target is at every moment either
// wholly old or wholly new, and two writers never share a temporary file.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FileSys.h"

namespace SafeWrite {

struct Options {
  // Names the temporary file, so a leftover tells who made it.
  std::string_view routine = "ChangeInFile";
  // The target's content as read before, when known: spares a second read.
  std::optional<std::string_view> currentBytes;
  // With CurrentBytes: the version that was read. Right before the rename
  // the target must still be that version with that content, else
  // ChangedByOther is thrown and nothing is written.
  std::optional<FileSys::FileStamp> expected;
  // A target that is a symbolic link or not a regular file is refused
  // instead of being followed (a target named by the user in a shared folder).
  bool refuseLinks = false;
  // Receives the stamp of the file written.
  FileSys::FileStamp* written = nullptr;
  // Runs once the new content is written and flushed, right before the
  // target is checked and replaced; what it throws stops the replace.
  std::function<void()> beforeRename;
};

// Another program changed the target between its reading and its rewrite.
class ChangedByOther : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces the content of Path with Bytes. Keeps the target's mode, its
// extended attributes with its ACL, and its owner as far as this user may
// give it, replaces the target of a symlink unless refused, refuses a
// read-only target. Returns false (and touches nothing) when Path already
// holds exactly these bytes. Warns when the rewrite parts the file from its
// other hard links or cannot keep its owner or an extended attribute;
// refuses when it cannot keep an access control list. Throws
// Basic::IoError; after a failure Path is as it was and no temporary file is left.
bool ReplaceFile(const std::string& path, std::string_view bytes, const Options& options = {});

// The new content as pieces in order (spans of a file read before and new
// lines): written without joining them into one more copy of the file.
using Pieces = std::vector<std::string_view>;
bool ReplaceFile(const std::string& path, const Pieces& pieces, const Options& options = {});
// The new content given piece by piece by a writer, for content too large
// to hold at once; the caller knows it differs from the target's.
using Sink = std::function<void(std::string_view)>;
using Writer = std::function<void(const Sink&)>;
bool ReplaceFile(const std::string& path, const Writer& write, const Options& options = {});
// Whether the pieces in order, or what Write gives, are exactly Bytes.
bool SameBytes(std::string_view bytes, const Pieces& pieces);
bool SameBytes(std::string_view bytes, const Writer& write);

// The temporary file of Routine in Dir for this process: "~", the routine,
// the process id, a random part, "_VKRN.tmp".
std::string UniqueTempName(const std::string& dir, std::string_view routine);

// Removes the temporary files in Dir that a run of this program left behind
// when it was killed, once the process that made them is gone.
void RemoveLeftovers(const std::string& dir);

// Faults for tests: a write that fails after so many bytes, a flush to disk
// that fails, extended attributes that cannot be set (with this errno value,
// as on a file system without them), and a pause once the temporary file is written.
struct Faults {
  std::optional<std::uint64_t> failWriteAfterBytes;
  bool failFlush = false;
  std::optional<int> failAttributes;
  std::function<void()> pauseBeforeRename;
};
Faults& TestFaults();

}  // namespace SafeWrite
