#include "UsualLinkRewrite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/Words.h"
#include "model/LinkEntries.h"
#include "model/UsualAddress.h"
#include "model/UsualLine.h"

namespace Squish {
namespace {

// A link of the new part. Its text is the full address; the separators'
// places come from the key.
struct UsualLink {
  std::uint64_t key = 0;  // UsualAddressKey of the address
  std::array<char, 24> text{};
  std::uint8_t length = 0;
  std::uint8_t state = 0;
};

UsualLink MakeLink(int state, std::string_view front, std::string_view word, std::uint64_t key) {
  UsualLink link;
  link.key = key;
  link.state = static_cast<std::uint8_t>(state);
  link.length = static_cast<std::uint8_t>(front.size() + word.size());
  // Not memcpy: the front is often an empty view without data, which
  // memcpy must not be given.
  std::copy(front.begin(), front.end(), link.text.begin());
  std::copy(word.begin(), word.end(), link.text.begin() + front.size());
  return link;
}

// Links of a line are ordered by one number each: AkaOrderKey packed above
// the link's place in the line, which keeps equal keys in line order.
constexpr int kPlaceBits = 15;
constexpr std::size_t kMostLinks = std::size_t{1} << kPlaceBits;

// AkaOrderKey as one number: a part equal to the AKA's is 0, any other
// value lies above it, and the parts compare from the zone down. The usual
// forms keep zones below 100 and the other parts below 10000.
std::uint64_t OrderKey(std::uint64_t key, const UsualKeyParts& aka, std::size_t place) {
  const UsualKeyParts parts = PartsOfUsualKey(key);
  const auto& [zone, net, node, point] = parts.value;
  const bool sameZone = zone == aka.value[0];
  const bool sameNet = sameZone && net == aka.value[1];
  const bool sameNode = sameNet && parts.length[3] != 0 && node == aka.value[2];
  const std::uint64_t order = std::uint64_t{sameZone ? 0 : zone + 2} << 42 |
                              std::uint64_t{sameNet ? 0 : net + 2} << 28 |
                              std::uint64_t{sameNode ? 0 : node + 2} << 14 | point;
  return order << kPlaceBits | place;
}

const UsualLink& LinkOf(const std::vector<UsualLink>& links, std::uint64_t order) {
  return links[order & (kMostLinks - 1)];
}

// ShortFormOf(link, previous): the tail of the text after the parts it
// shares with the previous address (whose point never counts).
std::string_view ShortForm(const UsualLink& link, std::uint64_t previous) {
  const UsualKeyParts parts = PartsOfUsualKey(link.key);
  const std::size_t colon = parts.length[0];
  const std::size_t slash = colon + 1 + parts.length[1];
  std::size_t from = 0;
  if (link.key >> kZoneShift != previous >> kZoneShift) {
    from = 0;
  } else if (link.key >> kNetShift != previous >> kNetShift) {
    from = colon + 1;
  } else if (parts.length[3] != 0 && link.key >> kNodeShift == previous >> kNodeShift) {
    from = slash + 1 + parts.length[2];
  } else {
    from = slash + 1;
  }
  return {link.text.data() + from, link.length - from};
}

// Whether Line reads, the usual way, as exactly Links in Order.
bool ReadsAs(std::string_view line, const std::vector<UsualLink>& links,
             const std::vector<std::uint64_t>& order) {
  std::size_t at = 0;
  bool same = true;
  const auto check = [&](int state, const UsualAddress::Base& base, std::size_t, std::string_view) {
    if (at < order.size()) {
      const UsualLink& link = LinkOf(links, order[at]);
      same = same && link.key == base.Key() && link.state == state;
    } else {
      same = false;
    }
    ++at;
  };
  return UsualLine(line, check).Read() && same && at == order.size();
}

}  // namespace

bool RewriteUsualLinkPart(std::string_view line, std::string_view address, bool add,
                          std::string& out) {
  const std::uint64_t addressKey = UsualAddressKey(address);
  if (addressKey == 0) return false;
  thread_local std::vector<UsualLink> links;
  links.clear();
  bool found = false;
  const auto collect = [&](int state, const UsualAddress::Base& base, std::size_t prefix,
                           std::string_view word) {
    found = found || base.Key() == addressKey;
    if (add || base.Key() != addressKey)
      links.push_back(MakeLink(state, base.Text(prefix), word, base.Key()));
  };
  thread_local std::vector<std::string_view> flagsAmongLinks;
  flagsAmongLinks.clear();
  const auto keepFlag = [&](std::size_t begin, std::size_t end) {
    flagsAmongLinks.push_back(line.substr(begin, end - begin));
  };
  UsualLine reader(line, collect, keepFlag);
  if (!reader.Read()) return false;
  const std::uint64_t akaKey = UsualAddressKey(reader.Aka());
  if (akaKey == 0) return false;
  if (add && !found) links.push_back(MakeLink(0, {}, address, addressKey));
  if (links.size() > kMostLinks) return false;

  const UsualKeyParts aka = PartsOfUsualKey(akaKey);
  thread_local std::vector<std::uint64_t> order;
  order.clear();
  for (std::size_t i = 0; i < links.size(); ++i) order.push_back(OrderKey(links[i].key, aka, i));
  std::sort(order.begin(), order.end());

  const std::size_t headEnd = std::min(reader.FirstLinkAt(), line.size());
  out.clear();
  out.reserve(line.size() + address.size() + 8);
  out += TFUnit::TrimRight(line.substr(0, headEnd));
  // The flags that stood among the links go in front of them, as the word
  // rules write them.
  for (const std::string_view flag : flagsAmongLinks) {
    out += ' ';
    out += flag;
  }
  std::uint64_t previous = akaKey;
  for (const std::uint64_t place : order) {
    const UsualLink& link = LinkOf(links, place);
    out += ' ';
    out += StateToken(link.state);
    out += ShortForm(link, previous);
    previous = link.key;
  }
  return ReadsAs(out, links, order);
}

}  // namespace Squish
