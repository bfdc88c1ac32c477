#pragma once
// What every command shares: the output streams, the area file read once
// and checked, the area window's list, selectors, addresses and diffs.

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Selection.h"
#include "model/AreaFileImage.h"

namespace ReportPrinter {
class Printer;
}

namespace CliSession {

// A failure of the command itself (not a report of the model): printed as
// "error: " + text, exit status 1.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a question can be asked: a person at a terminal answers on In.
struct Terminal {
  bool interactive = false;
  std::istream* in = nullptr;
};

class Session {
 public:
  // Raw: the area file's bytes go out unchanged instead of decoded for the terminal.
  Session(std::ostream& out, std::ostream& err, ReportPrinter::Printer& printer, bool raw,
          Terminal terminal = {})
      : m_out(out), m_err(err), m_printer(printer), m_raw(raw), m_terminal(terminal) {}

  std::ostream& Out() { return m_out; }
  // Standard input, for a command that reads its data there.
  std::istream& In();
  ReportPrinter::Printer& Printer() { return m_printer; }
  bool Raw() const { return m_raw; }

  // The area file (SelfVar::AreaFile), read on first use; a file that is not
  // a text area file stops the command (AreaFileCheck::Refused).
  const Squish::AreaFileImage& Image() { return EditableImage(); }
  // The same image, for the edits that write it back.
  Squish::AreaFileImage& EditableImage();
  // The image handed over to an edit that keeps it to the end (read first
  // if it was not yet): the file is held once, never copied. A later Image()
  // reads the file again.
  Squish::AreaFileImage TakeImage();
  // The area window's list of the whole file.
  const std::vector<std::string>& AreaList();
  // The items selected by the TAG arguments (or every item with All), in list
  // order. A selector that matches nothing, or no selector at all, stops the command.
  std::vector<std::string> Select(const std::vector<std::string>& selectors, bool all);

  // A short form completed against SysAddress, as "Add by hand" does.
  // Throws CliArgs::UsageError ("Wrong address ...") for no FidoNet address.
  static std::string CompleteAddress(std::string_view address);
  static std::vector<std::string> CompleteAddresses(const std::vector<std::string>& addresses);

  // Text of the area file as the terminal shows it (or the bytes with --raw).
  std::string AreaText(std::string_view bytes) const;
  // Lines of the area file (tags, entries), one per line, as AreaText.
  void PrintLines(const std::vector<std::string>& lines);
  void PrintLine(std::string_view line);
  // Lines that are no text of the area file (file names): only escaped.
  void PrintNames(const std::vector<std::string>& names);
  // The unified diff of the area file between two versions.
  void PrintDiff(std::string_view before, std::string_view after);
  void PrintDiff(std::string_view before, std::string_view after, std::string_view newName);
  // A line on stderr that is no failure ("2:5020/52 already linked in RU.FIDO").
  void Warn(std::string_view text);
  // A line on stdout telling what was done ("removed RU.FIDO"), as it is.
  void Tell(std::string_view text);
  // Whether a person can be asked; the question on stderr, true for "y" or "yes".
  bool Interactive() const { return m_terminal.interactive && m_terminal.in != nullptr; }
  bool Confirm(std::string_view question);

 private:
  // Select for plain tags, looked up in the image's index; nothing when the
  // list must decide (patterns, repeated tags, the filter view).
  std::optional<Selection::Result> SelectByIndex(const std::vector<std::string>& selectors);

  std::ostream& m_out;
  std::ostream& m_err;
  ReportPrinter::Printer& m_printer;
  bool m_raw = false;
  Terminal m_terminal;
  std::optional<Squish::AreaFileImage> m_image;
  std::optional<std::vector<std::string>> m_areaList;
};

}  // namespace CliSession
