#include "MessageBases.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Words.h"

namespace MessageBases {
namespace {

constexpr std::string_view kBaseExtension = ".sq";

// The base a file name belongs to when it is Base + ".sq" + one character
// (letters in any case), folded; none for any other name.
std::optional<std::string> BaseKeyOf(std::string_view name) {
  const std::size_t suffix = kBaseExtension.size() + 1;
  if (name.size() <= suffix) return std::nullopt;
  const std::size_t stem = name.size() - suffix;
  if (!TFUnit::SameText(name.substr(stem, kBaseExtension.size()), kBaseExtension))
    return std::nullopt;
  return TFUnit::LowerCase(name.substr(0, stem));
}

// The file at Path when it is a regular file itself: a folder or a symbolic
// link that carries a base's file name is no file of the base.
std::optional<FileId> RegularFileId(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

Base Folders::Find(std::string_view basePath) {
  Base base;
  base.place = Place(basePath);
  const std::string dir = FileSys::DirectoryPart(basePath);
  const std::string name = FileSys::FileNamePart(basePath);
  const Listing& listing = ListingOf(dir);
  const auto found = listing.bases.find(TFUnit::LowerCase(name));
  if (found == listing.bases.end()) return base;
  for (const std::string& entry : found->second) {
    const std::string path = dir + entry;
    const auto id = RegularFileId(path);
    if (!id) continue;
    // The name in other letters belongs to the base only where the file
    // system takes the one for the other; the extension's case never counts.
    if (entry.compare(0, name.size(), name) != 0 &&
        RegularFileId(dir + name + entry.substr(name.size())) != id) {
      continue;
    }
    base.files.push_back(path);
    base.ids.push_back(*id);
  }
  return base;
}

std::optional<std::string> Folders::ListingFailure(std::string_view basePath) {
  return ListingOf(FileSys::DirectoryPart(basePath)).failure;
}

const Folders::Listing& Folders::ListingOf(const std::string& dir) {
  const auto known = m_folders.find(dir);
  if (known != m_folders.end()) return known->second;
  Listing& listing = m_folders[dir];
  const std::string folder = dir.empty() ? "." : dir;
  std::vector<std::string> names;
  try {
    names = FileSys::ListDirectory(folder);
  } catch (const Basic::IoError& error) {
    // A missing folder holds no base; one that cannot be searched may.
    if (FileSys::DirectoryExists(folder)) listing.failure = error.what();
    return listing;
  }
  for (auto& name : names) {
    if (name.front() == '.') continue;  // hidden files are no base's
    if (auto key = BaseKeyOf(name)) listing.bases[std::move(*key)].push_back(std::move(name));
  }
  return listing;
}

std::string Folders::Place(std::string_view basePath) {
  std::filesystem::path path(basePath);
  if (path.is_relative()) {
    if (!m_workingDirectory) {
      std::error_code error;
      const std::filesystem::path here = std::filesystem::current_path(error);
      m_workingDirectory = error ? std::string() : here.string();
    }
    path = std::filesystem::path(*m_workingDirectory) / path;
  }
  return path.lexically_normal().string();
}

void BaseSet::Add(const Base& base) {
  m_places.insert(base.place);
  m_ids.insert(base.ids.begin(), base.ids.end());
}

bool BaseSet::Has(const Base& base) const {
  if (m_places.count(base.place) != 0) return true;
  for (const FileId& id : base.ids) {
    if (m_ids.count(id) != 0) return true;
  }
  return false;
}

std::optional<char> UnfitCharacter(std::string_view path) {
  for (const char c : path) {
    if (TFUnit::IsWhite(c) || c == '\x7F' || c == ';' || c == '"') return c;
  }
  return std::nullopt;
}

std::string CharacterName(char c) {
  switch (c) {
    case ' ':
      return "a blank";
    case '\t':
      return "a tab";
    case ';':
      return "\";\"";
    case '"':
      return "'\"'";
    default: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
      return std::string("the control character ") + hex;
    }
  }
}

}  // namespace MessageBases
