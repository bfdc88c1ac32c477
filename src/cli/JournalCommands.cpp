// The edit journal from the tool: the log of edits, one change as a diff,
// and undo and redo.

#include <ctime>

#include "cli/Commands.h"
#include "cli/Records.h"
#include "cli/TerminalText.h"
#include "core/CharCvt.h"
#include "core/FileSys.h"
#include "core/SelfVar.h"
#include "model/EditHistory.h"
#include "model/Journal.h"
#include "model/JournalText.h"

namespace Commands {
namespace {

using CliArgs::Parsed;
using CliArgs::UsageError;
using CliSession::CommandError;
using CliSession::Session;

// Reads a decimal count from 1 up and throws UsageError for anything else, so a sign, a space or a
// letter is refused at its character. Leading zeros pass: "007" gives 7.
std::size_t PositiveNumber(const std::string& text, std::string_view what) {
  std::size_t value = 0;
  for (const char c : text) {
    // The size is tested before the next digit is added, so value is at most 1000000000 when it is
    // multiplied. A long run of digits is refused here instead of wrapping around to a small
    // number.
    if (c < '0' || c > '9' || value > 1000000000)
      throw UsageError(std::string(what) + " takes a number");
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  // An empty text never enters the loop, and "0" or "000" passes it with value 0. Both end here,
  // so callers can subtract the result from a size knowing it is at least 1.
  if (text.empty() || value == 0) throw UsageError(std::string(what) + " takes a number from 1");
  return value;
}

std::string LocalTime(std::int64_t seconds, const char* format) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  ::localtime_r(&time, &local);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// The time for the table formats, in UTC so that it does not depend on the time zone of the
// machine. The text log uses LocalTime instead.
std::string UtcTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  ::gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// One entry as the log shows it:
// "2026-12-16 03:45 fido@hub velkoran-cli add-link ... — 1 line (RU.FIDO)".
std::string EntryLine(const Session& session, const Journal::Record& r) {
  std::string line = LocalTime(r.time, "%Y-%m-%d %H:%M") + ' ' + TerminalText::Escaped(r.user) +
                     '@' + TerminalText::Escaped(r.host) + ' ' + TerminalText::Escaped(r.program) +
                     ' ' + TerminalText::Escaped(r.command) + " — " +
                     std::to_string(r.changedLines) + (r.changedLines == 1 ? " line" : " lines");
  // A record that names no areas gets no empty parentheses.
  if (!r.areas.empty()) {
    line += " (" +
            Journal::AreasText(r, [&](std::string_view tag) { return session.AreaText(tag); }) +
            ')';
  }
  return line;
}

std::string_view KindName(Journal::Kind kind) {
  return kind == Journal::Kind::Undo ? "undo" : kind == Journal::Kind::Redo ? "redo" : "edit";
}

// Whether the file was changed by another program after record I (the
// next record's "before", or the file itself for the newest, differs).
std::vector<bool> ChangedOutsideAfter(const std::vector<Journal::Record>& records,
                                      std::uint64_t fileHash) {
  std::vector<bool> changed(records.size(), false);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Needs the records oldest first. If record 0 left hash B and record 1 began from C, record 0
    // is marked; if record 1 left D and fileHash is D, record 1 is not.
    const std::uint64_t next = i + 1 < records.size() ? records[i + 1].beforeHash : fileHash;
    changed[i] = records[i].afterHash != next;
  }
  return changed;
}

// The change of a record as a unified diff.
void PrintPatch(Session& session, const Journal::Record& record) {
  const std::string name =
      session.Raw() ? SelfVar::AreaFile : TerminalText::Escaped(SelfVar::AreaFile);
  session.Out() << "# " << EntryLine(session, record) << '\n'
                << Journal::PatchText(
                       record, name, [&](std::string_view line) { return session.AreaText(line); });
}

}  // namespace

// Parses the numbers only to have bad ones refused before the journal is read; RunLog parses them
// again for their values. When -n is repeated, both take the last one.
void CheckLog(const Parsed& args) {
  if (args.Has("-n")) PositiveNumber(args.Values("-n").back(), "-n");
  if (args.operands.size() > 1) throw UsageError("log takes at most one N (with --patch)");
  if (!args.operands.empty() && !args.Has("--patch")) throw UsageError("N goes with --patch");
  if (!args.operands.empty()) PositiveNumber(args.operands.front(), "--patch");
}

void RunLog(Session& session, const Parsed& args) {
  const Journal::Contents contents = Journal::Read(SelfVar::AreaFile);
  const std::vector<Journal::Record>& records = contents.records;
  // Only hashed, so read as plain bytes, a buffer at a time.
  Journal::ContentHash areaHash;
  FileSys::ReadFilePieces(SelfVar::AreaFile,
                          [&areaHash](std::string_view piece) { areaHash.Add(piece); });
  const std::uint64_t fileHash = areaHash.Value();
  const std::vector<bool> outside = ChangedOutsideAfter(records, fileHash);
  if (args.Has("--patch")) {
    const std::size_t n =
        args.operands.empty() ? 1 : PositiveNumber(args.operands.front(), "--patch");
    // Keeps the index below from wrapping. An empty journal stops here too, since n is 1 when no N
    // is given.
    if (n > records.size()) {
      std::string text = "the journal has ";
      text += std::to_string(records.size());
      text += " entries";
      throw CommandError(text);
    }
    // N counts back from the newest record: with 5 records, 1 picks records[4] and 5 picks
    // records[0].
    PrintPatch(session, Journal::WithLines(contents, records[records.size() - n]));
    return;
  }
  std::size_t shown = records.size();
  if (args.Has("-n")) shown = std::min(shown, PositiveNumber(args.Values("-n").back(), "-n"));
  const Records::Format format = Records::FormatOf(args);
  if (format != Records::Format::Text) {
    Records::Table table;
    // Names and row values are matched by position, so a new column must go into both lists at the
    // same place. "of" holds the target of an undo or redo and is null for a plain edit.
    table.names = {"id",
                   "time",
                   "user",
                   "host",
                   "program",
                   "command",
                   "kind",
                   "of",
                   "lines",
                   "areas",
                   "changed_outside_after"};
    for (std::size_t k = 0; k < shown; ++k) {
      // Newest first: with 5 records and shown 2, i is 4, then 3. Since shown never exceeds the
      // number of records, the subtraction cannot wrap.
      const std::size_t i = records.size() - 1 - k;
      const Journal::Record& r = records[i];
      table.rows.push_back({Records::Value::Number(r.id), Records::Value::Utf8(UtcTime(r.time)),
                            Records::Value::Utf8(r.user), Records::Value::Utf8(r.host),
                            Records::Value::Utf8(r.program), Records::Value::Utf8(r.command),
                            Records::Value::Utf8(std::string(KindName(r.kind))),
                            r.kind == Journal::Kind::Edit ? Records::Value::Null()
                                                          : Records::Value::Number(r.target),
                            Records::Value::Number(r.changedLines),
                            Records::Value::Utf8(Journal::AreasText(r, CharCvt::Cp1251ToUtf8)),
                            Records::Value::Boolean(outside[i])});
    }
    // An empty journal still gets here, with the column names and no rows.
    Records::Print(session, table, format);
    return;
  }
  for (std::size_t k = 0; k < shown; ++k) {
    const std::size_t i = records.size() - 1 - k;
    // The outside change came after this record, so in a list that runs newest first its notice
    // stands above the entry.
    if (outside[i]) session.Out() << "changed outside Velkoran\n";
    session.Out() << EntryLine(session, records[i]) << '\n';
  }
}

void CheckStep(const Parsed& args) {
  if (!args.operands.empty()) throw UsageError("takes no operands");
}

namespace {

// Undo and redo share this path and differ only in the step passed on and the wording. An empty
// result from MakeStep means there is no such step to take, and it ends the command with an error
// in a dry run as well.
void RunStep(Session& session, const Parsed& args, Squish::Step step) {
  const bool dryRun = args.Has("--dry-run");
  const std::optional<Squish::StepDone> done = Squish::MakeStep(SelfVar::AreaFile, step, dryRun);
  if (!done) {
    throw CommandError(step == Squish::Step::Undo ? "nothing to undo" : "nothing to redo");
  }
  // A dry run prints the difference between the two contents MakeStep returned and leaves out the
  // "undone" or "redone" message.
  if (dryRun) {
    session.PrintDiff(done->before, done->after);
    return;
  }
  session.Tell(std::string(step == Squish::Step::Undo ? "undone: " : "redone: ") +
               EntryLine(session, done->edit));
}

}  // namespace

void RunUndo(Session& session, const Parsed& args) { RunStep(session, args, Squish::Step::Undo); }
void RunRedo(Session& session, const Parsed& args) { RunStep(session, args, Squish::Step::Redo); }

}  // namespace Commands
