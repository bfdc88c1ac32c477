/*
 * Reads area lines by handing each link that one pass over the line finds to a small callback,
 * which stores, numbers or compares it. Where Read() gives up, ReadLinksOfLine and FindLinkInLine
 * turn to the slower LinksOfLine themselves, while the other readers pass the refusal to their
 * caller. The callback may already have run for earlier links by then, so whatever it gathered has
 * to be thrown away first.
 */
#include "LinkReader.h"

#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFlagOps.h"
#include "model/LinkEntries.h"
#include "model/LinkScan.h"
#include "model/UsualAddress.h"
#include "model/UsualLine.h"

namespace Squish {
using UsualAddress::Base;

void LinkList::Add(int state, std::string_view address, std::string_view more, std::uint64_t key) {
  // The offset is the text's size before the append below, so the item must be pushed first.
  // Offsets stay right when m_text grows and moves; views would not.
  m_items.push_back({key, static_cast<std::uint32_t>(m_text.size()),
                     static_cast<std::uint32_t>(address.size() + more.size()), state});
  m_text.append(address).append(more);
}

bool AppendUsualKeys(std::string_view line, NumberedKeys& into) {
  const std::size_t before = into.links.size();
  const auto add = [&into](int state, const Base& base, std::size_t, std::string_view) {
    const auto next = static_cast<std::uint32_t>(into.keys.size());
    const std::uint32_t number = into.numbers.Insert(base.Key(), next);
    // A key met before gives back its old number, so keys grows only for a new one and
    // keys[number] stays in step.
    if (number == next) into.keys.push_back(base.Key());
    into.links.push_back({number, state});
  };
  if (UsualLine(TFUnit::CodeOf(line), add).Read()) return true;
  // Only the links are taken back: keys first met on this line stay numbered, so keys can hold one
  // that no link uses.
  into.links.resize(before);
  return false;
}

void ReadLinksOfLine(std::string_view line, LinkList& links) {
  line = TFUnit::CodeOf(line);
  links.Clear();
  const auto add = [&links](int state, const Base& base, std::size_t prefix,
                            std::string_view word) {
    links.Add(state, base.Text(prefix), word, base.Key());
  };
  if (UsualLine(line, add).Read()) return;
  // Links added before the pass gave up would otherwise stand twice, as LinksOfLine starts again
  // from the line's beginning.
  links.Clear();
  for (const ScannedLink& link : LinksOfLine(line))
    links.Add(link.state, link.Address(), {}, UsualAddressKey(link.Address()));
}

bool FindLinkUsual(std::string_view line, const SoughtAddress& sought, std::vector<int>& states) {
  states.clear();
  // A link of the one-pass reading always has a key: a sought address
  // without one is never among them, and one with a key is where the keys agree.
  const std::uint64_t key = sought.Key();
  const auto match = [&states, key](int state, const Base& base, std::size_t, std::string_view) {
    if (base.Key() == key) states.push_back(state);
  };
  return UsualLine(TFUnit::CodeOf(line), match).Read();
}

bool SameUsualLinks(std::string_view a, std::string_view b) {
  thread_local std::vector<std::pair<std::uint64_t, int>> first;
  first.clear();
  const auto collect = [](int state, const Base& base, std::size_t, std::string_view) {
    first.emplace_back(base.Key(), state);
  };
  if (!UsualLine(TFUnit::CodeOf(a), collect).Read()) return false;
  std::size_t at = 0;
  bool same = true;
  // Read only up to the first link that differs.
  const auto compare = [&at, &same](int state, const Base& base, std::size_t, std::string_view) {
    same = at < first.size() && first[at] == std::pair{base.Key(), state};
    ++at;
    return same;
  };
  // The count catches a shorter b: with three links in a and the same first two in b, same is
  // still true but at is 2.
  return UsualLine(TFUnit::CodeOf(b), compare).Read() && same && at == first.size();
}

std::optional<bool> LinkedUsual(std::string_view line, const SoughtAddress& sought) {
  const std::uint64_t key = sought.Key();
  bool linked = false;
  const auto match = [&linked, key](int, const Base& base, std::size_t, std::string_view) {
    linked = base.Key() == key;
    return !linked;
  };
  if (!UsualLine(TFUnit::CodeOf(line), match).Read()) return std::nullopt;
  return linked;
}

void FindLinkInLine(std::string_view line, const SoughtAddress& sought, std::vector<int>& states,
                    LinkList& scratch) {
  if (FindLinkUsual(line, sought, states)) return;
  // Matches found before the pass gave up would be counted again below.
  states.clear();
  ReadLinksOfLine(line, scratch);
  for (std::size_t i = 0; i < scratch.Size(); ++i) {
    if (sought.Is(scratch, i)) states.push_back(scratch.State(i));
  }
}

}  // namespace Squish
