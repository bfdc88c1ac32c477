#pragma once
// The links of area lines for the read-only lists, which read every link of
// every area of the file. The usual line is read in one pass that builds no
// string per link; a line that pass is not sure of (a wrong address, stray
// quotes, control bytes) goes through LinksOfLine, so the links and the
// reports are always exactly those of LinksOfLine.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Squish {

// The links of one line: state codes and full addresses in line order, in
// one buffer reused from line to line.
class LinkList {
 public:
  void Clear() {
    m_text.clear();
    m_items.clear();
  }
  // The address is Address followed by More.
  void Add(int state, std::string_view address, std::string_view more = {});

  std::size_t Size() const { return m_items.size(); }
  int State(std::size_t i) const { return m_items[i].state; }
  // Valid until the list changes.
  std::string_view Address(std::size_t i) const {
    return std::string_view(m_text).substr(m_items[i].offset, m_items[i].length);
  }

 private:
  struct Item {
    std::uint32_t offset;
    std::uint32_t length;
    int state;
  };
  std::string m_text;
  std::vector<Item> m_items;
};

// Fills Links with the links LinksOfLine(Line) gives, reporting what it reports.
void ReadLinksOfLine(std::string_view line, LinkList& links);

}  // namespace Squish
