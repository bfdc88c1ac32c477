#include "model/AreaFileEdit.h"

#include "core/FileLock.h"
#include "core/Reports.h"
#include "core/SafeWrite.h"

namespace Squish {

void EditAreaFile(AreaFileImage& image, const std::function<void(AreaFileImage&)>& edit) {
  // The edit's reports go out once the lock is let go: a front end may show
  // them in a box that waits for a person, and no other writer must wait too.
  const Basic::HeldReports afterTheLock;
  const FileLock::WriterLock lock(image.Path());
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
  const Basic::HeldReports afterTheLock;
  const FileLock::WriterLock lock(path);
  AreaFileImage image = AreaFileImage::Load(path);
  EditAreaFile(image, edit);
}

}  // namespace Squish
