#include "LinkScan.h"

#include "core/Address.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/UsualAddress.h"

namespace Squish {
namespace {

using TFUnit::DropFirstWordView;
using TFUnit::TrimLeft;

// The value a -p word sets as the base; empty when it sets none.
std::string_view AkaValue(std::string_view word) {
  return word.substr(SelfVar::AreaFlags[SelfVar::kFlagAka].Name.size());
}

// What follows Word in Rest, Word being a view into Rest (as GetWordView
// gives it): DropFirstWordView without reading the word a second time.
std::string_view After(std::string_view rest, std::string_view word) {
  return rest.substr(static_cast<std::size_t>(word.data() - rest.data()) + word.size());
}

// The base of ReadPartWords kept also as numbers while it is a usual
// address, so that a link in a usual form is completed without the string
// rules: a hub's lines are almost nothing but such links.
class UsualBase {
 public:
  // The base changed to something the numbers may not follow.
  void Drop() { m_ready = false; }
  // Word completed against Current into Full, with its numbers; false where
  // the full rules must read it (Full untouched then).
  bool Complete(std::string_view word, std::string_view current, std::string& full,
                std::optional<Basic::TFtnAddress>& numbers) {
    if (!UsualAddress::ReadWritten(word, m_written) || m_written.length != word.size())
      return false;
    if (!m_ready && !m_base.Start(current)) return false;
    m_ready = true;
    const std::size_t prefix = m_base.Next(word, m_written);
    if (prefix == UsualAddress::Base::kNone) return false;
    full.assign(m_base.Text(prefix)).append(word);
    const auto parts = m_base.Parts(m_written);
    numbers = Basic::TFtnAddress{
        static_cast<std::int32_t>(parts[0]), static_cast<std::int32_t>(parts[1]),
        static_cast<std::int32_t>(parts[2]), static_cast<std::int32_t>(parts[3])};
    return true;
  }

 private:
  UsualAddress::Base m_base;
  UsualAddress::Written m_written;
  bool m_ready = false;
};

}  // namespace

ScannedLink::ScannedLink(int linkState, std::string_view address) : state(linkState) {
  const std::string_view mark = StateMark(linkState);
  entry.reserve(mark.size() + address.size());
  entry.append(mark).append(address);
}

bool MovesBase(std::string_view written, std::string_view full) {
  if (written.empty() || written.front() == '.') return false;
  return Basic::IsRightAddress(full) || Basic::IsNumericAddress(full);
}

std::vector<PartWord> ReadPartWords(std::string_view text, std::string_view base, bool reportWrong,
                                    bool areaLine) {
  std::vector<PartWord> words;
  ReadPartWords(text, base, reportWrong, areaLine, words);
  return words;
}

void ReadPartWords(std::string_view text, std::string_view base, bool reportWrong, bool areaLine,
                   std::vector<PartWord>& words) {
  words.clear();
  std::string current(base);
  // The area's description takes the words up to the last quote only when
  // it opens with a quote itself; any later quoted flag always does.
  bool described = !areaLine;
  // The rest is always a tail of Text, so one search for the last quote
  // answers "does the rest still hold a quote" at every step.
  const std::size_t lastQuote = text.rfind('"');
  auto offset = [&](std::string_view part) {
    return static_cast<std::size_t>(part.data() - text.data());
  };
  std::string_view rest = TrimLeft(text);
  UsualBase usual;
  while (!rest.empty()) {
    PartWord word;
    word.begin = offset(rest);
    const std::string_view token = TFUnit::GetWordView(1, rest);
    const int k = MatchFlag(token);
    if (IsFlagWord(token, k)) {
      rest = After(rest, token);
      if (k != 0 && SelfVar::AreaFlags[k].Quoted) {
        if (described || token.find('"') != std::string_view::npos) {
          while (lastQuote != std::string_view::npos && offset(rest) <= lastQuote)
            rest = DropFirstWordView(rest);
        }
        described = true;
      }
      if (k == SelfVar::kFlagAka && !AkaValue(token).empty()) {
        current = AkaValue(token);
        usual.Drop();
      }
      word.end = offset(rest);
      words.push_back(std::move(word));
      rest = TrimLeft(rest);
      continue;
    }
    if (IsStatePrefix(k)) {
      word.state = StateCodeOfFlag(k);
      rest.remove_prefix(SelfVar::AreaFlags[k].Name.size());
    }
    rest = TrimLeft(rest);
    const std::string_view written = TFUnit::GetWordView(1, rest);
    word.addressAt = offset(rest);
    rest = After(rest, written);
    word.end = offset(rest);
    // A usual link is right and moves the base (unless a point form), as
    // the rules below find; the numbers moved with it.
    if (usual.Complete(written, current, word.full, word.numbers)) {
      word.kind = PartWord::Kind::Link;
      if (written.front() != '.') current = word.full;
      words.push_back(std::move(word));
      rest = TrimLeft(rest);
      continue;
    }
    word.full = Basic::ExpandAddress(written, current);
    const bool right =
        reportWrong ? Basic::RightAddress(word.full) : Basic::IsRightAddress(word.full);
    word.kind = right ? PartWord::Kind::Link : PartWord::Kind::Odd;
    // MovesBase, with the address check made once.
    const bool moves =
        !written.empty() && written.front() != '.' && (right || Basic::IsNumericAddress(word.full));
    if (moves) {
      current = word.full;
      usual.Drop();
    }
    words.push_back(std::move(word));
    rest = TrimLeft(rest);
  }
}

std::string_view BaseSetBy(std::string_view text, const PartWord& flag) {
  const std::string_view name =
      TFUnit::GetWordView(1, text.substr(flag.begin, flag.end - flag.begin));
  return MatchFlag(name) == SelfVar::kFlagAka ? AkaValue(name) : std::string_view();
}

std::string BaseAfter(std::string_view text, const std::vector<PartWord>& words,
                      std::string_view base) {
  std::string current(base);
  for (const PartWord& word : words) {
    if (word.kind == PartWord::Kind::Flag) {
      const std::string_view set = BaseSetBy(text, word);
      if (!set.empty()) current = set;
    } else if (MovesBase(text.substr(word.addressAt, word.end - word.addressAt), word.full)) {
      current = word.full;
    }
  }
  return current;
}

std::vector<ScannedLink> LinksOfLine(std::string_view line) {
  line = TFUnit::CodeOf(line);
  std::string_view rest = line;
  const bool areaLine = TFUnit::SameText(TFUnit::GetWordView(1, line), "echoarea");
  if (areaLine) {
    for (int i = 0; i < 3; ++i) rest = DropFirstWordView(rest);
  }
  std::vector<ScannedLink> links;
  for (const PartWord& word : ReadPartWords(rest, SelfVar::SysAddress, true, areaLine)) {
    if (word.kind == PartWord::Kind::Link) links.emplace_back(word.state, word.full);
  }
  return links;
}

}  // namespace Squish
