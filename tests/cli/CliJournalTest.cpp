// The edit journal through the tool: every kind of edit recorded and undone
// to the exact bytes, many steps back and forward again, edits of other
// programs kept or refused, and a journal that is torn, damaged or cannot
// be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CliWorkspace.h"
#include "PausePoint.h"
#include "model/JournalRecord.h"

namespace {

using CliWorkspace::Lines;
using CliWorkspace::Workspace;
using Args = std::vector<std::string>;

const std::string kArea =
    Lines({"; areas of 2:5020/1234", "EchoArea RU.FIDO msgbase/rufido -$ 2:5020/52 53 ; main",
           "EchoArea SU.GENERAL msgbase/sugeneral -$gB 2:5020/52 -x53",
           "EchoArea RU.UNIX msgbase/ruunix -$ -$n\"\x9E\xAD\xA8\xAA\xE1\" 2:5020/52", "",
           "; the end", "EchoArea LAST msgbase/last 2:5020/52"});
// The same without a line end after the last line, which every rewrite adds.
const std::string kAreaWithoutLastEnd = kArea.substr(0, kArea.size() - 1);

std::string JournalOf(const Workspace& space) { return space.Path("squish.cfg_VKRN.journal"); }

void Ok(const CliRunner::Result& result) { ASSERT_EQ(result.status, 0) << result.err; }

// The newest entry of the log in its JSON form.
std::string NewestLogJson(const Workspace& space) {
  const CliRunner::Result json = space.Run({"log", "--format", "json", "-n", "1"});
  EXPECT_EQ(json.status, 0) << json.err;
  return json.out;
}

// Each edit of the tool, then undo after undo back to the first bytes, redo
// after redo to the last, each step giving exactly the bytes it stood for.
TEST(CliJournal, EveryKindOfEditUndoneAndRedoneToTheByte) {
  Workspace space(kAreaWithoutLastEnd);
  space.Write("msgbase/NEWBASE.SQD", "");
  const std::vector<Args> edits = {
      {"add-link", "2:5020/99", "--to", "RU.FIDO", "LAST"},
      {"remove-link", "2:5020/52", "--from", "SU.GENERAL"},
      {"set-state", "ro", "53", "--in", "RU.FIDO", "SU.GENERAL"},
      {"config", "RU.UNIX", "--description", "new words", "--group", "C"},
      {"add-base", "NEWBASE", "--tag", "NEW.AREA"},
      {"remove-area", "RU.FIDO", "LAST"},
  };
  std::vector<std::string> states = {space.Area()};
  for (const Args& edit : edits) {
    Ok(space.Run(edit));
    ASSERT_NE(space.Area(), states.back()) << edit[0];
    states.push_back(space.Area());
  }
  const CliRunner::Result log = space.Run({"log"});
  Ok(log);
  EXPECT_NE(log.out.find("velkoran-cli remove-area RU.FIDO LAST — 2 lines (RU.FIDO, LAST)\n"),
            std::string::npos)
      << log.out;
  for (std::size_t n = states.size() - 1; n > 0; --n) {
    Ok(space.Run({"undo"}));
    ASSERT_EQ(space.Area(), states[n - 1]) << "undo of " << edits[n - 1][0];
  }
  EXPECT_EQ(space.Run({"undo"}).err, "error: nothing to undo\n");
  for (std::size_t n = 1; n < states.size(); ++n) {
    Ok(space.Run({"redo"}));
    ASSERT_EQ(space.Area(), states[n]) << "redo of " << edits[n - 1][0];
  }
  EXPECT_EQ(space.Run({"redo"}).status, 1);
}

// Bulk edits of a file with lines of every kind (both line ends, DOS paths
// and the journal's own escapes as text, a last line without line end) and
// a place of its own for each area, undone and redone to the byte, and
// shown as the lines were.
TEST(CliJournal, BulkEditsOfLinesOfEveryKindUndoneAndRedoneToTheByte) {
  std::string area;
  for (int n = 0; n < 300; ++n) {
    const std::string number = std::to_string(n);
    area += "; area " + number + (n % 2 == 0 ? "\n" : "\r\n");
    area += "EchoArea AREA." + number + " c:\\squish\\a" + number + " -$n\"x\\ny\\\\r\" 2:5020/52" +
            (n % 3 == 0 ? "\n" : "\r\n");
  }
  area += "EchoArea LAST c:\\last\\ 2:5020/52";
  Workspace space(area);
  const std::vector<Args> edits = {{"add-link", "2:5020/99", "--to", "--all"},
                                   {"remove-link", "2:5020/52", "--from", "--all"}};
  std::vector<std::string> states = {space.Area()};
  for (const Args& edit : edits) {
    Ok(space.Run(edit));
    ASSERT_NE(space.Area(), states.back()) << edit[0];
    states.push_back(space.Area());
  }
  const CliRunner::Result patch = space.Run({"log", "--patch", "2"});
  Ok(patch);
  EXPECT_NE(patch.out.find("@@ -1,3 +1,3 @@\n"
                           " ; area 0\n"
                           "-EchoArea AREA.0 c:\\squish\\a0 -$n\"x\\ny\\\\r\" 2:5020/52\n"
                           "+EchoArea AREA.0 c:\\squish\\a0 -$n\"x\\ny\\\\r\" 52 99\n"
                           " ; area 1\n"),
            std::string::npos)
      << patch.out.substr(0, 400);
  for (std::size_t n = states.size() - 1; n > 0; --n) {
    Ok(space.Run({"undo"}));
    ASSERT_EQ(space.Area(), states[n - 1]) << "undo of " << edits[n - 1][0];
  }
  for (std::size_t n = 1; n < states.size(); ++n) {
    Ok(space.Run({"redo"}));
    ASSERT_EQ(space.Area(), states[n]) << "redo of " << edits[n - 1][0];
  }
}

TEST(CliJournal, ANewEditAfterUndoLeavesNothingToRedo) {
  Workspace space(kArea);
  Ok(space.Run({"add-link", "2:5020/99", "--to", "RU.FIDO"}));
  Ok(space.Run({"undo"}));
  Ok(space.Run({"add-link", "2:5020/98", "--to", "RU.UNIX"}));
  const CliRunner::Result redo = space.Run({"redo"});
  EXPECT_EQ(redo.status, 1);
  EXPECT_EQ(redo.err, "error: nothing to redo\n");
  // The undo goes on to the edit before the undone one.
  Ok(space.Run({"undo"}));
  EXPECT_EQ(space.Area(), kArea);
}

// Undo puts back only the lines of the edit: another program's change to
// another line stays, a change to the edit's own line refuses the undo.
TEST(CliJournal, UndoKeepsOtherProgramsLinesAndRefusesOnItsOwn) {
  Workspace space(kArea);
  Ok(space.Run({"set-state", "wo", "2:5020/52", "--in", "RU.UNIX"}));
  // A line added before it by hand moves the line down.
  std::string handEdited = "EchoArea HAND msgbase/hand\n" + space.Area();
  space.SetArea(handEdited);
  Ok(space.Run({"undo"}));
  EXPECT_EQ(space.Area(), "EchoArea HAND msgbase/hand\n" + kArea);

  Ok(space.Run({"redo"}));
  std::string changed = space.Area();
  changed.replace(changed.find("msgbase/ruunix"), 14, "msgbase/ruunix2");
  space.SetArea(changed);
  const CliRunner::Result refused = space.Run({"undo"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "error: Cannot undo \"set-state wo 2:5020/52 --in RU.UNIX\": the line of area RU.UNIX "
            "was changed since; nothing written\n");
  EXPECT_EQ(space.Area(), changed);
  EXPECT_NE(space.Run({"log"}).out.find("changed outside Velkoran\n"), std::string::npos);
}

// A record whose checksum holds but whose lines do not read (a bad escape)
// is listed, but an undo of it is refused, never reported as made.
TEST(CliJournal, AnUndoWhoseLinesDoNotReadIsRefused) {
  Workspace space(kArea);
  Ok(space.Run({"remove-link", "53", "--from", "RU.FIDO"}));
  const std::string after = space.Area();
  const std::string journal = JournalOf(space);
  const std::string bytes = TestSupport::ReadBytes(journal);
  // The record's first line: "@1 <payload length> <checksum>".
  const std::size_t head = Journal::kFileHeader.size();
  const std::size_t payloadAt = bytes.find('\n', head) + 1;
  const std::size_t length = std::stoul(bytes.substr(bytes.find(' ', head) + 1));
  std::string payload = bytes.substr(payloadAt, length);
  const std::size_t oldLine = payload.find("\n-EchoArea RU.FIDO");
  ASSERT_NE(oldLine, std::string::npos) << payload;
  const std::size_t escape = payload.find("\\n\n", oldLine + 1);
  ASSERT_NE(escape, std::string::npos) << payload;
  payload[escape + 1] = 'q';
  TestSupport::WriteBytes(journal, bytes.substr(0, head) +
                                       Journal::EncodeHeader(1, length, Journal::HashOf(payload)) +
                                       payload + bytes.substr(payloadAt + length));
  // Still listed: its fields and checksum read.
  const CliRunner::Result log = space.Run({"log"});
  ASSERT_EQ(std::count(log.out.begin(), log.out.end(), '\n'), 1) << log.out << log.err;

  const CliRunner::Result refused = space.Run({"undo"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "error: Cannot undo \"remove-link 53 --from RU.FIDO\": its lines in the journal do "
            "not read; nothing written\n");
  EXPECT_EQ(space.Area(), after);
}

TEST(CliJournal, DryRunShowsTheUndoAndWritesNothing) {
  Workspace space(kArea);
  Ok(space.Run({"remove-link", "53", "--from", "RU.FIDO"}));
  const std::string after = space.Area();
  const CliRunner::Result dry = space.Run({"undo", "--dry-run"});
  Ok(dry);
  EXPECT_NE(dry.out.find("-EchoArea RU.FIDO msgbase/rufido -$ 52 ; main\n"
                         "+EchoArea RU.FIDO msgbase/rufido -$ 2:5020/52 53 ; main\n"),
            std::string::npos)
      << dry.out;
  EXPECT_EQ(space.Area(), after);
  const CliRunner::Result patch = space.Run({"log", "--patch"});
  Ok(patch);
  EXPECT_NE(patch.out.find("@@ -1,3 +1,3 @@\n ; areas of 2:5020/1234\n"
                           "-EchoArea RU.FIDO msgbase/rufido -$ 2:5020/52 53 ; main\n"
                           "+EchoArea RU.FIDO msgbase/rufido -$ 52 ; main\n"
                           " EchoArea SU.GENERAL"),
            std::string::npos)
      << patch.out;
}

TEST(CliJournal, LogFormats) {
  Workspace space(kArea);
  Ok(space.Run({"add-link", "2:5020/99", "--to", "RU.FIDO"}));
  Ok(space.Run({"undo"}));
  const std::string json = NewestLogJson(space);
  EXPECT_NE(json.find("\"command\": \"undo\", \"kind\": \"undo\", \"of\": 1, \"lines\": 1, "
                      "\"areas\": \"RU.FIDO\", \"changed_outside_after\": false}"),
            std::string::npos)
      << json;
  const CliRunner::Result tsv = space.Run({"log", "--format", "tsv"});
  Ok(tsv);
  EXPECT_EQ(std::count(tsv.out.begin(), tsv.out.end(), '\n'), 3);
  EXPECT_EQ(space.Run({"log", "-n", "0"}).status, 2);
  EXPECT_EQ(space.Run({"log", "--patch", "9"}).err, "error: the journal has 2 entries\n");
}

// An edit of many areas names the first ten in file order, each once, and
// counts them all.
TEST(CliJournal, TheLogNamesTheFirstTenAreasAndCountsThemAll) {
  std::vector<std::string> lines;
  for (int n = 12; n >= 1; --n) {
    lines.push_back("EchoArea Z" + std::to_string(n) + ".x msgbase/z" + std::to_string(n) +
                    " 2:5020/52");
  }
  Workspace space(Lines(lines));
  Ok(space.Run({"add-link", "2:5020/99", "--to", "--all"}));
  const std::string json = NewestLogJson(space);
  EXPECT_NE(json.find("\"lines\": 12, \"areas\": \"Z12.X, Z11.X, Z10.X, Z9.X, Z8.X, Z7.X, "
                      "Z6.X, Z5.X, Z4.X, Z3.X, … (12 areas)\""),
            std::string::npos)
      << json;
}

// A write cut short leaves a torn last record: it is dropped, and the next
// edit follows the last whole one. A record damaged in the middle sets the
// journal aside; the edit goes on either way.
TEST(CliJournal, TornAndDamagedJournalsNeverStopAnEdit) {
  Workspace space(kArea);
  Ok(space.Run({"add-link", "2:5020/99", "--to", "RU.FIDO"}));
  const std::string journal = JournalOf(space);
  const std::string whole = TestSupport::ReadBytes(journal);
  TestSupport::WriteBytes(journal, whole + "@2 500 00ff\ntime 1");
  Ok(space.Run({"add-link", "2:5020/98", "--to", "RU.FIDO"}));
  CliRunner::Result log = space.Run({"log"});
  EXPECT_EQ(std::count(log.out.begin(), log.out.end(), '\n'), 2) << log.out;

  std::string damaged = TestSupport::ReadBytes(journal);
  damaged[damaged.find("time") + 6] ^= 1;
  TestSupport::WriteBytes(journal, damaged);
  // An edit reads the journal from its ends only: it goes on.
  Ok(space.Run({"add-link", "2:5020/97", "--to", "RU.FIDO"}));
  // The first reading of the whole journal finds the damage and sets it aside.
  log = space.Run({"log"});
  Ok(log);
  EXPECT_NE(log.err.find("is damaged; it was set aside as"), std::string::npos) << log.err;
  EXPECT_TRUE(std::filesystem::exists(journal + ".damaged"));
  EXPECT_EQ(log.out, "");
  Ok(space.Run({"add-link", "2:5020/96", "--to", "RU.FIDO"}));
  log = space.Run({"log"});
  EXPECT_EQ(std::count(log.out.begin(), log.out.end(), '\n'), 1) << log.out;
}

TEST(CliJournal, AJournalThatCannotBeWrittenStopsTheEditUnlessSwitchedOff) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root writes past permission bits";
  Workspace space(kArea);
  Ok(space.Run({"add-link", "2:5020/99", "--to", "RU.FIDO"}));
  const std::string before = space.Area();
  ::chmod(JournalOf(space).c_str(), 0444);
  const CliRunner::Result refused = space.Run({"add-link", "2:5020/98", "--to", "RU.FIDO"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Cannot write the edit journal"), std::string::npos) << refused.err;
  EXPECT_EQ(space.Area(), before);
  // The new content is written while the record is measured; refused, it is gone.
  for (const auto& entry : std::filesystem::directory_iterator(space.Dir())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
  space.Write("vars.ctl", std::string(CliWorkspace::kVarsCtl) + "JournalEdits 0\n");
  Ok(space.Run({"add-link", "2:5020/98", "--to", "RU.FIDO"}));
  EXPECT_NE(space.Area(), before);
}

// A run killed inside its rewrite (the journal ready, the new file written
// but not renamed) leaves the area file and a journal that reads as before;
// the next edit and its undo go on as usual.
TEST(CliJournal, AKillDuringAnEditLeavesAJournalThatReads) {
  Workspace space(kArea);
  Ok(space.Run({"add-link", "2:5020/99", "--to", "RU.FIDO"}));
  const std::string before = space.Area();
  const std::string journal = TestSupport::ReadBytes(JournalOf(space));
  const CliFixtures::PausePoint pause(space);
  CliRunner::Running killed =
      space.Start({"add-link", "2:5020/98", "--to", "RU.UNIX"}, pause.Environment());
  ASSERT_TRUE(pause.WaitPaused());
  killed.Kill();
  killed.Wait();
  EXPECT_EQ(space.Area(), before);
  EXPECT_EQ(TestSupport::ReadBytes(JournalOf(space)), journal);
  Ok(space.Run({"add-link", "2:5020/97", "--to", "RU.UNIX"}));
  Ok(space.Run({"undo"}));
  Ok(space.Run({"undo"}));
  EXPECT_EQ(space.Area(), kArea);
}

// The journal keeps the newest edits within its bound.
TEST(CliJournal, TheJournalKeepsItsBound) {
  Workspace space(kArea);
  space.Write("vars.ctl", std::string(CliWorkspace::kVarsCtl) + "JournalEdits 5\n");
  for (int n = 0; n < 8; ++n) {
    Ok(space.Run({"add-link", "2:5020/" + std::to_string(100 + n), "--to", "RU.FIDO"}));
  }
  const CliRunner::Result log = space.Run({"log", "--format", "tsv"});
  const std::size_t entries = std::count(log.out.begin(), log.out.end(), '\n') - 1;
  EXPECT_LE(entries, 5U);
  EXPECT_GE(entries, 4U);
  EXPECT_NE(log.out.find("add-link 2:5020/107"), std::string::npos);
}

// Records larger than the journal's bound: an edit and its undo both stay,
// and the next record makes way for itself by the oldest only.
TEST(CliJournal, TheNewestTwoRecordsStayHoweverLarge) {
  std::string area;
  for (int n = 0; n < 8000; ++n) {
    area += "EchoArea AREA." + std::to_string(n) + " msgbase/a" + std::to_string(n) +
            " -$ 2:5020/52 53 54 55 56 57 58 59 60 61 62 63 64 65 66\n";
  }
  Workspace space(area);
  space.Write("vars.ctl", std::string(CliWorkspace::kVarsCtl) + "JournalMiB 1\n");
  Ok(space.Run({"add-link", "2:5020/9", "--to", "--all"}));
  Ok(space.Run({"undo"}));
  EXPECT_EQ(space.Area(), area);
  const auto entries = [&space] {
    const CliRunner::Result log = space.Run({"log", "--format", "tsv"});
    EXPECT_EQ(log.status, 0) << log.err;
    return std::count(log.out.begin(), log.out.end(), '\n') - 1;
  };
  EXPECT_EQ(entries(), 2);
  EXPECT_GT(std::filesystem::file_size(JournalOf(space)), std::uintmax_t{2} << 20);
  Ok(space.Run({"add-link", "2:5020/8", "--to", "--all"}));
  EXPECT_EQ(entries(), 2);
  Ok(space.Run({"undo"}));
  EXPECT_EQ(space.Area(), area);
  // The undo of the first edit was dropped with it: nothing older to undo.
  EXPECT_NE(space.Run({"undo"}).status, 0);
}

}  // namespace
