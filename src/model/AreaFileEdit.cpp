#include "model/AreaFileEdit.h"

#include "core/EditLock.h"
#include "core/Reports.h"
#include "core/SafeWrite.h"

namespace Squish {

void EditAreaFile(AreaFileImage& image, const std::function<void(AreaFileImage&)>& edit) {
  const FileLock::EditLock lock(image.Path());
  for (int attempt = 1;; ++attempt) {
    Basic::HeldReports reports;
    try {
      edit(image);
      return;
    } catch (const SafeWrite::ChangedByOther&) {
      reports.Drop();
      if (attempt == 2) throw SafeWrite::ChangedByOther(std::string(kChangedByOther));
    }
    image = AreaFileImage::Load(image.Path());
  }
}

void EditAreaFile(const std::string& path, const std::function<void(AreaFileImage&)>& edit) {
  const FileLock::EditLock lock(path);
  AreaFileImage image = AreaFileImage::Load(path);
  EditAreaFile(image, edit);
}

}  // namespace Squish
