// FidoNet addresses: shortening then expanding is the identity, and the
// ordering is a strict weak order on the parsed parts.

#include "FuzzSupport.h"
#include "core/Address.h"

namespace {

using FuzzSupport::Check;

std::string AnyFullAddress(FuzzedDataProvider& data) {
  auto part = [&] {
    // Small values make two addresses often share parts, which is what short forms build on; the
    // other values reach 99999, beyond the range FidoNet uses.
    return data.ConsumeBool() ? std::to_string(data.ConsumeIntegralInRange(0, 3))
                              : std::to_string(data.ConsumeIntegral<std::uint32_t>() % 100000);
  };
  std::string address = part() + ":" + part() + "/" + part();
  if (data.ConsumeBool()) address += "." + part();
  return address;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string full = AnyFullAddress(data);
  const std::string base = AnyFullAddress(data);
  const std::string shortForm = Basic::ShortenAddress(full, base);
  // Both calls need the same base, since a short form has a meaning only against the address it
  // was shortened from.
  Check(Basic::ExpandAddress(shortForm, base) == full, "expand(shorten(F, B), B) == F",
        full + " " + base + " -> " + shortForm);
  Check(shortForm.size() <= full.size(), "a short form is not longer", full + " " + shortForm);

  // The comparison runs both ways: at most one direction may hold, and neither holds exactly when
  // the parsed parts are equal. A part that counts in the ordering but not in the equality, or the
  // reverse, shows up here.
  const std::string other = AnyFullAddress(data);
  const bool less = Basic::AddressLess(full, other);
  const bool greater = Basic::AddressLess(other, full);
  Check(!(less && greater), "ordering is antisymmetric", full + " " + other);
  const bool equal = Basic::ParseAddress(full) == Basic::ParseAddress(other);
  Check(equal == (!less && !greater), "equal parts order neither way", full + " " + other);

  // Anything at all: no crash.
  const std::string junk = data.ConsumeRemainingBytesAsString();
  (void)Basic::ExpandAddress(junk, base);
  (void)Basic::ShortenAddress(junk, base);
  (void)Basic::RightAddress(junk);
  return 0;
}
