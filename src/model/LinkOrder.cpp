/*
 * Sorts links by nearness to an area's AKA and writes them out as text. Each address gets a key in
 * which the parts shared with the AKA become one low number, so plain comparison of keys puts near
 * links first. Neighbours in that order share more, which the short forms profit from.
 */
#include "LinkOrder.h"

#include "model/LinkEntries.h"
#include "model/StableSort.h"

namespace Squish {
namespace {

// -2 marks a part equal to the AKA's and lies below every real number.
constexpr std::int32_t kSameAsAka = -2;

}  // namespace

Basic::TFtnAddress AkaOrderKey(std::string_view address, const Basic::TFtnAddress& aka) {
  return AkaOrderKey(Basic::ParseAddress(address), address.find('.') != std::string_view::npos,
                     aka);
}

Basic::TFtnAddress AkaOrderKey(const Basic::TFtnAddress& parsed, bool hasPoint,
                               const Basic::TFtnAddress& aka) {
  Basic::TFtnAddress key = parsed;
  if (parsed.Zone == aka.Zone) key.Zone = kSameAsAka;
  if (parsed.Zone == aka.Zone && parsed.Net == aka.Net) key.Net = kSameAsAka;
  // With AKA 2:5020/100, link 2:5020/100.5 gets node -2 and sorts before 2:5020/7; a bare
  // 2:5020/100 keeps node 100 and sorts among its net.
  if (hasPoint && parsed.Zone == aka.Zone && parsed.Net == aka.Net && parsed.Node == aka.Node) {
    key.Node = kSameAsAka;
  }
  return key;
}

void SortByAka(std::vector<ScannedLink>& links, const Basic::TFtnAddress& aka) {
  std::vector<Basic::TFtnAddress> keys;
  keys.reserve(links.size());
  for (const auto& link : links) keys.push_back(AkaOrderKey(link.Address(), aka));
  StableSortByKeys(links, keys);
}

std::string WriteLinks(const std::vector<ScannedLink>& links, std::string_view aka) {
  std::string text;
  std::string_view previous = aka;
  for (const auto& link : links) {
    text += ' ';
    text += StateToken(link.state);
    text += Basic::ShortFormOf(link.Address(), previous);
    previous = link.Address();
  }
  return text;
}

}  // namespace Squish
