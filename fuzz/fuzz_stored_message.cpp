// Stored messages: any bytes read without a fault; a message read and
// written back reads the same; the addresses and kludges of any body are
// found without a fault.

#include "FuzzSupport.h"
#include "areafix/StoredMessage.h"

namespace {

using FuzzSupport::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::optional<AreaFix::StoredMessage> message = AreaFix::ReadStoredMessage(input);
  Check(message.has_value() == (size >= AreaFix::kHeaderSize), "a header read from too few bytes");
  if (!message) return 0;
  const std::string written = AreaFix::WriteStoredMessage(*message);
  Check(written.size() == AreaFix::kHeaderSize + message->body.size() + 1, "written size");
  const std::optional<AreaFix::StoredMessage> again = AreaFix::ReadStoredMessage(written);
  Check(again && again->header == message->header && again->body == message->body,
        "a message does not read back as written");
  (void)AreaFix::SenderAddress(*message, 2).Text();
  (void)AreaFix::AddresseeAddress(*message, 2).Text();
  (void)AreaFix::Kludge(message->body, "MSGID");
  return 0;
}
