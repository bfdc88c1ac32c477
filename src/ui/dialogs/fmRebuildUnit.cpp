/*
 * Gathers a target name and two options for a rebuild that its caller carries out. The caller runs
 * the dialog and, once it is accepted, reads TargetName, SortAreas and IncludeComments from the
 * widgets. Browse writes its pick into the same edit field the operator types in, so the field is
 * the one source of the name. TargetName hands that text on as it stands, untrimmed and possibly
 * empty.
 */
#include "ui/dialogs/fmRebuildUnit.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace fmRebuildUnit {
namespace {

constexpr QSize kClientSize(392, 206);

// Returns the control with its own type, so creating, naming and storing fit in one expression. It
// sets just the position; sizes are given separately because there is no layout.
template <typename Control>
Control* Place(Control* control, const char* name, int x, int y) {
  control->setObjectName(QString::fromLatin1(name));
  control->move(x, y);
  return control;
}

}  // namespace

QString DefaultTarget(const QString& areaFile) {
#ifdef Q_OS_WIN
  Q_UNUSED(areaFile);
  return QStringLiteral("C:\\Squish.cfg");
#else
  // For "/etc/squish/areas.cfg" the last slash is at 11, so left(12) keeps "/etc/squish/". Without
  // a slash the index is -1, left(0) is empty, and the name is relative to the current folder.
  const qsizetype slash = areaFile.lastIndexOf(QLatin1Char('/'));
  return areaFile.left(slash + 1) + QStringLiteral("Squish.cfg.new");
#endif
}

TfmRebuild::TfmRebuild(const QString& defaultTarget, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmRebuild"));
  setWindowTitle(QStringLiteral("Rebuild Squish.cfg"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  Place(new QLabel(QStringLiteral("Save rebuilded squish file as:"), this), "Label1", 24, 24)
      ->adjustSize();
  m_target = Place(new QLineEdit(defaultTarget, this), "Edit1", 24, 40);
  m_target->resize(265, 21);
  m_browse = Place(new QPushButton(QStringLiteral("Browse..."), this), "BrowseButton", 296, 40);
  m_browse->resize(75, 21);
  // A push button in a dialog otherwise becomes the default while it has the focus. With this off,
  // Enter on Browse still means OK.
  m_browse->setAutoDefault(false);
  m_sort = Place(new QCheckBox(QStringLiteral("Sort Areas by Tag"), this), "CheckBox1", 32, 80);
  m_sort->setChecked(true);
  m_comments = Place(new QCheckBox(QStringLiteral("Include comments"), this), "CheckBox2", 160, 80);
  m_comments->setChecked(true);
  // Transit areas are sorted among the others; the option is shown, not offered.
  m_transitLast =
      Place(new QCheckBox(QStringLiteral("Transit placed last"), this), "CheckBox3", 32, 104);
  m_transitLast->setEnabled(false);
  for (QCheckBox* box : {m_sort, m_comments, m_transitLast}) box->adjustSize();
  m_ok = Place(new QPushButton(QStringLiteral("OK"), this), "OKButton", 224, 176);
  m_cancel = Place(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton", 309, 176);
  for (QPushButton* button : {m_ok, m_cancel}) button->resize(75, 25);
  m_ok->setDefault(true);

  connect(m_browse, &QPushButton::clicked, this, &TfmRebuild::BrowseClick);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(kClientSize);
}

QString TfmRebuild::TargetName() const { return m_target->text(); }
bool TfmRebuild::SortAreas() const { return m_sort->isChecked(); }
bool TfmRebuild::IncludeComments() const { return m_comments->isChecked(); }

void TfmRebuild::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as when a minimized window is restored. The
  // focus then stays where the operator left it; a show by the program puts it on OK.
  if (!event->spontaneous()) m_ok->setFocus();
}

void TfmRebuild::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // The frame ends just below y = 169, above the buttons at 176.
  painter.drawRect(QRect(QPoint(8, 8), QPoint(384, 169)));
}

void TfmRebuild::BrowseClick() {
  // Replacing an existing file is asked once, when the rebuild runs.
  const QString name =
      QFileDialog::getSaveFileName(this, QStringLiteral("Save rebuilded squish file as"),
                                   TargetName(), {}, nullptr, QFileDialog::DontConfirmOverwrite);
  // A cancelled file dialog returns an empty name, and the field keeps its text.
  if (!name.isEmpty()) m_target->setText(name);
}

}  // namespace fmRebuildUnit
