// Journal records read back from their written form: every line of every
// hunk as it was written (escapes, line ends of each kind, a last line
// without one, many hunks, records larger than one read), the same from the
// file as from memory, and a record damaged in the middle or torn at the end
// found as before.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/JournalParse.h"
#include "support/TestSupport.h"

namespace {

using Journal::Hunk;
using Journal::Record;

Record Fields(std::uint64_t id, std::string command) {
  Record r;
  r.id = id;
  r.time = 1781234567;
  r.user = "fido";
  r.host = "hub\\one";
  r.program = "velkoran-cli";
  r.command = std::move(command);
  r.kind = Journal::Kind::Undo;
  r.target = 7;
  r.beforeHash = 0x0123456789abcdefULL;
  r.afterHash = 0xfedcba9876543210ULL;
  r.changedLines = 3;
  r.areaCount = 12;
  r.areas = {"RU.FIDO", "SU.\\GENERAL"};
  return r;
}

// Lines as the area file may hold them: each kind of line end, none, escapes
// of the journal's own form written as text, and bytes of other code pages.
const std::vector<std::string_view> kLines = {
    "EchoArea RU.FIDO msgbase/rufido -$ 2:5020/52\n",
    "EchoArea DOS c:\\squish\\dos\\ 2:5020/52\r\n",
    "EchoArea ESC msgbase/esc -$n\"a\\nb\\rc\\\\\" 53\n",
    "\\\\\\n\\r\r\n",
    "lone CR\r",
    "\r\n",
    "\n",
    "EchoArea CP866 \x8a\xae\xad\x9e\xad\xa8\xaa 52\r\n",
    "EchoArea LAST msgbase/last 2:5020/52",
};

Hunk HunkAt(std::size_t n) {
  Hunk h;
  h.oldStart = n * 3;
  h.newStart = n * 3 + (n % 2);
  if (n % 3 != 0) h.before = kLines[(n + 4) % kLines.size()];
  for (std::size_t k = 0; k < n % 4; ++k) h.oldLines.push_back(kLines[(n + k) % kLines.size()]);
  for (std::size_t k = 0; k < (n + 1) % 3; ++k) {
    h.newLines.push_back(kLines[(n + 2 * k + 1) % kLines.size()]);
  }
  if (n % 5 != 1) h.after = kLines[(n + 7) % kLines.size()];
  return h;
}

Record WithHunks(Record r, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) r.hunks.push_back(HunkAt(n));
  return r;
}

// One record of each shape: no hunk, one, many, more than one read of the
// reader (a megabyte), fields longer than one read.
std::vector<Record> Shapes() {
  return {
      Fields(1, "add-link 2:5020/99 --to RU.FIDO"),
      WithHunks(Fields(2, "config RU.FIDO"), 1),
      WithHunks(Fields(3, "remove-link 52 --from --all"), 400),
      WithHunks(Fields(4, "add-link 2:5020/9999 --to --all"), 30000),
      WithHunks(Fields(5, std::string(1500000, 'x') + "\\end"), 2),
  };
}

void ExpectSameRecord(const Record& read, const Record& written, bool hunks) {
  EXPECT_EQ(read.id, written.id);
  EXPECT_EQ(Journal::EncodeFields(read), Journal::EncodeFields(written));
  if (!hunks) {
    EXPECT_TRUE(read.hunks.empty());
    return;
  }
  ASSERT_EQ(read.hunks.size(), written.hunks.size()) << "record " << written.id;
  for (std::size_t n = 0; n < read.hunks.size(); ++n) {
    ASSERT_EQ(read.hunks[n], written.hunks[n]) << "record " << written.id << " hunk " << n;
  }
}

std::string JournalOf(const std::vector<Record>& records) {
  std::string bytes(Journal::kFileHeader);
  for (const Record& r : records) bytes += Journal::Encode(r);
  return bytes;
}

TEST(JournalParse, EveryRecordReadsBackAsWrittenFromMemoryAndFromTheFile) {
  const std::vector<Record> records = Shapes();
  const std::string bytes = JournalOf(records);
  const TestSupport::Scratch scratch;
  const std::string path = scratch.Write("area.cfg_VKRN.journal", bytes);
  const Journal::MemorySource memory(bytes);
  const auto file = Journal::FileSource::Open(path);
  for (const Journal::Source* source : {static_cast<const Journal::Source*>(&memory),
                                        static_cast<const Journal::Source*>(file.get())}) {
    const Journal::Parsed parsed = Journal::Parse(*source, Journal::kFileHeader.size());
    EXPECT_FALSE(parsed.damaged);
    EXPECT_FALSE(parsed.tornTail);
    EXPECT_EQ(parsed.goodEnd, bytes.size());
    ASSERT_EQ(parsed.records.size(), records.size());
    std::size_t at = Journal::kFileHeader.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Record& listed = parsed.records[i];
      ExpectSameRecord(listed, records[i], false);
      EXPECT_EQ(listed.rawBegin, at);
      at += Journal::Encode(records[i]).size();
      EXPECT_EQ(listed.rawEnd, at);
      const std::optional<Record> full = Journal::ParseOne(*source, listed.rawBegin, true);
      ASSERT_TRUE(full.has_value()) << "record " << records[i].id;
      ExpectSameRecord(*full, records[i], true);
      EXPECT_EQ(full->rawEnd, listed.rawEnd);
    }
  }
}

// A byte changed anywhere in a record (in its lines too) makes it unread:
// in the middle the journal is damaged, at the end its tail is torn; a
// record cut short at any length is a torn tail.
TEST(JournalParse, AChangedByteOrACutIsFoundWhereverItIs) {
  const std::vector<Record> records = {WithHunks(Fields(1, "first"), 3),
                                       WithHunks(Fields(2, "second"), 50),
                                       WithHunks(Fields(3, "third"), 5)};
  const std::string whole = JournalOf(records);
  const std::size_t secondAt = whole.find("\n@2 ") + 1;
  const std::size_t thirdAt = whole.find("\n@3 ") + 1;
  struct Case {
    std::size_t at;  // the byte changed
    bool damaged;
    std::size_t good;  // records that still read
  };
  const std::vector<Case> cases = {
      {secondAt + 1, true, 1},                      // its number
      {whole.find("time", secondAt) + 6, true, 1},  // a field
      {whole.find("\n-", secondAt) + 5, true, 1},   // an old line
      {thirdAt - 3, true, 1},                       // its closing line
      {whole.find("\n+", thirdAt) + 4, false, 2},   // a new line of the last
  };
  for (const Case& c : cases) {
    std::string bytes = whole;
    bytes[c.at] ^= 1;
    const Journal::MemorySource source(bytes);
    const Journal::Parsed parsed = Journal::Parse(source, Journal::kFileHeader.size());
    EXPECT_EQ(parsed.damaged, c.damaged) << "byte " << c.at;
    EXPECT_EQ(parsed.tornTail, !c.damaged) << "byte " << c.at;
    if (!c.damaged) {
      EXPECT_EQ(parsed.records.size(), c.good) << "byte " << c.at;
    }
    EXPECT_FALSE(Journal::ParseOne(source, c.good == 1 ? secondAt : thirdAt, true).has_value());
  }
  for (std::size_t cut = thirdAt + 1; cut < whole.size(); cut += 7) {
    const std::string bytes = whole.substr(0, cut);
    const Journal::MemorySource source(bytes);
    const Journal::Parsed parsed = Journal::Parse(source, Journal::kFileHeader.size());
    EXPECT_FALSE(parsed.damaged) << "cut at " << cut;
    EXPECT_TRUE(parsed.tornTail) << "cut at " << cut;
    EXPECT_EQ(parsed.goodEnd, thirdAt) << "cut at " << cut;
  }
}

// A record read for an undo or a redo views the lines of the side the file
// at hand holds there, where the file has the same bytes at their place,
// and holds only the others: in a record larger than one read, each line
// still reads as written, whichever side, changed line or line past the
// file's end.
TEST(JournalParse, TheLinesTheFileAtHandHoldsAreViewedThereAndReadAsWritten) {
  const Record written = WithHunks(Fields(4, "add-link 2:5020/9999 --to --all"), 30000);
  const std::string bytes = JournalOf({written});
  const Journal::MemorySource source(bytes);
  for (const bool newSide : {true, false}) {
    // The file: each place holds the line the first hunk there has on that
    // side, every seventh changed since, and nothing past the last thousand hunks.
    std::vector<std::string> file;
    for (const Hunk& hunk : written.hunks) {
      if (&hunk == &written.hunks[written.hunks.size() - 1000]) break;
      const auto& lines = newSide ? hunk.newLines : hunk.oldLines;
      const std::size_t start = newSide ? hunk.newStart : hunk.oldStart;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        if (start + k < file.size()) continue;
        file.resize(start + k + 1);
        file[start + k] = std::string(lines[k]) + ((start + k) % 7 == 0 ? "changed" : "");
      }
    }
    const Journal::LinesAtHand atHand{newSide,
                                      [&file](std::size_t at) -> std::optional<std::string_view> {
                                        if (at >= file.size()) return std::nullopt;
                                        return file[at];
                                      }};
    const std::optional<Record> read =
        Journal::ParseOne(source, Journal::kFileHeader.size(), true, &atHand);
    ASSERT_TRUE(read.has_value());
    ExpectSameRecord(*read, written, true);
    std::size_t viewed = 0;
    for (const Hunk& hunk : read->hunks) {
      for (const bool side : {true, false}) {
        const auto& lines = side ? hunk.newLines : hunk.oldLines;
        const std::size_t start = side ? hunk.newStart : hunk.oldStart;
        for (std::size_t k = 0; k < lines.size(); ++k) {
          const std::size_t at = start + k;
          const bool inFile = side == newSide && at < file.size() && file[at] == lines[k];
          EXPECT_EQ(lines[k].data() == (at < file.size() ? file[at].data() : nullptr), inFile)
              << "side " << side << " line " << at;
          viewed += inFile;
        }
      }
    }
    EXPECT_GT(viewed, 10000u);
  }
}

}  // namespace
