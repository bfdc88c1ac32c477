#include "LinkPartRewrite.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Address.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/LinkEntries.h"
#include "model/LinkOrder.h"
#include "model/LinkPart.h"
#include "model/LinkReader.h"
#include "model/LinkScan.h"
#include "model/UsualLinkRewrite.h"

namespace Squish {
namespace {

// A link of the new part: views into the words read or the address given.
struct PartLink {
  std::string_view address;
  int state = 0;
  Basic::TFtnAddress key;
  const std::optional<Basic::TFtnAddress>* numbers = nullptr;  // of the word read, if any
};

// What one rewrite needs, kept from line to line so that a bulk edit
// allocates nothing per line but the new line itself.
struct Buffers {
  std::vector<PartWord> words;
  std::vector<const PartWord*> odd;
  std::vector<PartLink> links;
  LinkList reading;
};

Buffers& ThreadBuffers() {
  thread_local Buffers buffers;
  return buffers;
}

std::string_view TextOf(std::string_view part, const PartWord& word) {
  return part.substr(word.begin, word.end - word.begin);
}

// Orders the links by their keys, equal keys in their order. The part of a
// line written here is sorted already, and an added link comes last: most
// lines need no sort or one insertion.
void SortByKey(std::vector<PartLink>& links) {
  auto less = [](const PartLink& a, const PartLink& b) { return a.key < b.key; };
  if (links.empty()) return;
  const auto last = links.end() - 1;
  if (std::is_sorted(links.begin(), last, less)) {
    std::rotate(std::upper_bound(links.begin(), last, *last, less), last, links.end());
    return;
  }
  std::stable_sort(links.begin(), links.end(), less);
}

// The other words after the links, each as written where it still names
// what it named, else with its completed form: a short form after the
// links would be completed against another base.
void AppendOddWords(std::string& out, std::string_view part,
                    const std::vector<const PartWord*>& odd, std::string_view base) {
  for (const PartWord* word : odd) {
    const std::string_view written = part.substr(word->addressAt, word->end - word->addressAt);
    out += ' ';
    if (word->full.empty() || Basic::ExpandAddress(written, base) == word->full) {
      out += TextOf(part, *word);
      if (MovesBase(written, word->full)) base = word->full;
    } else {
      out += StateToken(word->state);
      out += word->full;
      if (MovesBase(word->full, word->full)) base = word->full;
    }
  }
}

// Whether Line reads as exactly Links. Most lines read them in the order
// written, which settles it without sorting; else as LinkReading compares.
bool ReadsAs(std::string_view line, const std::vector<PartLink>& links, LinkList& reading) {
  {
    // What the line reports was told when it was read for the edit.
    Basic::HeldReports quiet;
    ReadLinksOfLine(line, reading);
    quiet.Drop();
  }
  if (reading.Size() == links.size()) {
    std::size_t i = 0;
    while (i < links.size() && reading.State(i) == links[i].state &&
           reading.Address(i) == links[i].address) {
      ++i;
    }
    if (i == links.size()) return true;
  }
  std::vector<std::pair<std::string, int>> expected;
  expected.reserve(links.size());
  for (const PartLink& link : links) expected.emplace_back(link.address, link.state);
  std::sort(expected.begin(), expected.end());
  return LinkReading(line) == expected;
}

}  // namespace

LinkPartRewrite RewriteLinkPart(std::string_view line, std::string_view address, bool add,
                                std::string& out) {
  if (RewriteUsualLinkPart(line, address, add, out)) return LinkPartRewrite::Written;
  return RewriteLinkPartByWords(line, address, add, out);
}

LinkPartRewrite RewriteLinkPartByWords(std::string_view line, std::string_view address, bool add,
                                       std::string& out) {
  Buffers& buffers = ThreadBuffers();
  const std::size_t offset = PartOffset(line);
  const std::string_view part = line.substr(offset);
  ReadPartWords(part, SelfVar::SysAddress, true, true, buffers.words);

  // The head: keyword, tag, path and the flags in front of the first link
  // as spaced in the file, then the flags that stood among the links. The
  // links take their base from the last -p of the flags.
  const std::vector<PartWord>& words = buffers.words;
  std::size_t headEnd = part.size();
  for (const PartWord& word : words) {
    if (word.IsLinkPlace()) {
      headEnd = word.begin;
      break;
    }
  }
  out.clear();
  out.reserve(line.size() + address.size() + 8);
  out += TFUnit::TrimRight(line.substr(0, offset + headEnd));
  std::string_view base = SelfVar::SysAddress;
  std::vector<PartLink>& links = buffers.links;
  links.clear();
  buffers.odd.clear();
  for (const PartWord& word : words) {
    switch (word.kind) {
      case PartWord::Kind::Flag:
        if (word.begin > headEnd) {
          out += ' ';
          out += TextOf(part, word);
        }
        if (const std::string_view set = BaseSetBy(part, word); !set.empty()) base = set;
        break;
      case PartWord::Kind::Link:
        links.push_back({word.full, word.state, {}, &word.numbers});
        break;
      case PartWord::Kind::Odd:
        buffers.odd.push_back(&word);
        break;
    }
  }

  auto isAddress = [&](const PartLink& link) { return link.address == address; };
  if (add) {
    if (std::none_of(links.begin(), links.end(), isAddress)) links.push_back({address, 0, {}});
  } else {
    std::erase_if(links, isAddress);
  }
  const Basic::TFtnAddress aka = Basic::ParseAddress(base);
  for (PartLink& link : links) {
    // A usual link was read as numbers already: no second parse of its text.
    link.key =
        link.numbers != nullptr && link.numbers->has_value()
            ? AkaOrderKey(**link.numbers, link.address.find('.') != std::string_view::npos, aka)
            : AkaOrderKey(link.address, aka);
  }
  SortByKey(links);

  std::string_view previous = base;
  for (const PartLink& link : links) {
    out += ' ';
    out += StateToken(link.state);
    out += Basic::ShortFormOf(link.address, previous);
    previous = link.address;
  }
  AppendOddWords(out, part, buffers.odd, previous);
  // The new line must read as exactly these links, whatever else it holds.
  return ReadsAs(out, links, buffers.reading) ? LinkPartRewrite::Written
                                              : LinkPartRewrite::LinksChanged;
}

}  // namespace Squish
