#pragma once
// Link and flag edits of many areas rewritten ahead on every core. A bulk
// edit spends most of its time writing each usual area line anew and
// checking what it reads as; that needs nothing but the line, so a batch of
// edits is rewritten in parallel before the edits are made one after the
// other as always. An edit takes its line from here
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

// A line rewritten ahead: the area's line at place At, as read (starting at
// Start in the image's buffer), changes as Change says.
struct PreparedLine {
  std::size_t at = 0;
  const char* start = nullptr;
  AreaFileImage::LineChange change;
  std::uint64_t lookups = 0;  // the image's LookupMark when the area was found at At
};

// Makes the change of Prepared (may be null) where its line is still the
// one rewritten and the look-ups still find it there; false otherwise, for
// the edit to be made as always.
bool TakePrepared(AreaFileImage& image, const PreparedLine* prepared);

class LineEditsAhead {
 public:
  // Edits: those ApplyLineEdits is about to make on Image, in order. Both
  // must outlive this.
  LineEditsAhead(const AreaFileImage& image, const std::vector<LineEdit>& edits);

  // The line rewritten ahead for edit I, or nullptr; valid until the next call.
  const PreparedLine* For(std::size_t i);

 private:
  struct Worker {
    struct Entry {
      std::size_t edit = 0;
      std::size_t at = 0;
      const char* start = nullptr;
      std::size_t offset = 0;            // of the new words in Bytes, which grows meanwhile
      AreaFileImage::LineChange change;  // its words set once Bytes is complete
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
