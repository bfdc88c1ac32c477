#pragma once
// Small file-system services with the project's error convention: failures
// that the caller does not expect to handle are Basic::IoError.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FileSys {

inline constexpr char kNativeSeparator = '/';

// A regular file (or a link to one) exists at Path: a folder, a pipe or a
// device is no file to read or rewrite.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Something exists at Path (after links), whatever it is.
bool Exists(const std::string& path);

// What tells one version of a file from another without reading it.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t links = 0;  // hard links; not part of the comparison
  bool SameVersion(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs;
  }
};

// The stamp of the file at Path (after links) or of an open descriptor.
std::optional<FileStamp> StampOf(const std::string& path);

// The file Path leads to, links followed, as an absolute path; Path itself
// when that cannot be found (a file yet to be made).
std::string ResolvedPath(const std::string& path);
std::optional<FileStamp> StampOf(int fd);

// Checks a file while it is read, before the rest of it is: called with all
// the bytes so far and where the new ones begin; throws to stop the reading.
using ReadCheck = std::function<void(std::string_view bytes, std::size_t newFrom)>;

struct FileContent {
  std::string bytes;
  FileStamp stamp;  // of the file that was read
};

// The whole file as bytes. Only a regular file is read (a pipe or a device
// would never end); one larger than MaxBytes is refused before reading.
// Without FollowLinks a symbolic link at Path is refused. Throws IoError
// naming the path and the reason.
FileContent ReadFile(const std::string& path,
                     std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max(),
                     const ReadCheck& check = {}, bool followLinks = true);
std::string ReadAll(const std::string& path);
// ReadFile into Bytes, whose memory is reused: a file read again and again
// (the windows read the area file on every look) costs no new allocation.
FileStamp ReadFileInto(const std::string& path, std::string& bytes,
                       std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max(),
                       const ReadCheck& check = {}, bool followLinks = true);

// The file read a buffer at a time, each given to Piece, never held whole
// (a file that is only hashed); the checks and failures of ReadFile.
FileStamp ReadFilePieces(const std::string& path,
                         const std::function<void(std::string_view)>& piece);

// Whether Path is still the version Stamp describes and holds exactly Bytes.
bool StillTheSame(const std::string& path, const FileStamp& stamp, std::string_view bytes);

// Names of the entries of Dir (not "." and ".."), in byte order.
std::vector<std::string> ListDirectory(const std::string& dir);

// Path up to its last separator ("" for a bare name), and the text after it.
std::string DirectoryPart(std::string_view path);
std::string FileNamePart(std::string_view path);

// Both names denote the same existing file (after links, spelling and relative parts).
bool SameFile(const std::string& a, const std::string& b);

// How often files were read whole and replaced: lets tests show that a
// command over many areas reads and writes the area file once.
struct IoCounters {
  unsigned long reads = 0;
  unsigned long replacements = 0;
};
IoCounters& Counters();

}  // namespace FileSys
