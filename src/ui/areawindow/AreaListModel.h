#pragma once
// The rows of the area list: every listed area by tag, with its number of
// links, its group and its description beside it. A hub lists a hundred
// thousand areas, so the model holds the tags' bytes and an order of row
// numbers, nothing per cell; the other columns are read from the area's
// line when first shown (or sorted by) and kept until the next edit.
// The find text narrows the rows to the tags that contain it.

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/areawindow/AreaCommands.h"

namespace AreaListModel {

enum Column : int { kTag, kLinks, kGroup, kDescription, kColumnCount };

// Whether a row is a transit area (a bool): the delegate colours it so.
inline constexpr int kTransitRole = Qt::UserRole + 1;

class TAreaListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The areas of the list in list order (their tags' bytes), and the transit
  // tags folded (AreaCommands::TagKey).
  void SetAreas(std::vector<std::string> tags);
  void SetTransitKeys(std::unordered_set<std::string> keys);
  // Narrows the rows to the tags that contain Text ("*" and "?" as the tool
  // takes them, letter case ignored); empty shows every area.
  void SetFind(const QString& text);
  const QString& Find() const { return m_find; }

  // An area the list did not have, at its place in list order; one the list
  // has no more.
  void InsertArea(const std::string& tag);
  void RemoveAreas(const std::unordered_set<std::string>& keys);

  // Reads the other columns again when they are next shown: after an edit.
  void ForgetDetails();
  // Reads the details of up to Count areas not read yet, so that a sort
  // finds them read; false once every area is read.
  bool ReadDetailsAhead(std::size_t count);

  // The number of areas listed (before the find text narrows them).
  std::size_t AreaCount() const { return m_tags->size(); }
  const std::string& TagAt(int row) const {
    return (*m_tags)[m_shown[static_cast<std::size_t>(row)]];
  }
  // Every row's tag in row order, when the rows are all the areas in list
  // order (sorted by tag, ascending, none left out by the find text): the
  // model's own list, shared rather than copied. Null otherwise.
  std::shared_ptr<const std::vector<std::string>> TagsInListOrder() const;
  // The row of Tag (compared as the list shows it), or -1.
  int RowOf(const std::string& tag) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  const AreaCommands::TAreaDetails& DetailsOf(std::uint32_t area) const;
  // The details of the rows shown, read for the painting.
  const AreaCommands::TAreaDetails& ShownDetailsOf(std::uint32_t area) const;
  void ReadAllDetails() const;
  void ClearDetails();
  // The shown rows from the sort order and the find text.
  void Narrow();
  void MakeOrder();

  // Before a change, a list still shared is copied.
  void OwnTags();

  // List order.
  std::shared_ptr<std::vector<std::string>> m_tags = std::make_shared<std::vector<std::string>>();
  std::unordered_set<std::string> m_transitKeys;
  // Every area's details once read, when a sort needs them all or they are
  // read ahead; until then only those of the rows shown, a window's worth.
  mutable std::vector<std::optional<AreaCommands::TAreaDetails>> m_details;
  mutable std::unordered_map<std::uint32_t, AreaCommands::TAreaDetails> m_shownDetails;
  std::size_t m_readAheadFrom = 0;
  std::vector<std::uint32_t> m_order;  // every area, in the sort order
  std::vector<std::uint32_t> m_shown;  // the areas the find text lets through
  QString m_find;
  int m_sortColumn = kTag;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace AreaListModel
