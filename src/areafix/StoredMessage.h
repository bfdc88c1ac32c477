#pragma once
// The stored message of FidoNet (*.MSG): a 190-byte header of fixed fields
// and 16-bit little-endian words, then the body, ended by a NUL byte. Body
// lines end with CR; kludge lines begin with ^A.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace AreaFix {

inline constexpr std::size_t kHeaderSize = 190;

// Attribute bits.
inline constexpr std::uint16_t kAttrPrivate = 0x0001;
inline constexpr std::uint16_t kAttrReceived = 0x0004;
inline constexpr std::uint16_t kAttrLocal = 0x0100;

// Byte offset of the attribute word in the header.
inline constexpr std::size_t kAttributeOffset = 186;

struct MessageHeader {
  std::string fromUserName;  // at most 35 bytes, as every text field: one byte for the NUL
  std::string toUserName;
  std::string subject;
  std::string dateTime;  // "01 Jan 86  02:34:56"
  std::uint16_t timesRead = 0;
  std::uint16_t destNode = 0;
  std::uint16_t origNode = 0;
  std::uint16_t cost = 0;
  std::uint16_t origNet = 0;
  std::uint16_t destNet = 0;
  std::uint16_t destZone = 0;
  std::uint16_t origZone = 0;
  std::uint16_t destPoint = 0;
  std::uint16_t origPoint = 0;
  std::uint16_t replyTo = 0;
  std::uint16_t attribute = 0;
  std::uint16_t nextReply = 0;

  bool operator==(const MessageHeader&) const = default;
};

struct StoredMessage {
  MessageHeader header;
  std::string body;  // up to its NUL, without it
  // Bytes other than NUL follow the body's NUL: not part of the message.
  bool bytesAfterEnd = false;
};

// Reads a message; nothing when Bytes are shorter than the header.
std::optional<StoredMessage> ReadStoredMessage(std::string_view bytes);
// The message's bytes: the header, the body and its NUL.
std::string WriteStoredMessage(const StoredMessage& message);
std::string WriteHeader(const MessageHeader& header);

// The value of the first kludge line "^A" + Name (followed by ":" or a blank),
// without the white space around it; nothing when there is none.
std::optional<std::string> Kludge(std::string_view body, std::string_view name);

// A node address as a message carries it in its header and kludges.
struct NetAddress {
  int zone = 0;
  int net = 0;
  int node = 0;
  int point = 0;
  // "zone:net/node", with ".point" when the point is not 0.
  std::string Text() const;
};

// Zone:net/node (a point part ignored); nothing when it is no such address.
std::optional<NetAddress> ParseNodeAddress(std::string_view text);

// The sender and the addressee: the header's net and node, the zones of the
// INTL kludge (else the header's, else DefaultZone when 0), the points of
// FMPT and TOPT (else the header's).
NetAddress SenderAddress(const StoredMessage& message, int defaultZone);
NetAddress AddresseeAddress(const StoredMessage& message, int defaultZone);

}  // namespace AreaFix
