#include "ui/dialogs/fmAddSQDUnit.h"

#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <iterator>

#include "core/Words.h"
#include "maintenance/MessageBases.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/DialogParts.h"
#include "ui/shared/PickList.h"

namespace fmAddSQDUnit {

TfmAddSQDfile::TfmAddSQDfile(const ColorSet::TColorSet& colors, QWidget* parent)
    : QDialog(parent), m_colors(colors) {
  DialogParts::SetUpDialog(*this, "fmAddSQDfile", QStringLiteral("Select file to add"),
                           QSize(323, 265));
  ListBox1 = DialogParts::MakeListBox(this, "ListBox1", QAbstractItemView::SingleSelection);
  ListBox1->setGeometry(13, 16, 209, 233);
  Button1 = DialogParts::MakeButton(this, "Button1", QStringLiteral("OK"), {237, 16, 75, 25});
  Button2 = DialogParts::MakeButton(this, "Button2", QStringLiteral("Cancel"), {237, 48, 75, 25});
  // OK adds the selected base: it is offered exactly while one is selected.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this,
          [this] { Button1->setEnabled(!ListBox1->selectedItems().isEmpty()); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  PickList::Install(*this, *ListBox1, *Button1);
}

std::optional<std::string> TfmAddSQDfile::Choose(const std::vector<std::string>& names,
                                                 const QWidget* owner) {
  std::vector<std::string> sorted;
  // A name an area line cannot hold would become a line naming another base
  // (whoever gives the names tells why it is left out).
  std::copy_if(names.begin(), names.end(), std::back_inserter(sorted),
               [](const std::string& name) { return !MessageBases::UnfitCharacter(name); });
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return TFUnit::UpperCase(a) < TFUnit::UpperCase(b);
  });
  ListBox1->clear();
  for (const std::string& name : sorted) ListBox1->addItem(Cp1251::MakeItem(name));
  Button1->setEnabled(false);
  // The first base starts chosen: OK is there whenever there is a base to
  // add, and the arrow keys move the choice from it (with the focus frame
  // alone on it, Down would pass over it, and with one base choose none).
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  DialogParts::CentreOn(*this, owner);
  if (exec() != QDialog::Accepted) return std::nullopt;
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return Cp1251::BytesOf(*selected.front());
}

void TfmAddSQDfile::showEvent(QShowEvent* event) {
  ColorSet::PaintList(*ListBox1, m_colors);
  ListBox1->setFocus(Qt::OtherFocusReason);
  QDialog::showEvent(event);
}

}  // namespace fmAddSQDUnit
