#pragma once
// The area file as the windows see it: read again for every look, so that a
// change by any program shows at once, but taken apart only once per content.
// When the bytes read are those of the last look, the image, the area table
// and the link index built then still hold and are kept.

#include <memory>
#include <string>

#include "model/AreaFileImage.h"
#include "model/AreaTable.h"
#include "model/LinkIndex.h"

namespace Squish {

class AreaFileSnapshot {
 public:
  // Reads SelfVar::AreaFile (a missing file is an IoError, a file that is no
  // text file of lines AreaFileCheck::Refused). The reference holds until
  // the next call.
  static const AreaFileSnapshot& Current();
  // Takes an image just saved as the file's content, so the next look, which
  // finds these bytes, does not take them apart again.
  static void Adopt(AreaFileImage image);
  // Forgets the content held (for tests that count the work done).
  static void Forget();

  const AreaFileImage& Image() const { return m_image; }
  // Built on first use.
  const AreaTable& Areas() const;
  const LinkIndex& Links() const;

 private:
  explicit AreaFileSnapshot(AreaFileImage image);

  AreaFileImage m_image;
  std::string m_sysAddress;
  mutable std::unique_ptr<AreaTable> m_areas;
  mutable std::unique_ptr<LinkIndex> m_links;
};

}  // namespace Squish
