#include "ui/dialogs/fmAboutUnit.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/BuildVersion.h"
#include "ui/shared/ColorSet.h"

namespace fmAboutUnit {
namespace {

constexpr QSize kClientSize(330, 256);

const char* const kThanks[] = {
    "The Qt Project, for Qt",
    "FTS-0001: A Basic FidoNet Technical Standard",
    "FTS-0004: the EchoMail standard",
    "The FidoNet Technical Standards Committee",
    "Every sysop who keeps FidoNet running",
};

}  // namespace

// Each part is cut to 16 bits, so a value above 65535 would wrap. The result is true on every
// call.
bool GetVersionNumbers(TVersionNumbers& numbers) {
  numbers.Major = static_cast<std::uint16_t>(BuildVersion::kMajor);
  numbers.Minor = static_cast<std::uint16_t>(BuildVersion::kMinor);
  numbers.Release = static_cast<std::uint16_t>(BuildVersion::kRelease);
  numbers.Build = static_cast<std::uint16_t>(BuildVersion::kBuild);
  return true;
}

// Each arg() replaces the lowest numbered marker left, so the calls must keep this order: 1, 2, 3
// and 4 give "Velkoran 1.2.3 build 4".
QString VersionTitle(const TVersionNumbers& numbers) {
  return QStringLiteral("Velkoran %1.%2.%3 build %4")
      .arg(numbers.Major)
      .arg(numbers.Minor)
      .arg(numbers.Release)
      .arg(numbers.Build);
}

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmAbout"));
  setWindowTitle(QStringLiteral("About Velkoran"));
  // CustomizeWindowHint drops the default window decorations, so the title bar and the close
  // button have to be asked for by name.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("Label2"));
  QFont titleFont(QStringLiteral("Arial"));
  // A size in pixels keeps the text in step with the fixed 25 pixel label at any screen resolution
  // setting.
  titleFont.setPixelSize(21);  // 16 points
  titleFont.setBold(true);
  m_title->setFont(titleFont);
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setGeometry(16, 16, 297, 25);

  auto* copyright = new QLabel(QString::fromUtf8(kCopyright), this);
  copyright->setObjectName(QStringLiteral("Label3"));
  copyright->setGeometry(16, 52, 297, 16);
  copyright->setAlignment(Qt::AlignCenter);
  auto* thanksLabel = new QLabel(QStringLiteral("Thanks to:"), this);
  thanksLabel->setObjectName(QStringLiteral("Label4"));
  thanksLabel->setGeometry(16, 76, 297, 16);

  m_thanks = new QPlainTextEdit(this);
  m_thanks->setObjectName(QStringLiteral("Memo1"));
  m_thanks->setReadOnly(true);
  m_thanks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Only the Base colour of a copy is changed, so the text and selection colours stay those of the
  // widget's own palette.
  QPalette cream = m_thanks->palette();
  cream.setColor(QPalette::Base, ColorSet::ToQColor(ColorSet::kCream, cream));
  m_thanks->setPalette(cream);
  m_thanks->setGeometry(16, 94, 297, 88);
  for (const char* line : kThanks) m_thanks->appendPlainText(QString::fromUtf8(line));
  // Brings the view back to the first line after the appends.
  m_thanks->moveCursor(QTextCursor::Start);

  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("mxFlatButton1"));
  m_ok->setGeometry(127, 208, 75, 25);
  m_ok->setDefault(true);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(kClientSize);
  // Has to come after m_title is created, since it writes into it.
  FormCreate();
}

void TfmAbout::FormCreate() {
  TVersionNumbers numbers;
  GetVersionNumbers(numbers);
  m_title->setText(VersionTitle(numbers));
}

void TfmAbout::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The frame around the labels and the list, above the button.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // With the 330 by 256 client size the corners are (8, 8) and (322, 197). That encloses the list,
  // which ends at 182, and stays clear of the button, which starts at 208; moving either means
  // changing the 59.
  painter.drawRect(QRect(QPoint(8, 8), QPoint(width() - 8, height() - 59)));
}

}  // namespace fmAboutUnit
