#pragma once
// The one way the program replaces a file: the new content is written in
// full to a temporary file, flushed to disk, and renamed over the target, so
// the target is at every moment either wholly old or wholly new.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SafeWrite {

// TempDir + separator + "~" + Routine + "_VKRN.tmp".
std::string TempFileName(const std::string& tempDir, std::string_view routine);

// Replaces the content of Path with Bytes. The temporary file is made in
// TempDir under the routine's name; when TempDir is on another file system it
// is copied to a sibling of Path first. Keeps the target's permission bits,
// replaces the target of a symlink, refuses a read-only target. Returns false
// (and touches nothing) when Path already holds exactly these bytes; pass the
// bytes read before, when known, to spare a second read. Throws
// Basic::IoError; after a failure Path is as it was and no temporary file is left.
bool ReplaceFile(const std::string& path, std::string_view bytes, const std::string& tempDir,
                 std::string_view routine, std::optional<std::string_view> currentBytes = {});

// Faults for tests: a write that fails after so many bytes, and a rename
// that fails as if TempDir were on another file system.
struct Faults {
  std::optional<std::uint64_t> failWriteAfterBytes;
  bool crossDevice = false;
};
Faults& TestFaults();

}  // namespace SafeWrite
