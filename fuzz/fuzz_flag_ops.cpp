// The flag operations of the EchoArea line: the words in front of the flags
// and every word not operated on keep their bytes, and a value set is read back.

#include "FuzzSupport.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"

namespace {

using FuzzSupport::Check;

// Lines of words that look like flags, links and junk, separated by one to
// three blanks, and some by a tab.
std::string WordyLine(FuzzedDataProvider& data) {
  static constexpr const char* kWords[] = {
      "-$",   "-0",   "-$m100",     "-$m", "-$s5",        "-$d7", "-$b",  "-$@",       "-+",
      "-$gB", "-$l2", "-p2:5020/1", "-x7", "-y.2",        "-z9",  "-xy1", "2:5020/52", "52",
      ".3",   "-q",   "-$n\"a",     "b\"", "-$n\"desc\"", "x\ty", "\"",   "-$x",       "-px"};
  std::string line = "EchoArea TAG path";
  const int count = data.ConsumeIntegralInRange(0, 14);
  for (int i = 0; i < count; ++i) {
    line += std::string(data.ConsumeIntegralInRange(1, 3), ' ');
    line += kWords[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kWords) - 1)];
  }
  if (data.ConsumeBool()) line += ' ';
  return line;
}

// A value that makes one word with the flag's name and changes no match.
std::string Value(FuzzedDataProvider& data, int index) {
  if (index == SelfVar::kFlagSquish || index == SelfVar::kFlagTransit ||
      index == SelfVar::kFlagControlInfo) {
    return {};
  }
  std::string value = std::to_string(data.ConsumeIntegralInRange(1, 99999));
  if (index == SelfVar::kFlagDescription && data.ConsumeBool()) value += " more words";
  return value;
}

std::size_t Occurrences(std::string line, int index) {
  std::size_t count = 0;
  while (Squish::HasAreaFlag(line, 3, index) && count < 100) {
    Squish::RemoveAreaFlag(line, 3, index);
    ++count;
  }
  return count;
}

// Words of Longer less one run equal to Inserted equal the words of Shorter.
bool WordsWithOneInserted(const std::string& shorter, const std::string& longer,
                          const std::string& inserted) {
  const auto a = FuzzSupport::Words(shorter);
  const auto b = FuzzSupport::Words(longer);
  const auto piece = FuzzSupport::Words(inserted);
  if (b.size() != a.size() + piece.size()) return false;
  for (std::size_t at = 0; at + piece.size() <= b.size(); ++at) {
    if (!std::equal(piece.begin(), piece.end(), b.begin() + static_cast<long>(at))) continue;
    std::vector<std::string> rest(b.begin(), b.begin() + static_cast<long>(at));
    rest.insert(rest.end(), b.begin() + static_cast<long>(at + piece.size()), b.end());
    if (rest == a) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const bool raw = data.ConsumeBool();
  const int index = data.ConsumeIntegralInRange(1, 16);
  const std::string value = Value(data, index);
  const std::string line =
      raw ? "EchoArea TAG path " + data.ConsumeRemainingBytesAsString() : WordyLine(data);
  const std::string head = TFUnit::LeadingWords(3, line);
  (void)Squish::MatchFlag(line);
  (void)Squish::HasNoFlags(line);
  (void)Squish::GetAreaFlagValue(line, 3, index);

  std::string removed = line;
  Squish::RemoveAreaFlag(removed, 3, index);
  Check(removed.rfind(TFUnit::TrimRight(head), 0) == 0, "RemoveAreaFlag keeps the first words",
        line);
  if (!Squish::HasAreaFlag(line, 3, index)) Check(removed == line, "nothing to remove", line);

  std::string set = line;
  Squish::SetAreaFlag(set, 3, index, value);
  Check(set.rfind(TFUnit::TrimRight(head), 0) == 0, "SetAreaFlag keeps the first words", line);
  Check(Squish::HasAreaFlag(set, 3, index), "the flag set is there", line + "\n" + set);
  if (raw || index > SelfVar::kFlagAka) return 0;

  // On lines of printable words: the inserted flag is the only new word.
  const std::string& name = std::string(SelfVar::AreaFlags[index].Name);
  const std::string word =
      SelfVar::AreaFlags[index].Quoted ? name + "\"" + value + "\"" : name + value;
  std::string inserted = line;
  Squish::InsertAreaFlag(inserted, 3, index, value);
  const bool quotes = line.find('"') != std::string::npos;
  if (!quotes) {
    Check(WordsWithOneInserted(line, inserted, word),
          "InsertAreaFlag adds one flag, keeps the words", line + "\n" + inserted);
    if (!value.empty() && Occurrences(line, index) <= 1) {
      Check(Squish::GetAreaFlagValue(set, 3, index) == value, "the value set is read back",
            line + "\n" + set);
    }
  }
  return 0;
}
