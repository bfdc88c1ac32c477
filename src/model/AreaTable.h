#pragma once
// The area lines of one content of the area file, each read once: tag, transit
// flag and links. The windows ask about all areas after every click; on a
// hub's file they answer from here instead of reading every line again. An
// area's links are read when first asked for, so that a content seen only in
// the area list costs no link reading. The answers are those of the image
// routines for that same content, reports included: what reading a line
// reported is kept and told again whenever a question reads that line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Reports.h"
#include "model/AreaFileImage.h"

namespace Squish {

class AreaTable {
 public:
  // One link of an area: the id of its full address text and its state code.
  struct Link {
    std::uint32_t text;
    std::int32_t state;
  };

  // Finds the area lines of Image (which must outlive the table).
  explicit AreaTable(const AreaFileImage& image);

  const AreaFileImage& Image() const { return *m_image; }

  // Areas are the EchoArea lines (IsAreaLine), numbered in file order.
  std::size_t AreaCount() const { return m_areas.size(); }
  std::string_view Tag(std::size_t area) const;  // as written
  const std::string& ListTag(std::size_t area) const { return m_areas[area].listTag; }
  bool CarriesTransitFlag(std::size_t area) const { return m_areas[area].transit; }
  std::span<const Link> LinksOf(std::size_t area) const;
  // Tells again what reading the area's links reported.
  void RetellReports(std::size_t area) const;

  // The first area whose tag is Tag, letter case ignored. Fast for tags
  // asked in list order, as a selection gives them.
  std::optional<std::size_t> FindArea(std::string_view tag) const;

  // Distinct full address texts of the links read so far, with their
  // usual-address keys.
  std::size_t TextCount() const { return m_texts.size(); }
  const std::string& Text(std::uint32_t id) const { return m_texts[id]; }
  std::uint64_t Key(std::uint32_t id) const { return m_keys[id]; }
  // Whether a link with this text is what SoughtAddress(Address) looks for,
  // one flag per text id.
  std::vector<char> TextsMatching(std::string_view address) const;

  // Tags, as written, of the areas that carry the transit flag (GetTransitAreas).
  const std::vector<std::string>& TransitTags() const { return m_transitTags; }
  // Whether the area's tag is one of TransitTags, letter case ignored.
  bool TagIsTransit(std::size_t area) const { return m_areas[area].tagIsTransit; }
  // Every area in the order of the area list (GetAreaList without the filter).
  const std::vector<std::uint32_t>& ListOrder() const { return m_listOrder; }

 private:
  static constexpr std::uint32_t kNotRead = 0xFFFFFFFF;
  struct Area {
    std::uint32_t line;
    std::uint32_t firstArea;  // the first area with this tag, letter case ignored
    std::string listTag;  // upper-cased, as the area list shows it
    bool transit = false;
    bool tagIsTransit = false;
  };
  void ReadLinks(std::size_t area) const;
  std::uint32_t Intern(std::string_view text, std::uint64_t key) const;

  const AreaFileImage* m_image;
  std::vector<Area> m_areas;
  std::unordered_map<std::string, std::uint32_t> m_areaByFoldedTag;
  std::vector<std::string> m_transitTags;
  std::vector<std::uint32_t> m_listOrder;
  // Filled as areas are read: each area's links in m_links.
  struct LinkRange {
    std::uint32_t first = kNotRead;
    std::uint32_t count = 0;
  };
  mutable std::vector<LinkRange> m_linkRanges;
  mutable std::vector<Link> m_links;
  mutable std::vector<std::string> m_texts;
  mutable std::vector<std::uint64_t> m_keys;
  // Looked up by view: no string is made per link read.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  mutable std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> m_textIds;
  mutable std::unordered_map<std::size_t, std::vector<Basic::Report>> m_reports;
  // Where in the list order the last look-up found its area.
  mutable std::size_t m_lastFound = 0;
};

}  // namespace Squish
