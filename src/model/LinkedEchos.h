#pragma once
// The areas a link was found in, as GetLinkedEchos gives them: each find
// a tag and the link's state there, ordered by the text "TAG M" (letter case
// ignored, finds alike in the order added) and given as the entry "M TAG".
// The finds are kept in one buffer: a hub's worth of them builds no string
// each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Squish {

class LinkedEchos {
 public:
  void Add(std::string_view tag, int state);
  std::size_t Size() const { return m_ends.size(); }

  // Calls Visit(entry) for each find in order; the entry is valid during the call.
  template <class Visit>
  void ForEachEntry(Visit visit) const {
    std::string entry;
    for (const std::uint32_t find : Order()) {
      const std::string_view key = Key(find);
      // "TAG M " becomes "M TAG": the mark is the last two characters.
      const std::string_view mark = key.substr(key.size() - kMarkSize);
      entry.assign(mark).append(key.substr(0, key.size() - kMarkSize - 1));
      visit(std::string_view(entry));
    }
  }
  std::vector<std::string> Entries() const;

 private:
  static constexpr std::size_t kMarkSize = 2;
  std::string_view Key(std::uint32_t find) const;
  std::vector<std::uint32_t> Order() const;

  std::string m_keys;  // "TAG M " of every find, one after the other
  std::vector<std::uint32_t> m_ends;
};

}  // namespace Squish
