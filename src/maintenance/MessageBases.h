#pragma once
// Unit MessageBases: a message base is known by its files, not by the
// spelling of its path. Its files are the base path + ".sq" + one character
// (the extension in any letter case, the name as the file system matches
// it); two paths name the same base when they lead to the same files, or,
// where no file exists, to the same place.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MessageBases {

// One file of the file system, whatever path leads to it.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};

struct FileIdHash {
  std::size_t operator()(const FileId& id) const {
    return std::hash<std::uint64_t>()(id.inode ^ (id.device << 32 | id.device >> 32));
  }
};

// A base as found on disk.
struct Base {
  std::string place;               // the base path made absolute and normalised
  std::vector<std::string> files;  // paths of its regular files, in listing order
  std::vector<FileId> ids;         // the same files, as the file system knows them
};

// Finds bases, each folder listed once. Relative paths are taken from the
// working directory, as the deletion takes them.
class Folders {
 public:
  Base Find(std::string_view basePath);
  // Why the folder of BasePath, which exists, could not be listed; none when it was.
  std::optional<std::string> ListingFailure(std::string_view basePath);

 private:
  // A folder's base files by folded name part, in listing order.
  struct Listing {
    std::unordered_map<std::string, std::vector<std::string>> bases;
    std::optional<std::string> failure;
  };
  const Listing& ListingOf(const std::string& dir);
  std::string Place(std::string_view basePath);

  std::unordered_map<std::string, Listing> m_folders;
  std::optional<std::string> m_workingDirectory;
};

// Bases known by their places and files: whether another is one of them.
class BaseSet {
 public:
  void Add(const Base& base);
  bool Has(const Base& base) const;

 private:
  std::unordered_set<std::string> m_places;
  std::unordered_set<FileId, FileIdHash> m_ids;
};

// The first character of Path that an area line cannot hold as part of one
// path word (a blank or other control character, ";" or '"'): the tosser
// would split the path there, cut the line, or read a quote. None when Path fits.
std::optional<char> UnfitCharacter(std::string_view path);
// "a blank", "a tab", "\";\"", "'\"'" or "the control character 0x01".
std::string CharacterName(char c);

}  // namespace MessageBases
