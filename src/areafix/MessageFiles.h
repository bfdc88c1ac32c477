#pragma once
// The stored messages of a netmail folder as files: "<number>.MSG", letter
// case of the name ignored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace AreaFix {

struct MessageFile {
  unsigned long number = 0;
  std::string name;  // as on disk
};

// The message files of Dir, by number. Throws Basic::IoError when Dir
// cannot be listed.
std::vector<MessageFile> ListMessages(const std::string& dir);

struct MessageBytes {
  std::string bytes;  // at most Limit bytes of the file
  bool whole = true;  // the file holds no more than these
  std::size_t size = 0;
};

// Reads a message file, no more than Limit bytes of it: a 10 MB message
// costs no more than a small one. Only a regular file is read; throws
// Basic::IoError naming the path and the reason.
MessageBytes ReadMessageFile(const std::string& path, std::size_t limit);

// Writes Bytes as a new message under the first free number from Next on
// (the caller's count, one past the highest it found), whole or not at all,
// never over a message that appears meanwhile; returns its name, and Next
// moves past it. Throws Basic::IoError.
std::string WriteNewMessage(const std::string& dir, std::string_view bytes, unsigned long& next);

// Sets attribute bits of the message at Path in place (the two bytes of the
// header's attribute word).
void SetAttributeBits(const std::string& path, std::uint16_t read, std::uint16_t bits);

// The folder and a name in it.
std::string InFolder(const std::string& dir, std::string_view name);

}  // namespace AreaFix
