/*
 * Shows the global filter rules and writes each edit straight back to them, so closing has nothing
 * to commit. Execute loads the widgets from SelfVar::FilterSettings, and the handlers connected in
 * the constructor change the same object. After a change to a link vector, Show rebuilds its list
 * box, which keeps row i equal to links[i]. RemoveClick relies on that match to turn selected rows
 * into vector positions.
 */
#include "ui/dialogs/fmFilterOptionsUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "core/SelfVar.h"
#include "model/AreaQueries.h"
#include "ui/dialogs/MinimizeAll.h"
#include "ui/dialogs/fmAddLinksUnit.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/DialogParts.h"

namespace fmFilterOptionsUnit {
namespace {

constexpr QSize kClientSize(337, 281);

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  return box;
}

// The parent owns the label, so no pointer is kept. adjustSize is needed because no layout gives
// the label a size.
void MakeLabel(QWidget* parent, const QString& text, QPoint at, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->move(at);
  label->adjustSize();
  label->setBuddy(buddy);
}

}  // namespace

// The add-links dialog is held by reference and used on later clicks, so it must outlive this one.
TfmFilterOptions::TfmFilterOptions(fmAddLinksUnit::TfmAddLinks& addLinks, QWidget* parent)
    : QDialog(parent), m_addLinks(addLinks) {
  setObjectName(QStringLiteral("fmFilterOptions"));
  setWindowTitle(QStringLiteral("Filter options"));
  setFont(DialogParts::DialogFont());
  // CustomizeWindowHint drops the default title bar hints, so the wanted ones are listed one by
  // one, the minimize button among them.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientSize);
  new MinimizeAll::TMinimizeAll(*this);

  mxFlatCheckBox1 = MakeCheck(this, "mxFlatCheckBox1", QStringLiteral("Show transit areas"),
                              QRect(32, 16, 145, 17));
  mxFlatCheckBox2 = MakeCheck(this, "mxFlatCheckBox2", QStringLiteral("Show deleted areas"),
                              QRect(184, 16, 121, 17));
  mxFlatCheckBox2->setEnabled(false);
  ListBox1 = DialogParts::MakeListBox(this, "ListBox1", QAbstractItemView::ExtendedSelection);
  ListBox1->setGeometry(32, 64, 121, 129);
  MakeLabel(this, QStringLiteral("Listed links must present"), QPoint(32, 48), ListBox1);
  mxFlatButton1 =
      DialogParts::MakeButton(this, "mxFlatButton1", QStringLiteral("Add"), QRect(32, 200, 57, 25));
  mxFlatButton2 = DialogParts::MakeButton(this, "mxFlatButton2", QStringLiteral("Remove"),
                                          QRect(96, 200, 57, 25));
  ListBox2 = DialogParts::MakeListBox(this, "ListBox2", QAbstractItemView::ExtendedSelection);
  ListBox2->setGeometry(184, 64, 121, 129);
  MakeLabel(this, QStringLiteral("Listed links must miss"), QPoint(184, 48), ListBox2);
  mxFlatButton3 = DialogParts::MakeButton(this, "mxFlatButton3", QStringLiteral("Add"),
                                          QRect(184, 200, 57, 25));
  mxFlatButton4 = DialogParts::MakeButton(this, "mxFlatButton4", QStringLiteral("Remove"),
                                          QRect(248, 200, 57, 25));
  mxFlatButton7 = DialogParts::MakeButton(this, "mxFlatButton7", QStringLiteral("Load/Save"),
                                          QRect(9, 248, 75, 25));
  mxFlatButton7->setEnabled(false);
  mxFlatButton6 =
      DialogParts::MakeButton(this, "mxFlatButton6", QStringLiteral("OK"), QRect(166, 248, 75, 25));
  mxFlatButton6->setDefault(true);
  mxFlatButton5 = DialogParts::MakeButton(this, "mxFlatButton5", QStringLiteral("Cancel"),
                                          QRect(254, 248, 75, 25));
  mxFlatButton5->setEnabled(false);

  // The lambdas below capture the settings object this reference stands for, not the local name,
  // so they still work after the constructor has returned.
  auto& rules = SelfVar::FilterSettings;
  connect(mxFlatCheckBox1, &QCheckBox::toggled, this,
          [&rules](bool on) { rules.ShowTransitAreas = on; });
  connect(mxFlatButton1, &QPushButton::clicked, this,
          [this, &rules] { CommandGuard::Run([&] { AddClick(*ListBox1, rules.MustHaveLinks); }); });
  connect(mxFlatButton3, &QPushButton::clicked, this,
          [this, &rules] { CommandGuard::Run([&] { AddClick(*ListBox2, rules.MustMissLinks); }); });
  connect(mxFlatButton2, &QPushButton::clicked, this,
          [this, &rules] { RemoveClick(*ListBox1, rules.MustHaveLinks); });
  connect(mxFlatButton4, &QPushButton::clicked, this,
          [this, &rules] { RemoveClick(*ListBox2, rules.MustMissLinks); });
  connect(mxFlatButton6, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmFilterOptions::Execute(const ColorSet::TColorSet& colors) {
  const auto& rules = SelfVar::FilterSettings;
  // When this changes the tick, toggled fires and the handler stores the value just read from the
  // rules, so loading the dialog alters nothing.
  mxFlatCheckBox1->setChecked(rules.ShowTransitAreas);
  Show(*ListBox1, rules.MustHaveLinks);
  Show(*ListBox2, rules.MustMissLinks);
  for (QListWidget* list : {ListBox1, ListBox2}) ColorSet::PaintList(*list, colors);
  DialogParts::CentreOn(*this, parentWidget());
  mxFlatButton6->setFocus();
  // The result is ignored because the rules were already changed while the dialog was open.
  exec();
}

// Rows follow the order of the vector. Rebuilding also drops the selection, so after an add or a
// remove no row is left selected.
void TfmFilterOptions::Show(QListWidget& list, const std::vector<std::string>& links) {
  list.clear();
  for (const std::string& link : links) list.addItem(Cp1251::MakeItem(link));
}

void TfmFilterOptions::AddClick(QListWidget& list, std::vector<std::string>& links) {
  // The known links less those the list holds already.
  std::vector<std::string> shown = links;
  // GetKnownLinks takes a pointer, so it is given a copy and the rule itself stays out of its
  // reach.
  m_addLinks.SetLinks(Squish::GetKnownLinks(&shown));
  const auto chosen = m_addLinks.Choose(this);
  // No choice leaves before the vector or the list box is touched, so the selection in the list
  // survives too.
  if (!chosen) return;
  // Appending keeps the present links at their positions. Nothing here looks for duplicates; that
  // rests on the offer leaving out links already in this list.
  links.insert(links.end(), chosen->begin(), chosen->end());
  Show(list, links);
}

// Runs from the last row up because an erase shifts the links behind it. With rows 1 and 3
// selected, links[3] goes first and links[1] still stands in its place; from the top, erasing 1
// would move the other to index 2. The list box is left alone until the loop ends, so its rows and
// selection stay valid meanwhile.
void TfmFilterOptions::RemoveClick(QListWidget& list, std::vector<std::string>& links) {
  for (int row = list.count() - 1; row >= 0; --row) {
    if (list.item(row)->isSelected()) links.erase(links.begin() + row);
  }
  Show(list, links);
}

void TfmFilterOptions::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // Frames the options and ends just below y = 239, above the bottom row of buttons at 248.
  painter.drawRect(QRect(QPoint(8, 8), QPoint(329, 239)));
}

}  // namespace fmFilterOptionsUnit
