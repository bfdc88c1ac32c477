/*
 * Keeps one process-wide edit origin, replaced whole by each set.
 */
#include "model/EditOrigin.h"

#include <utility>

namespace Squish {
namespace {

EditOrigin& Origin() {
  static EditOrigin origin{"velkoran-cli", {}};
  return origin;
}

}  // namespace

void SetEditOrigin(EditOrigin origin) { Origin() = std::move(origin); }

// The reference shows later sets too: copy to keep.
const EditOrigin& CurrentEditOrigin() { return Origin(); }

}  // namespace Squish
