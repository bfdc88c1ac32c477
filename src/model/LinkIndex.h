#pragma once
// Every link of every area line of one content of the area file, by address:
// the link window asks for the areas of one link after another, and a hub's
// file is read line by line once per content, not once per question. The
// answers are those of GetLinkedEchos and GetAllLinks for that same content.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/AreaTable.h"

namespace Squish {

class LinkIndex {
 public:
  // Tells what reading the areas' links reported, as GetLinkedEchos would,
  // once here rather than on every question. Table must outlive the index.
  explicit LinkIndex(const AreaTable& table);

  // GetLinkedEchos(image, Address).
  std::vector<std::string> LinkedEchos(std::string_view address) const;
  // GetAllLinks: distinct full addresses in order of first appearance.
  const std::vector<std::string>& AllLinks() const { return m_allLinks; }

 private:
  struct Posting {
    std::uint32_t area;  // of the table
    std::int32_t state;
  };
  const AreaTable* m_table;
  struct KeyedLink {
    std::vector<Posting> postings;
    std::string firstText;  // as first written, for telling repeats apart fast
  };
  // Links with a usual address by its key, the others by their exact text.
  std::unordered_map<std::uint64_t, KeyedLink> m_byKey;
  std::unordered_map<std::string, std::vector<Posting>> m_byText;
  std::vector<std::string> m_allLinks;
};

}  // namespace Squish
