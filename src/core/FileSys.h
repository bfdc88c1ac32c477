#pragma once
// Small file-system services with the project's error convention: failures
// that the caller does not expect to handle are Basic::IoError.

#include <string>
#include <string_view>
#include <vector>

namespace FileSys {

inline constexpr char kNativeSeparator = '/';

// A regular file (or a link to one) exists at Path.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The whole file as bytes. Throws IoError naming the path and the reason.
std::string ReadAll(const std::string& path);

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
