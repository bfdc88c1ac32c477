/*
 * Converts stored messages between their bytes and StoredMessage, and works out who sent one and
 * to whom. Reading and writing share one field layout: four text fields, then the words in the
 * order ForEachWord visits them. The address functions start from the header and let the kludge
 * lines of the body override it, since those can name zones and points more fully. Kludge is the
 * common search under all of these look-ups.
 */
#include "areafix/StoredMessage.h"

#include <charconv>
#include <cstring>

#include "core/Words.h"

namespace AreaFix {
namespace {

constexpr std::size_t kNameSize = 36;
constexpr std::size_t kSubjectSize = 72;
constexpr std::size_t kDateSize = 20;
// The words begin at 36 * 2 + 72 + 20 = 164; thirteen words of 2 bytes bring the header to 190,
// which is kHeaderSize.
constexpr std::size_t kWordsAt = kNameSize * 2 + kSubjectSize + kDateSize;

// A text field ends with its NUL: a field filled to its last byte had no
// room for it, and that byte is read as the end, as a writer writes it.
std::string Field(std::string_view bytes, std::size_t at, std::size_t size) {
  const std::string_view field = bytes.substr(at, size - 1);
  return std::string(field.substr(0, field.find('\0')));
}

// Appends exactly Size bytes: a longer text is cut to Size - 1, and at least one NUL follows it.
void PutField(std::string& out, std::string_view text, std::size_t size) {
  const std::string_view kept = text.substr(0, std::min(text.size(), size - 1));
  out += kept;
  out.append(size - kept.size(), '\0');
}

std::uint16_t Word(std::string_view bytes, std::size_t at) {
  // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended over the other
  // half. Bytes FF 01 give 0x01FF, or 511.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

void PutWord(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// The header's words in their order.
template <typename Header, typename Visit>
void ForEachWord(Header& header, Visit visit) {
  // This order is the layout of the file, not of convenience: reader and writer both follow it, so
  // a swap would still round-trip here but misread real messages. The attribute is the twelfth
  // word, at 164 + 22 = 186, which is kAttributeOffset.
  for (auto* word :
       {&header.timesRead, &header.destNode, &header.origNode, &header.cost, &header.origNet,
        &header.destNet, &header.destZone, &header.origZone, &header.destPoint, &header.origPoint,
        &header.replyTo, &header.attribute, &header.nextReply}) {
    visit(*word);
  }
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12a" and an empty text give nothing, as does a value too
  // large for int.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The INTL kludge's two addresses: the addressee's, then the sender's.
std::optional<std::pair<NetAddress, NetAddress>> Intl(std::string_view body) {
  const std::optional<std::string> intl = Kludge(body, "INTL");
  if (!intl) return std::nullopt;
  const std::string_view text = *intl;
  const std::size_t blank = TFUnit::FindSeparator(text);
  if (blank == std::string_view::npos) return std::nullopt;
  const auto to = ParseNodeAddress(text.substr(0, blank));
  const auto from = ParseNodeAddress(TFUnit::Trim(text.substr(blank)));
  if (!to || !from) return std::nullopt;
  return std::make_pair(*to, *from);
}

// A kludge that is absent or holds no number leaves the header's point in force.
int PointKludge(std::string_view body, std::string_view name, int fallback) {
  const std::optional<std::string> value = Kludge(body, name);
  if (!value) return fallback;
  return Number(*value).value_or(fallback);
}

NetAddress Address(const StoredMessage& message, bool sender, int defaultZone) {
  const MessageHeader& h = message.header;
  NetAddress address;
  address.zone = sender ? h.origZone : h.destZone;
  address.net = sender ? h.origNet : h.destNet;
  address.node = sender ? h.origNode : h.destNode;
  if (const auto intl = Intl(message.body)) {
    const NetAddress& named = sender ? intl->second : intl->first;
    address.zone = named.zone;
    // The kludge is the routing's own word on the net and node too.
    address.net = named.net;
    address.node = named.node;
  }
  // Tested after the INTL step, so the default serves only when the zone is still 0 with the
  // kludge taken into account.
  if (address.zone == 0) address.zone = defaultZone;
  // INTL cannot supply the point, since ParseNodeAddress drops it.
  address.point =
      PointKludge(message.body, sender ? "FMPT" : "TOPT", sender ? h.origPoint : h.destPoint);
  return address;
}

}  // namespace

std::optional<StoredMessage> ReadStoredMessage(std::string_view bytes) {
  // The fields and words below are read without further checks and rely on this one. Exactly 190
  // bytes is a message with an empty body.
  if (bytes.size() < kHeaderSize) return std::nullopt;
  StoredMessage message;
  MessageHeader& h = message.header;
  h.fromUserName = Field(bytes, 0, kNameSize);
  h.toUserName = Field(bytes, kNameSize, kNameSize);
  h.subject = Field(bytes, kNameSize * 2, kSubjectSize);
  h.dateTime = Field(bytes, kNameSize * 2 + kSubjectSize, kDateSize);
  std::size_t at = kWordsAt;
  ForEachWord(h, [&](std::uint16_t& word) {
    word = Word(bytes, at);
    at += 2;
  });
  const std::string_view rest = bytes.substr(kHeaderSize);
  const std::size_t end = rest.find('\0');
  message.body = std::string(rest.substr(0, end));
  // A body without a NUL runs to the end of the bytes and has nothing after it. "AB", NUL, NUL
  // sets no flag; "AB", NUL, "X" does.
  if (end != std::string_view::npos) {
    message.bytesAfterEnd = rest.find_first_not_of('\0', end) != std::string_view::npos;
  }
  return message;
}

std::string WriteHeader(const MessageHeader& header) {
  std::string out;
  out.reserve(kHeaderSize);
  PutField(out, header.fromUserName, kNameSize);
  PutField(out, header.toUserName, kNameSize);
  PutField(out, header.subject, kSubjectSize);
  PutField(out, header.dateTime, kDateSize);
  ForEachWord(header, [&](std::uint16_t word) { PutWord(out, word); });
  return out;
}

std::string WriteStoredMessage(const StoredMessage& message) {
  std::string out = WriteHeader(message.header);
  // Cut at the first NUL, so that reading the bytes back gives the same body. Bytes that followed
  // the old end are not kept.
  out += message.body.substr(0, message.body.find('\0'));
  out += '\0';
  return out;
}

std::optional<std::string> Kludge(std::string_view body, std::string_view name) {
  std::size_t at = 0;
  while (at < body.size()) {
    const std::size_t end = body.find_first_of("\r\n", at);
    const std::size_t stop = end == std::string_view::npos ? body.size() : end;
    const std::string_view line = body.substr(at, stop - at);
    // With CR LF the next round starts at the LF and finds an empty line, which the size test
    // skips.
    at = stop + 1;
    // Room for ^A, the name and one separator, so the read of line[name.size() + 1] stays inside
    // the line.
    if (line.size() < name.size() + 2 || line.front() != '\x01') continue;
    if (!TFUnit::SameText(line.substr(1, name.size()), name)) continue;
    const char after = line[name.size() + 1];
    // Without a separator here a longer name that merely begins with Name would match.
    if (after != ':' && after != ' ') continue;
    return std::string(TFUnit::Trim(line.substr(name.size() + 2)));
  }
  return std::nullopt;
}

std::string NetAddress::Text() const {
  std::string text = std::to_string(zone);
  text += ':';
  text += std::to_string(net);
  text += '/';
  text += std::to_string(node);
  if (point != 0) {
    text += '.';
    text += std::to_string(point);
  }
  return text;
}

std::optional<NetAddress> ParseNodeAddress(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::size_t slash = text.find('/');
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon)
    return std::nullopt;
  std::string_view node = text.substr(slash + 1);
  // A point or a domain is cut off: "2:5020/1.7@fidonet" gives zone 2, net 5020, node 1 and point
  // 0.
  node = node.substr(0, node.find_first_of(".@"));
  const auto zone = Number(text.substr(0, colon));
  const auto net = Number(text.substr(colon + 1, slash - colon - 1));
  const auto number = Number(node);
  if (!zone || !net || !number) return std::nullopt;
  return NetAddress{*zone, *net, *number, 0};
}

NetAddress SenderAddress(const StoredMessage& message, int defaultZone) {
  return Address(message, true, defaultZone);
}

NetAddress AddresseeAddress(const StoredMessage& message, int defaultZone) {
  return Address(message, false, defaultZone);
}

}  // namespace AreaFix
