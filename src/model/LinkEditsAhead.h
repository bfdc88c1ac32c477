#pragma once
// Link edits of many areas rewritten ahead on every core. A bulk edit spends
// most of its time writing each usual area line anew; that needs nothing but
// the line, so a batch of edits is rewritten in parallel before the edits
// are made one after the other as always. An edit takes its line from here
// only when its area's line is still the one that was rewritten; anything
// else (a line already changed, a line the usual way cannot take, every
// report) is left to the edit itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/AreaFileImage.h"
#include "model/SubscriptionEdits.h"

namespace Squish {

// A line rewritten ahead: the area's line at place At, as read then
// (Source, a view into the image), becomes Line (without the comment, which
// the image keeps).
struct PreparedLine {
  std::size_t at = 0;
  std::string_view source;
  std::string_view line;
  std::uint64_t lookups = 0;  // the image's LookupMark when the area was found at At

  // Whether Current, the line at At now, is still the one rewritten: a
  // changed line lives elsewhere in the image.
  bool Fits(std::string_view current) const {
    return current.data() == source.data() && current.size() == source.size();
  }
};

class LinkEditsAhead {
 public:
  // Edits: those ApplyLineEdits is about to make on Image, in order. Both
  // must outlive this.
  LinkEditsAhead(const AreaFileImage& image, const std::vector<LineEdit>& edits);

  // The line rewritten ahead for edit I, or nullptr; valid until the next call.
  const PreparedLine* For(std::size_t i);

 private:
  struct Worker {
    struct Entry {
      std::size_t edit = 0;
      std::size_t at = 0;
      std::string_view source;
      std::size_t offset = 0;  // of the new line in Bytes, which grows meanwhile
      std::size_t size = 0;
    };
    std::string bytes;
    std::vector<Entry> entries;
    std::vector<PreparedLine> lines;
  };
  void PrepareBatch(std::size_t first);
  void PrepareRange(std::size_t begin, std::size_t end, Worker& worker) const;

  const AreaFileImage& m_image;
  const std::vector<LineEdit>& m_edits;
  bool m_enabled = false;
  std::size_t m_batchEnd = 0;
  std::vector<Worker> m_workers;
  std::vector<const PreparedLine*> m_prepared;  // per edit of the batch
  std::size_t m_batchBegin = 0;
};

}  // namespace Squish
