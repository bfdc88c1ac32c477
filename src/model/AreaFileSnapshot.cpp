#include "model/AreaFileSnapshot.h"

#include <cerrno>

#include "core/IoError.h"
#include "core/SelfVar.h"

namespace Squish {
namespace {

struct Held {
  std::unique_ptr<AreaFileSnapshot> snapshot;
  // The memory each look reads into; a hub's file would otherwise cost a
  // fresh allocation, and the system time of mapping it, on every look.
  std::string buffer;
};

Held& TheHeld() {
  static Held held;
  return held;
}

}  // namespace

AreaFileSnapshot::AreaFileSnapshot(AreaFileImage image)
    : m_image(std::move(image)), m_sysAddress(SelfVar::SysAddress) {}

const AreaFileSnapshot& AreaFileSnapshot::Current() {
  Held& held = TheHeld();
  const std::string& path = SelfVar::AreaFile;
  if (!FileSys::FileExists(path)) throw Basic::IoError::FromErrno("Cannot open", path, ENOENT);
  const FileSys::FileStamp stamp = AreaFileImage::ReadChecked(path, held.buffer);
  // Short link forms are completed against the system address.
  if (held.snapshot && held.snapshot->m_image.Path() == path &&
      held.snapshot->m_sysAddress == SelfVar::SysAddress &&
      held.snapshot->m_image.OriginalBytes() == held.buffer) {
    return *held.snapshot;
  }
  held.snapshot.reset();  // the old content goes before the new one is taken apart
  held.snapshot.reset(
      new AreaFileSnapshot(AreaFileImage::FromRead(path, std::move(held.buffer), stamp)));
  held.buffer = std::string();
  return *held.snapshot;
}

void AreaFileSnapshot::Adopt(AreaFileImage image) {
  if (!image.Exists() || image.Touched()) return;
  Held& held = TheHeld();
  held.snapshot.reset();
  held.snapshot.reset(new AreaFileSnapshot(std::move(image)));
}

void AreaFileSnapshot::Forget() { TheHeld().snapshot.reset(); }

const AreaTable& AreaFileSnapshot::Areas() const {
  if (!m_areas) m_areas = std::make_unique<AreaTable>(m_image);
  return *m_areas;
}

const LinkIndex& AreaFileSnapshot::Links() const {
  if (!m_links) m_links = std::make_unique<LinkIndex>(Areas());
  return *m_links;
}

}  // namespace Squish
