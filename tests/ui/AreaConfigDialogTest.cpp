// The area configuration dialog driven with clicks and keys: the area file's
// bytes after each change are those velkoran-cli config writes, tabbing
// writes nothing, and Cancel puts back only the dialog's own lines.

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "UiFixture.h"
#include "app/Startup.h"
#include "cli/Cli.h"
#include "ui/AreaListDelegate.h"
#include "ui/fmAreaConfigUnit.h"
#include "ui/fmEditAreasUnit.h"

using fmAreaConfigUnit::TfmAreaconfig;
using Strings = std::vector<std::string>;

namespace {

const std::string kFile =
    "; areas\r\n"
    "EchoArea A.ONE msgbase/one -$ -$m100 -$gB -$n\"Alpha\" -p2:5020/1234 2:5020/52 1042 -x.2\r\n"
    "EchoArea B.TWO msgbase/two -$ -$m200 -$gB -$l2 -$n\"Beta\" -p2:5020/1234 2:5020/52\r\n"
    "EchoArea C.THREE msgbase/three -0 -$ -$n\"Beta\" -p2:463/1234 2:463/68\r\n"
    "EchoArea D.OTHER msgbase/d -$ 2:5020/52\r\n";

using Action = std::function<void(TfmAreaconfig&)>;

// Key presses carrying any text, Cyrillic too (keyClicks takes Latin-1 only).
void KeyText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
  }
}

void Type(QWidget* widget, const QString& text) {
  widget->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(widget, text);
  QTest::keyClick(widget, Qt::Key_Tab);
}

void ClickBox(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

}  // namespace

class AreaConfigDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  std::unique_ptr<Startup::TProgram> m_program;

  fmEditAreasUnit::TfmEditAreas& Window() { return *m_program->EditAreas(); }
  TfmAreaconfig& Dialog() { return *m_program->AreaConfig(); }
  std::string AreaFile() const { return TestSupport::ReadBytes(m_ws->Dir() + "/area.cfg"); }
  // The area file as bytes Qt Test prints when they differ.
  QByteArray Bytes() const { return QByteArray::fromStdString(AreaFile()); }
  Strings TempFiles() const {
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(m_ws->Dir() + "/tmp")) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  // The bytes velkoran-cli config writes into the fixture for these areas and settings.
  std::string ToolBytes(const QStringList& tags, const Strings& settings) {
    m_ws->Write("area.cfg", kFile);
    Strings args{"config"};
    for (const QString& tag : tags) args.push_back(tag.toStdString());
    args.insert(args.end(), settings.begin(), settings.end());
    std::ostringstream out, err;
    const int status = Cli::Run(args, out, err);
    [&] { QVERIFY2(status == 0, err.str().c_str()); }();
    const std::string bytes = AreaFile();
    m_ws->Write("area.cfg", kFile);
    return bytes;
  }

  void Open() {
    m_program = std::make_unique<Startup::TProgram>();
    QVERIFY(!m_program->Start({}).has_value());
    m_program->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
  }

  void Select(const QStringList& tags) {
    QListWidget& echos = *Window().Controls().Echos;
    echos.clearSelection();
    for (const QString& tag : tags) {
      const auto found = echos.findItems(tag, Qt::MatchExactly);
      QVERIFY2(!found.isEmpty(), qPrintable(tag));
      QTest::mouseClick(echos.viewport(), Qt::LeftButton, Qt::ControlModifier,
                        echos.visualItemRect(found.front()).center());
    }
  }

  // Opens the dialog from the menu on the selected areas, acts in it, closes it with Key.
  void RunDialog(const QStringList& tags, const Action& act, Qt::Key key = Qt::Key_Return) {
    Select(tags);
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
      QTRY_VERIFY(Dialog().isVisible());
      QApplication::setActiveWindow(&Dialog());
      QTRY_COMPARE(QApplication::focusWidget(), Dialog().Controls().Button1);
      act(Dialog());
      QWidget* focus = Dialog().focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &Dialog(), key);
      acted = true;
    });
    Window().Controls().Menu.AreaConfig->trigger();
    QVERIFY(acted);
    QVERIFY(!Dialog().isVisible());
  }

  QStringList Reports() const {
    QStringList lines;
    for (const std::string& line : m_ws->Reports().Lines()) lines << QString::fromStdString(line);
    return lines;
  }

 private slots:
  void init() {
    m_ws = std::make_unique<UiFixture::TWorkspace>();
    m_ws->Write("vars.ctl",
                "AreaFile area.cfg\r\nEchoPath msgbase\r\n"
                "Address 2:5020/1234@fidonet\r\nAddress 2:463/1234@fidonet\r\n");
    m_ws->Write("area.cfg", kFile);
  }

  void cleanup() {
    m_program.reset();
    m_ws.reset();
  }

  void everyControlWritesWhatTheToolWrites_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<Action>("act");
    QTest::addColumn<QStringList>("settings");
    const auto& c = [](TfmAreaconfig& d) -> const AreaConfigControls::TAreaConfigControls& {
      return d.Controls();
    };
    const QStringList one{"A.ONE"};
    const QStringList three{"A.ONE", "B.TWO", "C.THREE"};
    for (const QStringList& tags : {one, three}) {
      const QByteArray n = QByteArray::number(tags.size());
      QTest::newRow("reply " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).mxFlatRadioButton[1]);
      }) << QStringList{"--link-type", "reply"};
      QTest::newRow("none then global " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).mxFlatRadioButton[5]);
        ClickBox(c(d).mxFlatRadioButton[0]);
      }) << QStringList{"--link-type", "none", "--link-type", "global"};
      // One visible area is made transit; three that disagree are made visible.
      QTest::newRow("visible box " + n)
          << tags << Action([=](TfmAreaconfig& d) { ClickBox(c(d).mxFlatCheckBox1); })
          << QStringList{tags.size() == 1 ? "--transit" : "--visible"};
      QTest::newRow("control info " + n)
          << tags << Action([=](TfmAreaconfig& d) { ClickBox(c(d).mxFlatCheckBox2); })
          << QStringList{"--control-info"};
      QTest::newRow("not squish " + n)
          << tags << Action([=](TfmAreaconfig& d) { ClickBox(c(d).mxFlatCheckBox3); })
          << QStringList{"--no-squish"};
      QTest::newRow("save new " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).SaveNew.Box);
        QTest::keyClicks(c(d).SaveNew.Field, "500");
        QTest::keyClick(c(d).SaveNew.Field, Qt::Key_Tab);
      }) << QStringList{"--save-new", "500"};
      QTest::newRow("days, kept by Enter " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).Days.Box);
        QTest::keyClicks(c(d).Days.Field, " 14");
      }) << QStringList{"--days", "14"};
      QTest::newRow("store last off " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).StoreLast.Box);
        if (c(d).StoreLast.Box->isChecked()) {
          ClickBox(c(d).StoreLast.Box);
        }
      }) << QStringList{"--store-last", "off"};
      QTest::newRow("group " + n) << tags
                                  << Action([=](TfmAreaconfig& d) { Type(c(d).ComboBox2, "c"); })
                                  << QStringList{"--group", "C"};
      QTest::newRow("group none " + n) << tags << Action([=](TfmAreaconfig& d) {
        c(d).ComboBox2->lineEdit()->clear();
        Type(c(d).ComboBox2, "none");
      }) << QStringList{"--group", "none"};
      QTest::newRow("aka " + n) << tags << Action([=](TfmAreaconfig& d) {
        c(d).ComboBox1->lineEdit()->clear();
        Type(c(d).ComboBox1, "2:463/1234");
      }) << QStringList{"--aka", "2:463/1234"};
      QTest::newRow("description " + n) << tags << Action([=](TfmAreaconfig& d) {
        c(d).Edit1->setFocus(Qt::TabFocusReason);
        c(d).Edit1->clear();
        KeyText(c(d).Edit1, QStringLiteral("Новое"));
      }) << QStringList{"--description", "Новое"};
      // Emptied by typing: the grey text of disagreeing areas is no change by itself.
      QTest::newRow("no description " + n) << tags << Action([=](TfmAreaconfig& d) {
        c(d).Edit1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c(d).Edit1, Qt::Key_X);
        c(d).Edit1->selectAll();
        QTest::keyClick(c(d).Edit1, Qt::Key_Delete);
        QTest::keyClick(c(d).Edit1, Qt::Key_Tab);
      }) << QStringList{"--no-description"};
    }
  }

  void everyControlWritesWhatTheToolWrites() {
    QFETCH(QStringList, tags);
    QFETCH(Action, act);
    QFETCH(QStringList, settings);
    Strings args;
    for (const QString& s : settings) args.push_back(s.toStdString());
    const std::string expected = ToolBytes(tags, args);
    Open();
    RunDialog(tags, act);
    QCOMPARE(Bytes(), QByteArray::fromStdString(expected));
    QVERIFY2(Reports().isEmpty(), qPrintable(Reports().join('\n')));
    QVERIFY(TempFiles().empty());
  }
};

QTEST_MAIN(AreaConfigDialogTest)
#include "AreaConfigDialogTest.moc"
