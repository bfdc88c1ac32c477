#pragma once
// What every command shares: the output streams, the area file read once
// and checked, the area window's list, selectors, addresses and diffs.

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/AreaFileImage.h"

namespace CliSession {

// A failure of the command itself (not a report of the model): printed as
// "error: " + text, exit status 1.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Session {
 public:
  explicit Session(std::ostream& out) : m_out(out) {}

  std::ostream& Out() { return m_out; }

  // The area file (SelfVar::AreaFile), read on first use; a file that is not
  // a text area file stops the command (AreaFileCheck::Refused).
  const Squish::AreaFileImage& Image() { return EditableImage(); }
  // The same image, for the edits that write it back.
  Squish::AreaFileImage& EditableImage();
  // The area window's list of the whole file.
  const std::vector<std::string>& AreaList();
  // The items selected by the TAG arguments (or every item with All), in list
  // order. A selector that matches nothing, or no selector at all, stops the command.
  std::vector<std::string> Select(const std::vector<std::string>& selectors, bool all);

  // A short form completed against SysAddress, as "Add by hand" does.
  static std::string CompleteAddress(std::string_view address);
  static std::vector<std::string> CompleteAddresses(const std::vector<std::string>& addresses);

  void PrintLines(const std::vector<std::string>& lines);
  // The unified diff of the area file between two versions.
  void PrintDiff(std::string_view before, std::string_view after);
  void PrintDiff(std::string_view before, std::string_view after, std::string_view newName);

 private:
  std::ostream& m_out;
  std::optional<Squish::AreaFileImage> m_image;
  std::optional<std::vector<std::string>> m_areaList;
};

}  // namespace CliSession
