#pragma once
// The area file as the windows see it: read again for every look, so that a
// change by any program shows at once, but taken apart only once per content.
// When the bytes read are those of the last look, the image, the area table
// and the links found then still hold and are kept; when they differ, the new
// table takes over what the last one had read of the lines that stayed. The
// file is compared with the bytes held as it is read: one copy of its bytes
// is all a look keeps.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/AreaFileImage.h"
#include "model/AreaTable.h"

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
  // The content of the last look, without reading the file again; null
  // before the first look. The pointer holds until the next call of Current.
  static const AreaFileSnapshot* Held();
  // Forgets the content held.
  static void Forget();
  // Reads ahead the links of up to Count areas of the content of the last
  // look (AreaTable::ReadAhead), unless the system address has changed
  // since; false once there is nothing left to read.
  static bool ReadAhead(std::size_t count);

  const AreaFileImage& Image() const { return m_image; }
  // Built on first use.
  const AreaTable& Areas() const;
  // GetAllLinks of the content, its reports told when first asked.
  const std::vector<std::string>& AllLinks() const;

 private:
  explicit AreaFileSnapshot(AreaFileImage image);
  // Makes the snapshot of Image the held one, after the one held before.
  static const AreaFileSnapshot& Hold(AreaFileImage image);

  AreaFileImage m_image;
  std::string m_sysAddress;
  // Whether the image's bytes went through the reading checks (an adopted
  // image's bytes were written, not read).
  bool m_readChecked = false;
  // The last snapshot whose table was made, until this one's table is made from it.
  mutable std::unique_ptr<AreaFileSnapshot> m_before;
  mutable std::unique_ptr<AreaTable> m_areas;
  mutable std::optional<std::vector<std::string>> m_allLinks;
};

}  // namespace Squish
