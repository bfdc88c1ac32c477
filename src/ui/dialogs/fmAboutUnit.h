#pragma once
// The About box: the program's name and version, a copyright line and the
// acknowledgements.

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fmAboutUnit {

struct TVersionNumbers {
  std::uint16_t Major = 0;
  std::uint16_t Minor = 0;
  std::uint16_t Release = 0;
  std::uint16_t Build = 0;
};

// The version compiled into the program from the build (the project version
// and the build number). True when the program carries one, as it always does.
bool GetVersionNumbers(TVersionNumbers& numbers);

// "Velkoran " major.minor.release " build " build.
QString VersionTitle(const TVersionNumbers& numbers);

inline constexpr const char* kCopyright = "Copyright \u00A9 2026 the Velkoran developers";

class TfmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAbout(QWidget* parent = nullptr);

  QLabel* Label2() const { return m_title; }
  QPlainTextEdit* Memo1() const { return m_thanks; }
  QPushButton* OkButton() const { return m_ok; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormCreate();

  QLabel* m_title = nullptr;
  QPlainTextEdit* m_thanks = nullptr;
  QPushButton* m_ok = nullptr;
};

}  // namespace fmAboutUnit
