#pragma once
// The links of area lines for the read-only lists, which read every link of
// every area of the file. The usual line is read in one pass that builds no
// string per link; a line that pass is not sure of (a wrong address, stray
// quotes, control bytes) goes through LinksOfLine, so the links and the
// reports are always exactly those of LinksOfLine.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/KeyIndex.h"
#include "model/UsualAddress.h"

namespace Squish {

// The links of one line: state codes and full addresses in line order, in
// one buffer reused from line to line.
class LinkList {
 public:
  void Clear() {
    m_text.clear();
    m_items.clear();
  }
  // The address is Address followed by More; Key is its UsualAddressKey.
  void Add(int state, std::string_view address, std::string_view more, std::uint64_t key);

  std::size_t Size() const { return m_items.size(); }
  int State(std::size_t i) const { return m_items[i].state; }
  // Valid until the list changes.
  std::string_view Address(std::size_t i) const {
    return std::string_view(m_text).substr(m_items[i].offset, m_items[i].length);
  }
  std::uint64_t Key(std::size_t i) const { return m_items[i].key; }

 private:
  struct Item {
    std::uint64_t key;
    std::uint32_t offset;
    std::uint32_t length;
    int state;
  };
  std::string m_text;
  std::vector<Item> m_items;
};

// An address looked for in many link lists: compared by key where both have one.
class SoughtAddress {
 public:
  explicit SoughtAddress(std::string text)
      : m_text(std::move(text)), m_key(UsualAddressKey(m_text)) {}
  bool Is(const LinkList& links, std::size_t i) const {
    if (m_key != 0 || links.Key(i) != 0) return m_key == links.Key(i);
    return links.Address(i) == m_text;
  }
  const std::string& Text() const { return m_text; }
  // UsualAddressKey of the address; 0 when it has none.
  std::uint64_t Key() const { return m_key; }

 private:
  std::string m_text;
  std::uint64_t m_key;
};

// Fills Links with the links LinksOfLine(Line) gives, reporting what it reports.
void ReadLinksOfLine(std::string_view line, LinkList& links);
// The links of the one-pass reading, each key numbered in order of first
// appearance: the lists that meet the same few hundred addresses on every
// line need no text of them, and a key is looked up once per reader, not
// once per link, where the links are stored.
struct NumberedKeys {
  struct Link {
    std::uint32_t number = 0;
    int state = 0;
  };
  std::vector<Link> links;
  std::vector<std::uint64_t> keys;  // by number; UsualKeyText gives the address
  KeyIndex numbers;
};
// Adds the links of Line to Into by the one-pass reading alone, which
// reports nothing: false, with Into's links as they were, where the line
// needs the full rules.
bool AppendUsualKeys(std::string_view line, NumberedKeys& into);
// The states of the links of Line that are Sought, in line order: what
// ReadLinksOfLine and SoughtAddress::Is find, with the same reports, but
// without the text of every link. Scratch holds the links of a line that
// needs the full rules.
void FindLinkInLine(std::string_view line, const SoughtAddress& sought, std::vector<int>& states,
                    LinkList& scratch);
// The same by the one-pass reading alone, which reports nothing: false,
// with States undefined, where the line needs the full rules.
bool FindLinkUsual(std::string_view line, const SoughtAddress& sought, std::vector<int>& states);
// Whether both lines read, the one-pass way, as the same links with the
// same states in the same order: then they read the same by every rule
// (SameLinkReading). False also where either needs the full rules. Reports
// nothing, so it may run on any thread.
bool SameUsualLinks(std::string_view a, std::string_view b);
// Whether Line links Sought, as FindLinkInLine finds, by the one-pass
// reading up to the first place Sought stands; nullopt where the line needs
// the full rules. Reports nothing.
std::optional<bool> LinkedUsual(std::string_view line, const SoughtAddress& sought);

}  // namespace Squish
