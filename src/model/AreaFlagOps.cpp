#include "AreaFlagOps.h"

#include <array>
#include <optional>

#include "core/SelfVar.h"
#include "core/Words.h"

namespace Squish {
namespace {

using SelfVar::AreaFlags;
using TFUnit::DropFirstWordView;
using TFUnit::GetWordView;
constexpr std::size_t npos = std::string_view::npos;

// A word of the flag begins with its name: where the name is nowhere in the
// line, no word needs looking at (the usual case for -p, -$n and -0).
bool MayHaveFlag(std::string_view line, int index, std::size_t from = 0) {
  return line.find(AreaFlags[index].Name, from) != npos;
}

bool IsQuotedWithQuote(int k, std::string_view word) {
  return k != 0 && AreaFlags[k].Quoted && word.find('"') != npos;
}

// The flag scan: walks the words after the skipped ones, counting them, and
// steps over a quoted value as one flag. Quote and flag positions are found
// at most once, so each step costs only the word it passes, also on huge lines.
class FlagScan {
 public:
  FlagScan(std::string_view line, std::size_t skip) : m_line(line), m_rest(line) {
    for (std::size_t i = 0; i < skip; ++i) m_rest = DropFirstWordView(m_rest);
  }

  bool Done() const { return m_rest.empty(); }
  std::string_view Word() const { return GetWordView(1, m_rest); }
  std::string_view Rest() const { return m_rest; }
  std::size_t Count() const { return m_count; }
  // Passes the current word (a quoted value with all its words) and trims.
  void Pass() {
    const std::string_view word = Word();
    m_rest = DropWord(m_rest, word, &m_count);
    m_rest = TFUnit::Trim(m_rest);
  }

  // Rest without the current word (and its quoted value), not trimmed.
  std::string_view RestAfterWord() const { return DropWord(m_rest, Word(), nullptr); }

  // Runs until the word of flag Index; false when the line has none.
  bool FindFlag(int index) {
    if (!MayHaveFlag(m_line, index, Offset(m_rest))) {
      m_rest = m_rest.substr(m_rest.size());
      return false;
    }
    for (; !Done(); Pass()) {
      if (MatchFlag(Word()) == index) return true;
    }
    return false;
  }

 private:
  std::size_t Offset(std::string_view part) const {
    return static_cast<std::size_t>(part.data() - m_line.data());
  }

  bool HasQuote(std::string_view part) const {
    // Looked for only once a quoted value needs it: most scans pass none,
    // and a byte-wise search from the end would cost them the whole line.
    if (!m_lastQuote) m_lastQuote = m_line.rfind('"');
    return *m_lastQuote != npos && *m_lastQuote >= Offset(part) &&
           *m_lastQuote < Offset(part) + part.size();
  }

  std::string_view DropWord(std::string_view rest, std::string_view word,
                            std::size_t* count) const {
    auto drop = [&] {
      rest = DropFirstWordView(rest);
      if (count != nullptr) ++*count;
    };
    drop();
    if (IsQuotedWithQuote(MatchFlag(word), word)) {
      while (HasQuote(rest)) drop();
    }
    return rest;
  }

  std::string_view m_line;
  std::string_view m_rest;
  std::size_t m_count = 1;
  mutable std::optional<std::size_t> m_lastQuote;
};

// For each possible second byte of a word, the entries whose name has it, in
// table order, zero-terminated.
using Candidates = std::array<std::array<int, SelfVar::AreaFlags.size()>, 256>;

const Candidates& CandidatesBySecondByte() {
  static const Candidates candidates = [] {
    Candidates table{};
    for (int k = 1; k < static_cast<int>(AreaFlags.size()); ++k) {
      auto& list = table[static_cast<unsigned char>(AreaFlags[k].Name[1])];
      std::size_t i = 0;
      while (list[i] != 0) ++i;
      list[i] = k;
    }
    return table;
  }();
  return candidates;
}

}  // namespace

int MatchFlag(std::string_view token) {
  // Every name begins with "-", and its second byte narrows the candidates
  // to one or two entries: links, the bulk of every line, cost one test.
  if (token.size() < 2 || token[0] != '-') return 0;
  int best = 0;
  std::size_t bestLength = 0;
  for (const int k : CandidatesBySecondByte()[static_cast<unsigned char>(token[1])]) {
    if (k == 0) break;
    const std::string_view name = AreaFlags[k].Name;
    if (name.size() > bestLength && token.starts_with(name)) {
      best = k;
      bestLength = name.size();
    }
  }
  return best;
}

bool IsFlagWord(std::string_view word, int k) {
  return (k >= 1 && k <= SelfVar::kFlagAka) || (k == 0 && !word.empty() && word.front() == '-');
}

bool HasNoFlags(std::string_view text) {
  for (text = TFUnit::Trim(text); !text.empty(); text = TFUnit::Trim(DropFirstWordView(text))) {
    if (MatchFlag(text) != 0) return false;
  }
  return true;
}

std::string GetAreaFlagValue(std::string_view line, std::size_t skip, int index) {
  if (!MayHaveFlag(line, index)) return {};
  FlagScan scan(line, skip);
  if (!scan.FindFlag(index)) return {};
  std::string_view rest = TFUnit::TrimLeft(scan.Rest());
  rest.remove_prefix(std::min(rest.size(), AreaFlags[index].Name.size()));
  if (AreaFlags[index].Quoted && !rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    return std::string(rest.substr(0, rest.find('"')));
  }
  return std::string(GetWordView(1, rest));
}

std::string_view FindFlagWord(std::string_view line, std::size_t skip, int index) {
  if (!MayHaveFlag(line, index)) return {};
  FlagScan scan(line, skip);
  return scan.FindFlag(index) ? scan.Word() : std::string_view();
}

bool HasAreaFlag(std::string_view line, std::size_t skip, int index) {
  if (!MayHaveFlag(line, index)) return false;
  FlagScan scan(line, skip);
  return scan.FindFlag(index);
}

void RemoveAreaFlag(std::string& line, std::size_t skip, int index) {
  if (!MayHaveFlag(line, index)) return;
  FlagScan scan(line, skip);
  if (!scan.FindFlag(index)) return;
  std::string result = TFUnit::LeadingWords(skip + scan.Count() - 1, line);
  result += TFUnit::Trim(scan.RestAfterWord());
  line = std::move(result);
}

void InsertAreaFlag(std::string& line, std::size_t skip, int index, std::string_view value) {
  FlagScan scan(line, skip);
  // Flags come first, in table order, and a new one never lands after a link
  // of either kind: read after links it would be easy to misread, and a -p
  // there would change the base of the short forms that follow it.
  for (; !scan.Done(); scan.Pass()) {
    const std::string_view word = scan.Word();
    const int k = MatchFlag(word);
    if (!IsFlagWord(word, k) || k > index) break;
  }
  std::string result = TFUnit::LeadingWords(skip + scan.Count() - 1, line);
  if (result.empty() || !TFUnit::IsSpaceOrTab(result.back())) result += ' ';
  result += AreaFlags[index].Name;
  if (AreaFlags[index].Quoted) {
    result += '"';
    result += value;
    result += '"';
  } else {
    result += value;
  }
  const std::string_view rest = scan.Rest();
  if (!rest.empty()) {
    if (!TFUnit::IsSpaceOrTab(rest.front())) result += ' ';
    result += rest;
  }
  line = std::move(result);
}

void SetAreaFlag(std::string& line, std::size_t skip, int index, std::string_view value) {
  RemoveAreaFlag(line, skip, index);
  InsertAreaFlag(line, skip, index, value);
}

}  // namespace Squish
