#include "model/LinkIndex.h"

#include <unordered_set>

#include "core/Words.h"
#include "model/AreaQueries.h"
#include "model/UsualAddress.h"

namespace Squish {

LinkIndex::LinkIndex(const AreaTable& table) : m_table(&table) {
  // Distinct as GetAllLinks counts them (letter case ignored); a usual
  // address that came before is known by its key and first text.
  std::unordered_set<std::string> seen;
  const auto noteNew = [&](std::string_view address) {
    if (seen.insert(TFUnit::LowerCase(address)).second) m_allLinks.emplace_back(address);
  };

  // Where each text's postings go, found when the text is first met: a text
  // met again adds nothing new to the distinct links.
  std::vector<std::vector<Posting>*> postingsOfText;
  for (std::size_t area = 0; area < table.AreaCount(); ++area) {
    table.RetellReports(area);
    for (const AreaTable::Link& link : table.LinksOf(area)) {
      if (postingsOfText.size() <= link.text) postingsOfText.resize(table.TextCount(), nullptr);
      std::vector<Posting>*& postings = postingsOfText[link.text];
      if (postings == nullptr) {
        const std::string& address = table.Text(link.text);
        if (const std::uint64_t key = table.Key(link.text); key != 0) {
          const auto [entry, isNew] = m_byKey.try_emplace(key);
          KeyedLink& keyed = entry->second;
          if (isNew) keyed.firstText = address;
          if (isNew || !TFUnit::SameText(keyed.firstText, address)) noteNew(address);
          postings = &keyed.postings;
        } else {
          postings = &m_byText[address];
          noteNew(address);
        }
      }
      postings->push_back({static_cast<std::uint32_t>(area), link.state});
    }
  }
}

std::vector<std::string> LinkIndex::LinkedEchos(std::string_view address) const {
  // As SoughtAddress: by key where the address has one, else by exact text
  // among the links that have none.
  const std::vector<Posting>* postings = nullptr;
  if (const std::uint64_t key = UsualAddressKey(address); key != 0) {
    if (const auto found = m_byKey.find(key); found != m_byKey.end()) {
      postings = &found->second.postings;
    }
  } else if (const auto found = m_byText.find(std::string(address)); found != m_byText.end()) {
    postings = &found->second;
  }
  std::vector<std::string> collected;
  if (postings == nullptr) return collected;
  collected.reserve(postings->size());
  for (const Posting& posting : *postings) {
    collected.push_back(LinkedEchoKey(m_table->Tag(posting.area), posting.state));
  }
  OrderLinkedEchos(collected);
  return collected;
}

}  // namespace Squish
