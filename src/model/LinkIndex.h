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

#include "model/AreaFileImage.h"

namespace Squish {

class LinkIndex {
 public:
  explicit LinkIndex(const AreaFileImage& image);

  // The bytes of the file the index was built from.
  const std::string& Bytes() const { return m_bytes; }
  // GetLinkedEchos(image, Address).
  std::vector<std::string> LinkedEchos(std::string_view address) const;
  // GetAllLinks: distinct full addresses in order of first appearance.
  const std::vector<std::string>& AllLinks() const { return m_allLinks; }

 private:
  struct Posting {
    std::uint32_t area;  // index into m_tags
    std::int32_t state;
  };
  std::string m_bytes;
  std::vector<std::string> m_tags;  // of the area lines, in file order
  struct KeyedLink {
    std::vector<Posting> postings;
    std::string firstText;  // as first written, for telling repeats apart fast
  };
  // Links with a usual address by its key, the others by their exact text.
  std::unordered_map<std::uint64_t, KeyedLink> m_byKey;
  std::unordered_map<std::string, std::vector<Posting>> m_byText;
  std::vector<std::string> m_allLinks;
};

// The index of Image's content: the one built last when the content is the
// same (compared byte for byte, so it is never stale), else a new one.
const LinkIndex& LinkIndexOf(const AreaFileImage& image);

}  // namespace Squish
