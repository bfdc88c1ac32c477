#include "ui/shared/FreedMemory.h"

#include <malloc.h>

namespace FreedMemory {

void KeepForReuse() {
#if defined(__GLIBC__)
  // Large blocks come from the heap too (a mapped block is returned on free),
  // and the heap's free top is not trimmed back.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

}  // namespace FreedMemory
