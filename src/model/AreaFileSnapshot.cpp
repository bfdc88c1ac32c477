#include "model/AreaFileSnapshot.h"

#include <cerrno>

#include "core/IoError.h"
#include "core/SelfVar.h"
#include "model/AreaFileCheck.h"
#include "model/TableLinkQueries.h"

namespace Squish {
namespace {

struct HeldContent {
  std::unique_ptr<AreaFileSnapshot> snapshot;
};

HeldContent& TheHeld() {
  static HeldContent held;
  return held;
}

// Whether the file at Path is still Image's bytes, compared piece by piece
// as it is read, so that an unchanged file costs no second copy. Only for an
// image whose bytes the reading checks passed, and without a byte-order mark,
// whose warning the reading tells again: those are read as a whole.
bool StillImageBytes(const std::string& path, const AreaFileImage& image, bool readChecked) {
  const std::string& bytes = image.OriginalBytes();
  return readChecked && image.Stamp() && !AreaFileCheck::StartsWithByteOrderMark(bytes) &&
         FileSys::StillTheSame(path, *image.Stamp(), bytes);
}

}  // namespace

AreaFileSnapshot::AreaFileSnapshot(AreaFileImage image)
    : m_image(std::move(image)), m_sysAddress(SelfVar::SysAddress) {}

const AreaFileSnapshot& AreaFileSnapshot::Current() {
  HeldContent& held = TheHeld();
  const std::string& path = SelfVar::AreaFile;
  if (!FileSys::FileExists(path)) throw Basic::IoError::FromErrno("Cannot open", path, ENOENT);
  // Short link forms are completed against the system address.
  AreaFileSnapshot* last = held.snapshot.get();
  const bool sameFile =
      last != nullptr && last->m_image.Path() == path && last->m_sysAddress == SelfVar::SysAddress;
  if (sameFile && StillImageBytes(path, last->m_image, last->m_readChecked)) return *last;
  std::string bytes;
  const FileSys::FileStamp stamp = AreaFileImage::ReadChecked(path, bytes);
  if (sameFile && last->m_image.OriginalBytes() == bytes) {
    last->m_readChecked = true;
    return *last;
  }
  const AreaFileSnapshot& now = Hold(AreaFileImage::FromRead(path, std::move(bytes), stamp));
  held.snapshot->m_readChecked = true;
  return now;
}

void AreaFileSnapshot::Adopt(AreaFileImage image) {
  if (image.Exists() && !image.Touched()) Hold(std::move(image));
}

const AreaFileSnapshot& AreaFileSnapshot::Hold(AreaFileImage image) {
  HeldContent& held = TheHeld();
  std::unique_ptr<AreaFileSnapshot> last = std::move(held.snapshot);
  held.snapshot.reset(new AreaFileSnapshot(std::move(image)));
  // Only the last snapshot with a table is worth keeping for the next table,
  // and only when its lines were read the same way.
  if (last && !last->m_areas) last = std::move(last->m_before);
  if (last && last->m_sysAddress == SelfVar::SysAddress) {
    last->m_before.reset();
    held.snapshot->m_before = std::move(last);
  }
  return *held.snapshot;
}

const AreaFileSnapshot* AreaFileSnapshot::Held() { return TheHeld().snapshot.get(); }

void AreaFileSnapshot::Forget() { TheHeld().snapshot.reset(); }

bool AreaFileSnapshot::ReadAhead(std::size_t count) {
  const AreaFileSnapshot* last = TheHeld().snapshot.get();
  // Links read now must be read as the rest of the table was.
  if (last == nullptr || last->m_sysAddress != SelfVar::SysAddress) return false;
  return last->Areas().ReadAhead(count);
}

const AreaTable& AreaFileSnapshot::Areas() const {
  if (!m_areas) {
    m_areas = std::make_unique<AreaTable>(m_image, m_before ? m_before->m_areas.get() : nullptr);
    // The content before is done with.
    m_before.reset();
  }
  return *m_areas;
}

const std::vector<std::string>& AreaFileSnapshot::AllLinks() const {
  if (!m_allLinks) m_allLinks = GetAllLinks(Areas());
  return *m_allLinks;
}

}  // namespace Squish
