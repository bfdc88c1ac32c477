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
#include <QSet>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "app/Startup.h"
#include "cli/Cli.h"
#include "core/SafeWrite.h"
#include "ui/areawindow/AreaListDelegate.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/dialogs/fmAreaConfigUnit.h"

using fmAreaConfigUnit::TfmAreaconfig;
using Strings = std::vector<std::string>;

namespace {

// The lines agree and disagree on purpose. A.ONE and B.TWO share group B and the AKA 2:5020/1234
// but not the description or the -$m number; B.TWO and C.THREE share the description Beta but not
// the group or the AKA; D.OTHER sets none of these. Tests search this text for exact fragments
// such as -$m100, so a change here has to be carried into them.
const std::string kFile =
    "; areas\r\n"
    "EchoArea A.ONE msgbase/one -$ -$m100 -$gB -$n\"Alpha\" -p2:5020/1234 2:5020/52 1042 -x.2\r\n"
    "EchoArea B.TWO msgbase/two -$ -$m200 -$gB -$l2 -$n\"Beta\" -p2:5020/1234 2:5020/52\r\n"
    "EchoArea C.THREE msgbase/three -0 -$ -$n\"Beta\" -p2:463/1234 2:463/68\r\n"
    "EchoArea D.OTHER msgbase/d -$ 2:5020/52\r\n";

using Action = std::function<void(TfmAreaconfig&)>;

// Key presses carrying any text, Cyrillic too (keyClicks takes Latin-1 only).
void KeyText(QWidget* widget, const QString& text) {
  // The loop goes through UTF-16 units, one press for each and no release. sendEvent delivers at
  // once and straight to the widget, whether or not it has the focus.
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
  }
}

// The closing Tab matters as much as the text: it tries to leave the field, and that is when the
// dialog takes or refuses what was typed. A caller that wants the value kept by Enter has to send
// the keys itself.
void Type(QWidget* widget, const QString& text) {
  widget->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(widget, text);
  QTest::keyClick(widget, Qt::Key_Tab);
}

// QTest clicks the middle of a widget by default, and on a wide button with a short label that
// point can lie outside the area that reacts. Six pixels from the left edge, at half height, falls
// on the indicator.
void ClickBox(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

}  // namespace

// Each test drives the real program over a fresh workspace and judges it by the bytes of area.cfg,
// the lines reported and the state of the controls. The usual order is to prepare the files, call
// Open, then let RunDialog select areas, open the dialog from the menu, run the test's action
// inside it and close it with a key. The dialog writes the file as each control changes, so an
// action can read the file midway, and Escape has to undo what was written. The workspace has to
// exist before the program starts and outlast it.
class AreaConfigDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  std::unique_ptr<Startup::TProgram> m_program;

  // Window and Dialog dereference m_program, so they may be used only between a successful Open
  // and cleanup.
  fmEditAreasUnit::TfmEditAreas& Window() { return *m_program->EditAreas(); }
  TfmAreaconfig& Dialog() { return *m_program->AreaConfig(); }
  std::string AreaFile() const { return TestSupport::ReadBytes(m_ws->Dir() + "/area.cfg"); }
  // The area file as bytes Qt Test prints when they differ.
  QByteArray Bytes() const { return QByteArray::fromStdString(AreaFile()); }
  // An empty result means that no temporary file was left behind. The iterator throws when the tmp
  // folder does not exist.
  Strings TempFiles() const {
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(m_ws->Dir() + "/tmp")) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  // The bytes velkoran-cli config writes into the fixture for these areas and settings.
  std::string ToolBytes(const QStringList& tags, const Strings& settings) {
    // The tool runs inside this process on the same area.cfg the dialog will use. The file is set
    // to kFile before the run for a known start, and again after it so that the dialog starts from
    // the same bytes. The expected result is therefore right only for tests that start from kFile.
    m_ws->Write("area.cfg", kFile);
    // Areas come before settings, so a call reads like config A.ONE --link-type reply.
    Strings args{"config"};
    for (const QString& tag : tags) args.push_back(tag.toStdString());
    args.insert(args.end(), settings.begin(), settings.end());
    std::ostringstream out, err;
    const int status = Cli::Run(args, out, err);
    // QVERIFY2 returns without a value when it fails, which a function returning a string cannot
    // do, hence the lambda. A failure is recorded but leaves just the lambda, so the file is still
    // put back below.
    [&] { QVERIFY2(status == 0, err.str().c_str()); }();
    const std::string bytes = AreaFile();
    m_ws->Write("area.cfg", kFile);
    return bytes;
  }

  // A test that needs other area lines from the start writes them before this call.
  void Open() {
    m_program = WindowDriver::StartShown();
    QVERIFY(m_program != nullptr);
  }

  void Select(const QStringList& tags) {
    QAbstractItemView& echos = *Window().Controls().Echos;
    // A click with Ctrl toggles a row. Without clearing first, an area still selected from an
    // earlier call would be switched off, and so would a tag listed twice.
    echos.clearSelection();
    for (const QString& tag : tags) WindowDriver::Click(echos, tag, Qt::ControlModifier);
  }

  // Opens the dialog from the menu on the selected areas, acts in it, closes it with Key.
  void RunDialog(const QStringList& tags, const Action& act, Qt::Key key = Qt::Key_Return) {
    Select(tags);
    bool acted = false;
    // The timer is set before the menu action is triggered because trigger does not return until
    // the dialog closes. The timer fires while the dialog is running, and the locals it captures
    // by reference are still alive then.
    QTimer::singleShot(0, this, [&] {
      QTRY_VERIFY(Dialog().isVisible());
      // QApplication::focusWidget gives null while no window of the program is active, so the
      // dialog is activated by hand. Waiting for Button1 gives every action the same starting
      // focus.
      QApplication::setActiveWindow(&Dialog());
      QTRY_COMPARE(QApplication::focusWidget(), Dialog().Controls().Button1);
      act(Dialog());
      // The dialog's own focus widget is asked for here, since it is known even when the window is
      // not active. A check that fails inside act returns from act alone, so the closing key is
      // still sent and trigger can return.
      QWidget* focus = Dialog().focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &Dialog(), key);
      acted = true;
    });
    Window().Controls().Menu.AreaConfig->trigger();
    // The flag is set last in the timer's lambda, so a dialog that never appeared or never got its
    // focus is caught here as well.
    QVERIFY(acted);
    QVERIFY(!Dialog().isVisible());
  }

  QStringList Reports() const {
    QStringList lines;
    for (const std::string& line : m_ws->Reports().Lines()) lines << QString::fromStdString(line);
    return lines;
  }

 private slots:
  // Qt Test calls this before every test function and before every data row, so no row sees the
  // file or the reports of another. The two Address lines make both 2:5020/1234 and 2:463/1234
  // addresses of the system.
  void init() {
    m_ws = std::make_unique<UiFixture::TWorkspace>();
    m_ws->Write("vars.ctl",
                "AreaFile area.cfg\r\nEchoPath msgbase\r\n"
                "Address 2:5020/1234@fidonet\r\nAddress 2:463/1234@fidonet\r\n");
    m_ws->Write("area.cfg", kFile);
  }

  void cleanup() {
    // The program goes first because it works on files in the workspace.
    m_program.reset();
    m_ws.reset();
  }

  void everyControlWritesWhatTheToolWrites_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<Action>("act");
    QTest::addColumn<QStringList>("settings");
    // Although c is a reference, the [=] captures below copy the lambda it refers to. The stored
    // actions therefore stay valid when they run after this function has returned.
    const auto& c = [](TfmAreaconfig& d) -> const AreaConfigControls::TAreaConfigControls& {
      return d.Controls();
    };
    const QStringList one{"A.ONE"};
    const QStringList three{"A.ONE", "B.TWO", "C.THREE"};
    for (const QStringList& tags : {one, three}) {
      // The number of areas goes into the row name to keep the names distinct, as in reply 1 and
      // reply 3.
      const QByteArray n = QByteArray::number(tags.size());
      QTest::newRow("reply " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).mxFlatRadioButton[1]);
      }) << QStringList{"--link-type", "reply"};
      QTest::newRow("none then global " + n) << tags << Action([=](TfmAreaconfig& d) {
        // A.ONE already has the global link type, so a click on button 0 alone would change
        // nothing there. Going through none first makes both clicks real changes, and the tool is
        // given the same two settings in the same order.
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
      // This box starts ticked for one area and for all three, so a single click clears it in both
      // cases.
      QTest::newRow("not squish " + n)
          << tags << Action([=](TfmAreaconfig& d) { ClickBox(c(d).mxFlatCheckBox3); })
          << QStringList{"--no-squish"};
      QTest::newRow("save new " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).SaveNew.Box);
        // The click on the box has enabled the field, and the number is written when Tab leaves
        // it.
        QTest::keyClicks(c(d).SaveNew.Field, "500");
        QTest::keyClick(c(d).SaveNew.Field, Qt::Key_Tab);
      }) << QStringList{"--save-new", "500"};
      QTest::newRow("save new, back to its box " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).SaveNew.Box);
        QTest::keyClicks(c(d).SaveNew.Field, "75");
        // Going backwards from the field must land on its own box and still keep the 75. The
        // second Backtab then leaves the box too.
        QTest::keyClick(c(d).SaveNew.Field, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), c(d).SaveNew.Box);
        QTest::keyClick(c(d).SaveNew.Box, Qt::Key_Backtab);
      }) << QStringList{"--save-new", "75"};
      QTest::newRow("days, kept by Enter " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).Days.Box);
        // The leading space has to be dropped, as the tool is given plain 14. No Tab follows: the
        // Enter that closes the dialog must take the value.
        QTest::keyClicks(c(d).Days.Field, " 14");
      }) << QStringList{"--days", "14"};
      QTest::newRow("store last off " + n) << tags << Action([=](TfmAreaconfig& d) {
        ClickBox(c(d).StoreLast.Box);
        // For A.ONE the box starts ticked and one click clears it. For three areas it starts
        // partly ticked, and when the first click ticks it fully a second one is needed to reach
        // off.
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
        // No Tab here either, so the text is taken by the Enter that RunDialog sends.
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
    // This has to come before Open, because it rewrites area.cfg twice and the program should not
    // be running meanwhile.
    const std::string expected = ToolBytes(tags, args);
    Open();
    RunDialog(tags, act);
    QCOMPARE(Bytes(), QByteArray::fromStdString(expected));
    QVERIFY2(Reports().isEmpty(), qPrintable(Reports().join('\n')));
    // Both the tool and the dialog have written by now, so this covers the temporary files of
    // each.
    QVERIFY(TempFiles().empty());
  }

  // What the dialog shows for one, two and three areas that agree or not.
  void undeterminedStates() {
    Open();
    struct Shown {
      QString description;
      bool grey;
      int linkType;
      QString aka, group;
      Qt::CheckState visible, squish, storeLast;
      bool storeLastEnabled;
      QString storeLastText;
    };
    // Each check opens the dialog on one selection, compares what it shows and leaves with Escape,
    // so all of them start from the same file.
    const auto check = [&](const QStringList& tags, const Shown& want) {
      RunDialog(
          tags,
          [&](TfmAreaconfig& d) {
            const auto& c = d.Controls();
            QCOMPARE(c.Label1->text(), tags.size() == 1
                                           ? tags.front()
                                           : QStringLiteral("Selected %1 areas").arg(tags.size()));
            QCOMPARE(c.Edit1->text(), want.description);
            // Grey means the text colour the application uses for disabled widgets. The field
            // itself is not asked whether it is enabled.
            QCOMPARE(c.Edit1->palette().color(QPalette::Text) ==
                         QApplication::palette().color(QPalette::Disabled, QPalette::Text),
                     want.grey);
            // A button group gives -1 when no button is checked, which is how link types that
            // disagree are shown.
            QCOMPARE(c.LinkType->checkedId(), want.linkType);
            QCOMPARE(c.ComboBox1->currentText(), want.aka);
            QCOMPARE(c.ComboBox2->currentText(), want.group);
            QCOMPARE(c.mxFlatCheckBox1->checkState(), want.visible);
            QCOMPARE(c.mxFlatCheckBox3->checkState(), want.squish);
            QCOMPARE(c.StoreLast.Box->checkState(), want.storeLast);
            QCOMPARE(c.StoreLast.Field->isEnabled(), want.storeLastEnabled);
            QCOMPARE(c.StoreLast.Field->text(), want.storeLastText);
            QCOMPARE(c.Button1, QApplication::focusWidget());
          },
          Qt::Key_Escape);
    };
    const QString different = QStringLiteral("[ different, click to define for all areas ]");
    check({"A.ONE"}, {"Alpha", false, 0, "2:5020/1234", "B", Qt::Checked, Qt::Checked, Qt::Checked,
                      true, "100"});
    // Both areas limit the stored messages, but to 100 and 200, so the box is fully ticked, the
    // field enabled and its text empty. The link types are 0 and 2, hence -1.
    check({"A.ONE", "B.TWO"}, {different, true, -1, "2:5020/1234", "B", Qt::Checked, Qt::Checked,
                               Qt::Checked, true, ""});
    // Here B.TWO has a limit and C.THREE has none, so the box is partly ticked and the field
    // disabled. The description is plain black Beta because both lines hold it.
    check({"B.TWO", "C.THREE"}, {"Beta", false, -1, "", "", Qt::PartiallyChecked, Qt::Checked,
                                 Qt::PartiallyChecked, false, ""});
    check({"A.ONE", "B.TWO", "C.THREE"}, {different, true, -1, "", "", Qt::PartiallyChecked,
                                          Qt::Checked, Qt::PartiallyChecked, false, ""});
    // The AKA the lines share is offered even when it is not the system's.
    check({"C.THREE"}, {"Beta", false, 0, "2:463/1234", "NONE", Qt::Unchecked, Qt::Checked,
                        Qt::Unchecked, false, ""});
    QCOMPARE(Bytes(), QByteArray::fromStdString(kFile));
    QVERIFY(Window().Controls().ProgressBar1->isHidden());
  }

  // Tab through every control, in both directions, then OK: nothing is written.
  void tabbingThroughEveryFieldWritesNothing() {
    Open();
    // Comparing bytes would miss a rewrite with the same content; the time of the last write shows
    // that one too.
    const auto before = std::filesystem::last_write_time(m_ws->Dir() + "/area.cfg");
    for (const QStringList& tags :
         {QStringList{"A.ONE"}, QStringList{"A.ONE", "B.TWO", "C.THREE"}}) {
      RunDialog(tags, [](TfmAreaconfig& d) {
        QSet<QWidget*> visited;
        for (int i = 0; i < 40; ++i) {
          // The widget is noted before Tab is pressed, so the one that has the focus at the start
          // counts as visited.
          visited.insert(QApplication::focusWidget());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (int i = 0; i < 40; ++i) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        }
        const auto& c = d.Controls();
        // The casts give the list a single element type, without which the loop could not deduce
        // it.
        for (QWidget* field :
             {static_cast<QWidget*>(c.Edit1), static_cast<QWidget*>(c.ComboBox1),
              static_cast<QWidget*>(c.ComboBox2), static_cast<QWidget*>(c.mxFlatCheckBox1),
              static_cast<QWidget*>(c.mxFlatButton1)}) {
          QVERIFY(visited.contains(field));
        }
        // Left without typing, the description shows again what the lines hold.
        c.Edit1->setFocus(Qt::TabFocusReason);
        // Moving the focus away makes the description field drop its editing state although
        // nothing was typed.
        c.ComboBox1->setFocus(Qt::TabFocusReason);
        // The label shows the tag itself when one area is selected, so it tells which of the two
        // selections is being run.
        QCOMPARE(c.Edit1->text(),
                 c.Label1->text() == "A.ONE"
                     ? QStringLiteral("Alpha")
                     : QStringLiteral("[ different, click to define for all areas ]"));
      });
    }
    QCOMPARE(Bytes(), QByteArray::fromStdString(kFile));
    QCOMPARE(std::filesystem::last_write_time(m_ws->Dir() + "/area.cfg"), before);
    QVERIFY2(Reports().isEmpty(), qPrintable(Reports().join('\n')));
  }

  // Cancel puts back the selected lines as they were; a line another program
  // wrote meanwhile stays, and nothing is left in the temporary folder.
  void cancelRestoresOnlyTheDialogsLines() {
    Open();
    RunDialog(
        {"A.ONE", "B.TWO"},
        [&](TfmAreaconfig& d) {
          ClickBox(d.Controls().mxFlatRadioButton[3]);
          Type(d.Controls().ComboBox2, "Q");
          ClickBox(d.Controls().mxFlatCheckBox2);
          std::string now = AreaFile();
          // The link type is already in the file while the dialog is open, so Cancel has something
          // to undo.
          QVERIFY(now.find("-$l3") != std::string::npos);
          // This stands in for another program at work: it gives the unselected D.OTHER a group
          // and adds a new line at the end. 29 is the length of the text searched for, so the link
          // after it stays.
          now.replace(now.find("EchoArea D.OTHER msgbase/d -$"), 29,
                      "EchoArea D.OTHER msgbase/d -$gZ");
          m_ws->Write("area.cfg", now + "EchoArea E.NEW msgbase/e\r\n");
        },
        Qt::Key_Escape);
    std::string expected = kFile;
    expected.replace(expected.find("EchoArea D.OTHER msgbase/d -$"), 29,
                     "EchoArea D.OTHER msgbase/d -$gZ");
    QCOMPARE(Bytes(), QByteArray::fromStdString(expected + "EchoArea E.NEW msgbase/e\r\n"));
    QVERIFY(TempFiles().empty());
    QVERIFY2(Reports().isEmpty(), qPrintable(Reports().join('\n')));
  }

  // A refused text is not written: the field shows what the lines hold and keeps the focus.
  void refusedValuesKeepTheFocus() {
    Open();
    RunDialog(
        {"A.ONE", "B.TWO"},
        [&](TfmAreaconfig& d) {
          const auto& c = d.Controls();
          // In an area line the double quote closes the description, and a semicolon opens a
          // comment in the file, so neither can be stored inside the text.
          for (const QString& text : {QStringLiteral("say \"hi\""), QStringLiteral("a;b")}) {
            c.Edit1->setFocus(Qt::TabFocusReason);
            c.Edit1->selectAll();
            QTest::keyClicks(c.Edit1, text);
            QTest::keyClick(c.Edit1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), c.Edit1);
          }
          c.Edit1->selectAll();
          // A text that can be stored lets the focus move on to the group field. Escape takes it
          // back at the end.
          QTest::keyClicks(c.Edit1, "Fixed");
          // The group field takes letters in upper case; two letters are no group.
          c.ComboBox2->setFocus(Qt::TabFocusReason);
          c.ComboBox2->lineEdit()->clear();
          QTest::keyClicks(c.ComboBox2, "ab");
          QCOMPARE(c.ComboBox2->currentText(), QStringLiteral("AB"));
          QTest::keyClick(c.ComboBox2, Qt::Key_Tab);
          // Both selected lines hold group B, so that is what returns in place of the refused AB.
          QCOMPARE(c.ComboBox2->currentText(), QStringLiteral("B"));
          QCOMPARE(QApplication::focusWidget(), c.ComboBox2);
          c.ComboBox2->lineEdit()->clear();
          // Typed in lower case, this becomes the B the lines already hold, so it is accepted and
          // the focus can leave.
          Type(c.ComboBox2, "b");
          ClickBox(c.SaveNew.Box);
          QCOMPARE(QApplication::focusWidget(), c.SaveNew.Field);
          QTest::keyClicks(c.SaveNew.Field, "12x");
          QTest::keyClick(c.SaveNew.Field, Qt::Key_Tab);
          QCOMPARE(QApplication::focusWidget(), c.SaveNew.Field);
          // Neither line has a value for this setting, so what the file holds is shown as an empty
          // field.
          QCOMPARE(c.SaveNew.Field->text(), QString());
          // Untouched since, the field lets the focus go.
          ClickBox(c.Days.Box);
          QTest::keyClick(c.Days.Field, Qt::Key_Tab);
          QVERIFY(QApplication::focusWidget() != c.Days.Field);
        },
        Qt::Key_Escape);
    QCOMPARE(Bytes(), QByteArray::fromStdString(kFile));
    const QString invalid = QStringLiteral("Entered value is not valid, please re-enter.");
    // The reports come in the order of the attempts: two descriptions, the group AB, which has a
    // message of its own, and the number 12x. Fixed and b add none.
    QCOMPARE(Reports(), (QStringList{invalid, invalid, "Select value from list", invalid}));
  }

  // OK keeps the changes, and the area list follows a changed transit flag.
  void okKeepsTheChangesAndTheTransitMarks() {
    Open();
    RunDialog({"A.ONE"}, [](TfmAreaconfig& d) { ClickBox(d.Controls().mxFlatCheckBox1); });
    QAbstractItemView& echos = *Window().Controls().Echos;
    // The cast is to a reference, so a view with another delegate throws here instead of giving a
    // null pointer.
    const auto& delegate =
        dynamic_cast<const AreaListDelegate::TAreaListDelegate&>(*echos.itemDelegate());
    QVERIFY(delegate.IsTransit(WindowDriver::Find(echos, "A.ONE")));
    // The -0 goes in after the first -$ and ahead of -$m100; the order of the options on the line
    // is part of what is checked.
    QVERIFY(AreaFile().find("EchoArea A.ONE msgbase/one -$ -0 -$m100") != std::string::npos);
    QVERIFY(Window().Controls().ProgressBar1->isHidden());
  }

  // Minimising the dialog takes the program down with it; the window coming
  // back brings the dialog back in front.
  void minimisingTheDialogMinimisesTheProgram() {
    Open();
    RunDialog(
        {"A.ONE"},
        [&](TfmAreaconfig& d) {
          d.showMinimized();
          // Window states change through the event loop, so they are waited for, not read at once.
          QTRY_VERIFY(Window().isMinimized());
          Window().showNormal();
          QTRY_VERIFY(!d.isMinimized());
          QVERIFY(d.isVisible());
          // The action closes the dialog itself, and the Escape that RunDialog sends afterwards
          // meets one that is already closed.
          d.reject();
        },
        Qt::Key_Escape);
    QVERIFY(!Window().isMinimized());
  }

  // Box-drawing bytes have no form on screen: untouched they stay; a typed
  // character the file's code page lacks is refused rather than stored as a gap.
  void descriptionBytesSurviveAndUnholdableTextIsRefused() {
    const std::string file =
        "EchoArea BOX msgbase/box -$n\"\xC4\xC4 \x8F\xE0\" -p2:5020/1234 2:5020/52\r\n";
    m_ws->Write("area.cfg", file);
    Open();
    RunDialog({"BOX"}, [](TfmAreaconfig& d) {
      const auto& c = d.Controls();
      // Each of the two box-drawing bytes is shown as one 0x7F character, while the bytes after
      // the space become readable letters.
      QCOMPARE(c.Edit1->text(), QString(QChar(0x7F)) + QChar(0x7F) + QStringLiteral(" Пр"));
      c.Edit1->setFocus(Qt::TabFocusReason);
      // Leaving the field untouched must not write the 0x7F characters back over the original
      // bytes.
      QTest::keyClick(c.Edit1, Qt::Key_Tab);
      c.Edit1->setFocus(Qt::TabFocusReason);
      c.Edit1->selectAll();
      // The 5 and the space could be stored, but the euro sign makes the whole text refused.
      // KeyText is needed because that sign is not in Latin-1.
      KeyText(c.Edit1, QStringLiteral("5 €"));
      QTest::keyClick(c.Edit1, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), c.Edit1);
    });
    QCOMPARE(Bytes(), QByteArray::fromStdString(file));
    // One report, although Enter then closes the dialog from this same field: after a refusal the
    // field counts as unedited, so OK does not try the text again.
    QCOMPARE(Reports(), QStringList{"Entered value is not valid, please re-enter."});
  }

  // A new AKA leaves every link of the area at its full address.
  void anAkaChangeKeepsEveryLink() {
    Open();
    // The area is selected before the dialog opens so that the window's list already shows its
    // links to compare with.
    Select({"A.ONE"});
    QListWidget& links = *Window().Controls().links;
    QStringList before;
    for (int row = 0; row < links.count(); ++row) before << links.item(row)->text();
    // The three are 2:5020/52, 1042 and .2. The last two are written short and take the rest of
    // their address from elsewhere on the line, which is why a new AKA could disturb them.
    QCOMPARE(before.size(), 3);
    RunDialog({"A.ONE"}, [](TfmAreaconfig& d) {
      d.Controls().ComboBox1->lineEdit()->clear();
      Type(d.Controls().ComboBox1, "2:463/1234");
    });
    QVERIFY(AreaFile().find("-p2:463/1234") != std::string::npos);
    QStringList after;
    for (int row = 0; row < links.count(); ++row) after << links.item(row)->text();
    QCOMPARE(after, before);
  }

  // A write that fails is reported, and the control shows what the file holds again.
  void aFailedWriteShowsTheFilesValueAgain() {
    Open();
    RunDialog(
        {"A.ONE", "B.TWO"},
        [&](TfmAreaconfig& d) {
          const auto& c = d.Controls();
          // With 0 bytes allowed, every write fails from its first byte until the faults are
          // reset.
          SafeWrite::TestFaults().failWriteAfterBytes = 0;
          ClickBox(c.mxFlatRadioButton[4]);
          // The two areas have link types 0 and 2, so after the failure no button may be checked,
          // not even the one just clicked.
          QCOMPARE(c.LinkType->checkedId(), -1);
          ClickBox(c.mxFlatCheckBox2);
          QCOMPARE(c.mxFlatCheckBox2->checkState(), Qt::Unchecked);
          c.ComboBox2->lineEdit()->clear();
          Type(c.ComboBox2, "q");
          QCOMPARE(c.ComboBox2->currentText(), QStringLiteral("B"));
          ClickBox(c.StoreLast.Box);
          // The click cleared the box, and since the removal could not be written it is ticked
          // again with its field enabled.
          QCOMPARE(c.StoreLast.Box->checkState(), Qt::Checked);
          QVERIFY(c.StoreLast.Field->isEnabled());
          SafeWrite::TestFaults() = {};
        },
        Qt::Key_Escape);
    // The faults are shared by the whole process. A check that fails inside the action returns
    // before the reset there, and this second one keeps later tests from failing with it.
    SafeWrite::TestFaults() = {};
    QCOMPARE(Bytes(), QByteArray::fromStdString(kFile));
    // One report for each failed write: link type, control info, group and store last.
    QCOMPARE(Reports().size(), 4);
    QVERIFY(TempFiles().empty());
  }

  // A selected line the dialog never changed (it held the group already) and
  // that another program then changed: Cancel leaves it and says nothing.
  void cancelKeepsAnotherProgramsChangeOfALineTheDialogNeverChanged() {
    Open();
    RunDialog(
        {"A.ONE", "D.OTHER"},
        [&](TfmAreaconfig& d) {
          const auto& c = d.Controls();
          c.ComboBox2->lineEdit()->clear();
          // A.ONE is in group B already, so this writes to D.OTHER alone.
          Type(c.ComboBox2, "B");
          std::string now = AreaFile();
          QVERIFY(now.find("EchoArea D.OTHER msgbase/d -$ -$gB") != std::string::npos);
          // The text -$m100 stands on A.ONE only, so this changes the selected line that the
          // dialog has left as it was.
          now.replace(now.find("-$m100"), 6, "-$m150");
          m_ws->Write("area.cfg", now);
        },
        Qt::Key_Escape);
    std::string expected = kFile;
    expected.replace(expected.find("-$m100"), 6, "-$m150");
    // D.OTHER has lost the group again, while A.ONE keeps the 150.
    QCOMPARE(Bytes(), QByteArray::fromStdString(expected));
    QVERIFY2(Reports().isEmpty(), qPrintable(Reports().join('\n')));
  }

  // "Save new" ticked and left empty with Tab, then OK: the box goes back to
  // what the file holds, and the file is as it was.
  void aTickedPurgeBoxLeftEmptyGoesBackToTheFile() {
    Open();
    RunDialog({"D.OTHER"}, [&](TfmAreaconfig& d) {
      const auto& c = d.Controls();
      ClickBox(c.SaveNew.Box);
      QCOMPARE(c.SaveNew.Box->checkState(), Qt::Checked);
      QTRY_COMPARE(QApplication::focusWidget(), c.SaveNew.Field);
      QTest::keyClick(c.SaveNew.Field, Qt::Key_Tab);
      QCOMPARE(c.SaveNew.Box->checkState(), Qt::Unchecked);
      QVERIFY(!c.SaveNew.Field->isEnabled());
      // This second box is left ticked and empty for Enter to deal with, where the first was left
      // with Tab.
      ClickBox(c.Days.Box);
    });
    QCOMPARE(Bytes(), QByteArray::fromStdString(kFile));
    QVERIFY2(Reports().isEmpty(), qPrintable(Reports().join('\n')));
    // The dialog object belongs to the program and outlives its closing, so its controls can still
    // be read.
    QCOMPARE(Dialog().Controls().Days.Box->checkState(), Qt::Unchecked);
  }

  // A tag on two lines is one area: the dialog says so once, changes the
  // first line, and Cancel puts it back without a false report.
  void aTagOnTwoLinesIsOneAreaAndCancelReportsNothing() {
    // The second tag differs from the first in case alone, and both rows are listed as D.OTHER.
    m_ws->Write("area.cfg", kFile + "EchoArea d.other msgbase/d2 -$\r\n");
    Open();
    QAbstractItemView& echos = *Window().Controls().Echos;
    echos.clearSelection();
    for (int i = 0; i < WindowDriver::Count(echos); ++i) {
      const QModelIndex row = echos.model()->index(i, 0);
      if (row.data().toString() == "D.OTHER") {
        // Rows are selected by index because a lookup by tag could not tell the two apart.
        echos.selectionModel()->select(row,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
    }
    QCOMPARE(WindowDriver::Selected(echos).size(), 2);
    bool acted = false;
    // These are the steps of RunDialog written out, since RunDialog calls Select first and would
    // clear the selection made above.
    QTimer::singleShot(0, this, [&] {
      QTRY_VERIFY(Dialog().isVisible());
      QApplication::setActiveWindow(&Dialog());
      QTRY_COMPARE(QApplication::focusWidget(), Dialog().Controls().Button1);
      Type(Dialog().Controls().Edit1, "New");
      // The description is added to the first of the two lines, between -$ and the link.
      QVERIFY2(AreaFile().find("EchoArea D.OTHER msgbase/d -$ -$n\"New\" 2:5020/52") !=
                   std::string::npos,
               AreaFile().c_str());
      QWidget* focus = Dialog().focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &Dialog(), Qt::Key_Escape);
      acted = true;
    });
    Window().Controls().Menu.AreaConfig->trigger();
    QVERIFY(acted);
    QCOMPARE(Bytes(), QByteArray::fromStdString(kFile + "EchoArea d.other msgbase/d2 -$\r\n"));
    QCOMPARE(Reports(),
             QStringList({"Area D.OTHER is defined on 2 lines; only the first is changed"}));
  }
};

// QTEST_MAIN supplies a main that creates the application and runs the private slots. The moc file
// is included below because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same unit, after the class.
QTEST_MAIN(AreaConfigDialogTest)
#include "AreaConfigDialogTest.moc"
