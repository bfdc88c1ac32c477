#pragma once
// The area lines of one content of the area file, each read once: tag, transit
// flag and links. The windows ask about all areas after every click; on a
// hub's file they answer from here instead of reading every line again. An
// area's links are read when first asked for, so that a content seen only in
// the area list costs no link reading; and what the table of the content
// before had read of lines that stayed the same is taken over, so that after
// an edit only the changed lines are read. The answers are those of the image
// routines for that same content, reports included: what reading a line
// reported is kept and told again whenever a question reads that line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Reports.h"
#include "model/AreaFileImage.h"
#include "model/KeyIndex.h"
#include "model/LinkReader.h"
#include "model/TagIndex.h"

namespace Squish {

class AreaTable {
 public:
  // One link of an area: the id of its full address text and its state code
  // (0..4, or a mark of the caller's below 0), in four bytes: a hub has
  // millions of links. A file the reading accepts has fewer texts than
  // kMaxTexts.
  struct Link {
    std::uint32_t text : 28;
    std::int32_t state : 4;
  };
  static_assert(sizeof(Link) == 4);
  static constexpr std::uint32_t kMaxTexts = std::uint32_t{1} << 28;

  // Finds the area lines of Image, which must outlive the table. Previous,
  // when given, is the table of the content before, read with the same
  // system address; its image must be alive while this one is made, and
  // what this table takes over is moved out of it, so it is of no further use.
  explicit AreaTable(const AreaFileImage& image, AreaTable* previous = nullptr);

  const AreaFileImage& Image() const { return *m_image; }

  // Areas are the EchoArea lines (IsAreaLine), numbered in file order.
  std::size_t AreaCount() const { return m_areas.size(); }
  std::string_view Tag(std::size_t area) const;  // as written
  // Upper-cased, as the area list shows it.
  std::string ListTag(std::size_t area) const;
  // The area's line as the tosser reads it: without its comment.
  std::string_view Line(std::size_t area) const;
  bool CarriesTransitFlag(std::size_t area) const { return m_areas[area].transit; }
  std::span<const Link> LinksOf(std::size_t area) const;
  // Tells again what reading the area's links reported.
  void RetellReports(std::size_t area) const;
  // Reads the links of up to Count areas not read yet, telling nothing, so
  // that later questions find them read; false once every area is read.
  bool ReadAhead(std::size_t count) const;

  // The first area whose tag is Tag, letter case ignored. Fast for tags
  // asked in list order, as a selection gives them.
  std::optional<std::size_t> FindArea(std::string_view tag) const;

  // Full address texts of the links read so far (and of earlier contents),
  // with their usual-address keys.
  std::size_t TextCount() const { return m_pool->texts.size(); }
  const std::string& Text(std::uint32_t id) const { return m_pool->texts[id]; }
  std::uint64_t Key(std::uint32_t id) const { return m_pool->keys[id]; }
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
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  // A pool grown past this many texts over the contents is not taken over:
  // the ids of the next content's links stay below kMaxTexts.
  static constexpr std::size_t kPoolKeptUpTo = kMaxTexts / 2;

  struct Area {
    std::uint32_t line = 0;
    std::uint32_t firstArea = 0;  // the first area with this tag, letter case ignored
    // The folded tag, for look-ups and the list order: in m_foldedTags.
    std::uint32_t tagAt = 0;
    std::uint32_t tagSize = 0;
    std::uint64_t tagHash = 0;  // TagIndex::Hash of the folded tag
    bool transit = false;
    bool tagIsTransit = false;
  };
  // Each area's links in m_links, once read.
  struct LinkRange {
    std::uint32_t first = kNone;
    std::uint32_t count = 0;
  };
  // The link texts, shared by the tables of successive contents so that a
  // link taken over keeps its text id. A text with a usual-address key is
  // found by its key (equal keys, equal texts), the others by a view of the
  // text: no string is made per link read.
  struct TextPool {
    struct Hash {
      using is_transparent = void;
      std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
      }
    };
    std::vector<std::string> texts;
    std::vector<std::uint64_t> keys;
    KeyIndex byKey;
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> keyless;
    std::uint32_t Intern(std::string_view text, std::uint64_t key);
    // The same for a key of the one-pass reading, whose text is made only
    // the first time.
    std::uint32_t InternKey(std::uint64_t key);
  };

  // For each area, the area of Previous on the same unchanged line, or kNone.
  std::vector<std::uint32_t> SameAreasIn(const AreaTable& previous,
                                         const std::vector<std::uint32_t>& areaLines) const;
  void MakeListOrder(const AreaTable* previous, const std::vector<std::uint32_t>& before,
                     const std::vector<std::uint32_t>& nowOf);
  // Takes over the links and reports Previous read of the areas kept.
  void TakeLinks(AreaTable& previous, const std::vector<std::uint32_t>& before,
                 const std::vector<std::uint32_t>& nowOf);
  void ReadLinks(std::size_t area) const;
  // Puts Count links into the table as the area's, the I-th as LinkAt(I) gives it.
  template <class LinkAt>
  void StoreLinks(std::size_t area, std::size_t count, LinkAt linkAt) const;
  // Reads the links of Areas (none read yet), in file order.
  void ReadBatch(const std::vector<std::uint32_t>& areas) const;
  std::string_view FoldedTag(std::size_t area) const {
    return std::string_view(m_foldedTags).substr(m_areas[area].tagAt, m_areas[area].tagSize);
  }
  // Whether Tag is the area's tag as the list shows it.
  bool IsListTag(std::size_t area, std::string_view tag) const;
  // The room every area's folded tag takes.
  std::size_t FoldedTagBytes(const AreaTable* previous, const std::vector<std::uint32_t>& before,
                             const std::vector<std::uint32_t>& areaLines) const;
  // Makes room for Count more links: for about all the areas not read yet,
  // by the links per area read so far, so that the list is not grown (and
  // left behind) step by step.
  void MakeRoomForLinks(std::size_t count) const;

  const AreaFileImage* m_image;
  std::shared_ptr<TextPool> m_pool;
  std::vector<Area> m_areas;
  // The folded tags of all areas one after another: no string per area.
  std::string m_foldedTags;
  // The areas by folded tag.
  TagIndex m_byFoldedTag;
  std::vector<std::string> m_transitTags;
  std::vector<std::uint32_t> m_listOrder;
  std::vector<std::uint32_t> m_listPlace;  // each area's place in m_listOrder
  // Filled as areas are read; links of areas no longer there may linger.
  mutable std::vector<LinkRange> m_linkRanges;
  mutable std::vector<Link> m_links;
  mutable std::size_t m_areasRead = 0;  // the areas whose links are in m_links
  // The links of the line being read, its memory kept from line to line.
  mutable LinkList m_lineLinks;
  mutable std::unordered_map<std::size_t, std::vector<Basic::Report>> m_reports;
  // Where in the list order the last look-up found its area.
  mutable std::size_t m_lastFound = 0;
  // The areas before it have been read.
  mutable std::size_t m_readAheadFrom = 0;
};

}  // namespace Squish
