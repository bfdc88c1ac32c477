/*
 * Presents the areas as a table through three layers: m_tags holds the tags in list order, m_order
 * their indices as sorted, and m_shown those of m_order that match the find text. MakeOrder
 * rebuilds the order and ends with Narrow; a new find text needs Narrow alone. Details are read
 * when first asked for: painting uses the small m_shownDetails until reading ahead or sorting by a
 * details column has set up m_details, which has a slot for every tag.
 */
#include "ui/areawindow/AreaListModel.h"

#include <algorithm>
#include <exception>
#include <numeric>

#include "core/TagPattern.h"
#include "core/Words.h"
#include "ui/shared/Cp1251.h"

namespace AreaListModel {
namespace {

// DetailsOf returns this by reference, so it must outlive the call; its links of -1 show as an
// empty cell.
const AreaCommands::TAreaDetails kNoDetails;

// Painting must not fail: an area that cannot be read shows no details.
AreaCommands::TAreaDetails ReadDetails(const std::string& tag) {
  try {
    return AreaCommands::DetailsOf(tag);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void TAreaListModel::SetAreas(std::vector<std::string> tags) {
  beginResetModel();
  // A new vector rather than an assignment: whoever holds the one from TagsInListOrder keeps it
  // unchanged.
  m_tags = std::make_shared<std::vector<std::string>>(std::move(tags));
  // Before MakeOrder, which may sort by details: the old ones are filed under the indices of the
  // old tags.
  ClearDetails();
  MakeOrder();
  endResetModel();
}

std::shared_ptr<const std::vector<std::string>> TAreaListModel::TagsInListOrder() const {
  const bool listOrder = m_sortColumn == kTag && m_sortOrder == Qt::AscendingOrder;
  // Narrow only leaves areas out, so equal sizes mean that none is hidden.
  if (!listOrder || m_shown.size() != m_tags->size()) return nullptr;
  return m_tags;
}

void TAreaListModel::OwnTags() {
  // Shared with a command still at work: it keeps the list it was given.
  if (m_tags.use_count() > 1) m_tags = std::make_shared<std::vector<std::string>>(*m_tags);
}

void TAreaListModel::SetTransitKeys(std::unordered_set<std::string> keys) {
  m_transitKeys = std::move(keys);
  if (!m_shown.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void TAreaListModel::SetFind(const QString& text) {
  if (text == m_find) return;
  beginResetModel();
  m_find = text;
  Narrow();
  endResetModel();
}

void TAreaListModel::InsertArea(const std::string& tag) {
  // The place a reload would give it: folded order, after equal tags.
  const std::string key = TFUnit::LowerCase(tag);
  // Must come before the search, since a copy made later would leave the iterator in the old
  // vector.
  OwnTags();
  // Needs m_tags sorted by folded tag. Inserting "b" into "a", "B", "c" stops at "c", so place is
  // 2.
  const auto at = std::upper_bound(
      m_tags->begin(), m_tags->end(), key,
      [](const std::string& k, const std::string& t) { return k < TFUnit::LowerCase(t); });
  const auto place = static_cast<std::uint32_t>(at - m_tags->begin());
  beginResetModel();
  m_tags->insert(at, tag);
  // The rows after it moved: the shown ones are read again.
  m_shownDetails.clear();
  // An empty slot keeps the later details on their areas and the size equal to that of m_tags; the
  // new area is read on demand.
  if (!m_details.empty()) {
    m_details.insert(m_details.begin() + place, std::optional<AreaCommands::TAreaDetails>());
  }
  MakeOrder();
  endResetModel();
}

void TAreaListModel::RemoveAreas(const std::unordered_set<std::string>& keys) {
  beginResetModel();
  // The loop moves strings out of the vector, which would empty them for a command sharing it.
  OwnTags();
  std::vector<std::string> kept;
  kept.reserve(m_tags->size());
  for (std::string& tag : *m_tags) {
    if (keys.count(AreaCommands::TagKey(tag)) == 0) kept.push_back(std::move(tag));
  }
  *m_tags = std::move(kept);
  ClearDetails();
  MakeOrder();
  endResetModel();
}

void TAreaListModel::ClearDetails() {
  m_details = {};
  m_shownDetails = {};
  m_readAheadFrom = 0;
}

// The rows are not sorted again; only the details cells are announced as changed.
void TAreaListModel::ForgetDetails() {
  ClearDetails();
  if (!m_shown.empty()) emit dataChanged(index(0, kLinks), index(rowCount() - 1, kDescription));
}

// With 450 tags and a count of 200, three calls read 200, 200 and 50 and return true, true and
// false.
bool TAreaListModel::ReadDetailsAhead(std::size_t count) {
  for (; m_readAheadFrom < m_tags->size() && count > 0; ++m_readAheadFrom, --count) {
    DetailsOf(static_cast<std::uint32_t>(m_readAheadFrom));
  }
  return m_readAheadFrom < m_tags->size();
}

// Compares the exact bytes, case included; an area hidden by the find text gives -1 like an
// unknown one.
int TAreaListModel::RowOf(const std::string& tag) const {
  for (std::size_t row = 0; row < m_shown.size(); ++row) {
    if ((*m_tags)[m_shown[row]] == tag) return static_cast<int>(row);
  }
  return -1;
}

const AreaCommands::TAreaDetails& TAreaListModel::DetailsOf(std::uint32_t area) const {
  if (area >= m_tags->size()) return kNoDetails;
  // Giving m_details its size here also turns ShownDetailsOf over to it, even while most slots are
  // still empty.
  if (m_details.size() != m_tags->size()) m_details.resize(m_tags->size());
  std::optional<AreaCommands::TAreaDetails>& details = m_details[area];
  if (!details) details = ReadDetails((*m_tags)[area]);
  return *details;
}

const AreaCommands::TAreaDetails& TAreaListModel::ShownDetailsOf(std::uint32_t area) const {
  if (!m_details.empty() || area >= m_tags->size()) return DetailsOf(area);
  // A few screens' worth: a scroll through the whole list keeps no more.
  constexpr std::size_t kShownKept = 4096;
  if (const auto found = m_shownDetails.find(area); found != m_shownDetails.end()) {
    return found->second;
  }
  // Emptied whole, not entry by entry, so a reference returned earlier may not be kept across
  // calls.
  if (m_shownDetails.size() >= kShownKept) m_shownDetails.clear();
  return m_shownDetails.emplace(area, ReadDetails((*m_tags)[area])).first->second;
}

void TAreaListModel::ReadAllDetails() const {
  for (std::uint32_t area = 0; area < m_tags->size(); ++area) DetailsOf(area);
}

int TAreaListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int TAreaListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TAreaListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::uint32_t area = m_shown[static_cast<std::size_t>(index.row())];
  // Answered before any details are looked up, so asking for the transit mark reads none.
  if (role == kTransitRole) return m_transitKeys.count(AreaCommands::TagKey((*m_tags)[area])) > 0;
  if (role == Qt::TextAlignmentRole) {
    return index.column() == kLinks ? QVariant(Qt::AlignRight | Qt::AlignTop)
                                    : QVariant(Qt::AlignLeft | Qt::AlignTop);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  if (index.column() == kTag) return Cp1251::Decode((*m_tags)[area]);
  const AreaCommands::TAreaDetails& details = ShownDetailsOf(area);
  switch (index.column()) {
    case kLinks:
      return details.links < 0 ? QVariant() : QVariant(details.links);
    case kGroup:
      return Cp1251::Decode(details.group);
    case kDescription:
      return Cp1251::DecodeDescription(details.description);
    default:
      return {};
  }
}

QVariant TAreaListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kTag:
      return QStringLiteral("Tag");
    case kLinks:
      return QStringLiteral("Links");
    case kGroup:
      return QStringLiteral("Group");
    case kDescription:
      return QStringLiteral("Description");
    default:
      return {};
  }
}

void TAreaListModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kColumnCount) return;
  if (column == m_sortColumn && order == m_sortOrder) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Taken after layoutAboutToBeChanged, when views have stored their persistent indexes. Rows are
  // about to change but indices into m_tags are not, so each index is remembered by its area.
  const QModelIndexList before = persistentIndexList();
  std::vector<std::uint32_t> areasBefore;
  areasBefore.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& i : before)
    areasBefore.push_back(m_shown[static_cast<std::size_t>(i.row())]);
  m_sortColumn = column;
  m_sortOrder = order;
  MakeOrder();
  // The selection and the current item stay on their areas.
  std::vector<int> rowOf(m_tags->size(), -1);
  for (std::size_t row = 0; row < m_shown.size(); ++row)
    rowOf[m_shown[row]] = static_cast<int>(row);
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    // Never -1 here: the tags and the find text are unchanged, so the same areas are shown. Area 7
    // moving from row 0 to row 5 has its index sent to row 5.
    after.push_back(index(rowOf[areasBefore[static_cast<std::size_t>(i)]], before[i].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TAreaListModel::MakeOrder() {
  m_order.resize(m_tags->size());
  std::iota(m_order.begin(), m_order.end(), 0U);
  // The list order is the tag order; equal keys keep it in either direction.
  if (m_sortColumn != kTag) {
    // Fills every slot first, as the comparison dereferences them unchecked.
    ReadAllDetails();
    const auto key = [this](std::uint32_t area) -> const AreaCommands::TAreaDetails& {
      return *m_details[area];
    };
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
      switch (m_sortColumn) {
        case kLinks:
          return key(a).links < key(b).links;
        case kGroup:
          return TFUnit::TextLess(key(a).group, key(b).group);
        default:
          return TFUnit::TextLess(key(a).description, key(b).description);
      }
    };
    if (m_sortOrder == Qt::AscendingOrder) {
      std::stable_sort(m_order.begin(), m_order.end(), less);
    } else {
      // Swapped arguments, not a reversed result, keep ties in tag order: links 3, 5, 3 for areas
      // 0, 1, 2 give 1, 0, 2.
      std::stable_sort(m_order.begin(), m_order.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return less(b, a); });
    }
  } else if (m_sortOrder == Qt::DescendingOrder) {
    std::reverse(m_order.begin(), m_order.end());
  }
  Narrow();
}

void TAreaListModel::Narrow() {
  if (m_find.isEmpty()) {
    m_shown = m_order;
    return;
  }
  // The stars let the text match anywhere in a tag. It goes in unescaped, so a star typed by the
  // user is a wildcard too.
  const std::string pattern = "*" + Cp1251::Encode(m_find) + "*";
  m_shown.clear();
  for (const std::uint32_t area : m_order) {
    if (TagPattern::GlobMatch(pattern, (*m_tags)[area])) m_shown.push_back(area);
  }
}

}  // namespace AreaListModel
