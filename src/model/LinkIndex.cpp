#include "model/LinkIndex.h"

#include <memory>
#include <unordered_set>

#include "core/Words.h"
#include "model/AreaQueries.h"
#include "model/LinkReader.h"
#include "model/UsualAddress.h"

namespace Squish {

namespace {

// The content an image stands for: as read or last saved, or as changed since.
std::string ContentOf(const AreaFileImage& image) {
  return image.Touched() ? image.Bytes() : image.OriginalBytes();
}

}  // namespace

LinkIndex::LinkIndex(const AreaFileImage& image) : m_bytes(ContentOf(image)) {
  // Distinct as GetAllLinks counts them (letter case ignored); a usual
  // address that came before is known by its key and first text.
  std::unordered_set<std::string> seen;
  const auto noteNew = [&](std::string_view address) {
    if (seen.insert(TFUnit::LowerCase(address)).second) m_allLinks.emplace_back(address);
  };

  LinkList links;
  for (const auto& line : image.Lines()) {
    if (!IsAreaLine(line)) continue;
    const auto area = static_cast<std::uint32_t>(m_tags.size());
    m_tags.emplace_back(TFUnit::GetWordView(2, line));
    ReadLinksOfLine(line, links);
    for (std::size_t i = 0; i < links.Size(); ++i) {
      const Posting posting{area, links.State(i)};
      const std::string_view address = links.Address(i);
      if (const std::uint64_t key = links.Key(i); key != 0) {
        const auto [entry, isNew] = m_byKey.try_emplace(key);
        KeyedLink& keyed = entry->second;
        keyed.postings.push_back(posting);
        if (isNew) keyed.firstText = address;
        if (isNew || !TFUnit::SameText(keyed.firstText, address)) noteNew(address);
      } else {
        m_byText[std::string(address)].push_back(posting);
        noteNew(address);
      }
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
    collected.push_back(LinkedEchoKey(m_tags[posting.area], posting.state));
  }
  OrderLinkedEchos(collected);
  return collected;
}

const LinkIndex& LinkIndexOf(const AreaFileImage& image) {
  static std::unique_ptr<LinkIndex> last;
  if (!last || (image.Touched() ? last->Bytes() != ContentOf(image)
                                : last->Bytes() != image.OriginalBytes())) {
    last.reset();  // the old one goes before the new one is built
    last = std::make_unique<LinkIndex>(image);
  }
  return *last;
}

}  // namespace Squish
