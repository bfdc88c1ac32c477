#pragma once
// An edit of the area file made safe with company: it runs under the writer
// lock of the file, and when another program changed the file between its
// reading and the rewrite, it is made once more on the new content.

#include <functional>
#include <string>
#include <string_view>

#include "model/AreaFileImage.h"

namespace Squish {

// Edits Image and saves it (the edit calls Save or SaveBytes itself). When
// the save finds that another program changed the file since it was read,
// the file is read again into Image and the edit runs once more; a second
// change ends in SafeWrite::ChangedByOther with kChangedByOther and nothing
// written. Reports of an edit that is made again are dropped; the others go
// out after the lock taken here is let go. The lock is
// taken here unless the caller already holds it (it should, from before the
// reading).
void EditAreaFile(AreaFileImage& image, const std::function<void(AreaFileImage&)>& edit);

// The same on the file at Path, read afresh under the lock.
void EditAreaFile(const std::string& path, const std::function<void(AreaFileImage&)>& edit);

inline constexpr std::string_view kChangedByOther =
    "The area file was changed by another program; nothing written";

}  // namespace Squish
