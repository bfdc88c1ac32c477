// Adding a message base as an area and removing areas from the area window,
// driven with the mouse and keys through the three dialogs; the area file
// (and the message-base folder) end as velkoran-cli leaves them.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "core/SelfVar.h"
#include "ui/dialogs/fmAddSQDUnit.h"
#include "ui/dialogs/fmEnterTagUnit.h"
#include "ui/dialogs/fmRemoveAreaUnit.h"

using fmAddSQDUnit::TfmAddSQDfile;
using fmEnterTagUnit::TfmEnterTag;
using fmRemoveAreaUnit::TfmDelEcho;
using WindowDriver::Click;
using WindowDriver::Press;
using WindowDriver::SelectOnly;
using WindowDriver::Texts;
using Strings = std::vector<std::string>;

namespace {

template <typename Dialog>
void OnDialog(std::function<void(Dialog&)> act) {
  UiFixture::OnNextModal([act = std::move(act)](QWidget& modal) {
    auto* dialog = qobject_cast<Dialog*>(&modal);
    QVERIFY2(dialog != nullptr, qPrintable(modal.objectName()));
    act(*dialog);
  });
}

// Picks Base in the file dialog with the mouse and answers the tag dialog with Act.
void PickBaseThen(const QString& base, std::function<void(TfmEnterTag&)> act) {
  OnDialog<TfmAddSQDfile>([base, act = std::move(act)](TfmAddSQDfile& d) {
    Click(*d.ListBox1, base);
    OnDialog<TfmEnterTag>(act);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
  });
}

// Types Tag into the field (after emptying it) and clicks OK.
void EnterTag(TfmEnterTag& d, const QString& tag) {
  d.Edit1->selectAll();
  QTest::keyClick(d.Edit1, Qt::Key_Delete);
  QTest::keyClicks(d.Edit1, tag);
  QTest::mouseClick(d.Button2, Qt::LeftButton);
}

const std::string kNewLine = "EchoArea NEW.AREA msgbase/NEWAREA -$ -p2:5020/1234\r\n";

}  // namespace

class AreaCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  WindowDriver::TProgramUnderTest m_program;

  const EditAreasControls::TEditAreasControls& C() { return m_program.C(); }

  void Start() {
    QVERIFY(m_program.Open());
    m_ws->TwinForCli();
  }

  void ExpectSameAsCli(const std::vector<std::string>& args) {
    const auto result = m_ws->RunCliInTwin(args);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, std::string());
    QCOMPARE(m_ws->AreaFile(), result.area);
    QCOMPARE(m_ws->Bases(), result.bases);
  }

 private slots:
  void init() {
    m_ws = UiFixture::StandardWorkspace();
    for (const char* name : {"NEWAREA.SQD", "beta.sqd", "rufido.sqd"}) {
      m_ws->Write(std::string("msgbase/") + name, "");
    }
  }

  void cleanup() {
    m_program.Close();
    m_ws.reset();
  }

  // The entry makes each dialog once; every command shows that one.
  void eachDialogExistsOnce() {
    Start();
    QStringList names;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<const QDialog*>(w) != nullptr) names << w->objectName();
    }
    for (const char* name : {"fmAddSQDfile", "fmEnterTag", "fmDelEcho", "fmAddLinks"}) {
      QCOMPARE(names.count(QString::fromLatin1(name)), 1);
    }
  }

  // Keys alone: the first base starts chosen, arrows move the choice (OK
  // follows it), Tab and Enter press OK;
  // in the tag field blanks, ";" and '"' are not taken, letters go upper
  // case, and Enter does nothing.
  void addBaseWithTheKeyboard() {
    Start();
    QStringList offered;
    QStringList firstChosen;
    bool enterClosedTagDialog = true;
    OnDialog<TfmAddSQDfile>([&](TfmAddSQDfile& d) {
      offered = Texts(*d.ListBox1);
      firstChosen = WindowDriver::Selected(*d.ListBox1);
      QVERIFY(d.Button1->isEnabled());
      Press(Qt::Key_Space, Qt::ControlModifier);  // nothing chosen: no OK
      QVERIFY(!d.Button1->isEnabled());
      Press(Qt::Key_Down);
      QVERIFY(d.Button1->isEnabled());
      Press(Qt::Key_Tab);
      QVERIFY(d.Button1->hasFocus());
      OnDialog<TfmEnterTag>([&](TfmEnterTag& t) {
        QVERIFY(t.Edit1->hasFocus());
        QVERIFY(!t.Button2->isEnabled());
        QTest::keyClicks(t.Edit1, "new.a re;a\"");
        QCOMPARE(t.Edit1->text(), QStringLiteral("NEW.AREA"));
        QVERIFY(t.Button2->isEnabled());
        Press(Qt::Key_Return);
        enterClosedTagDialog = !t.isVisible();
        Press(Qt::Key_Tab);
        QVERIFY(t.Button2->hasFocus());
        Press(Qt::Key_Return);
      });
      Press(Qt::Key_Return);
    });
    QTest::mouseClick(C().ToolButton1, Qt::LeftButton);

    QCOMPARE(offered, QStringList({"beta", "NEWAREA"}));
    QCOMPARE(firstChosen, QStringList({"beta"}));
    QVERIFY(!enterClosedTagDialog);
    QCOMPARE(m_ws->AreaFile(), UiFixture::kAreaFile + kNewLine);
    ExpectSameAsCli({"add-base", "NEWAREA", "--tag", "NEW.AREA"});
    QCOMPARE(Texts(*C().Echos), QStringList({"ABC.TRANSIT", "MID.AREA", "NEW.AREA", "RU.FIDO",
                                             "RU.SYSOP", "ZZZ.LAST", QStringLiteral("АБ.CYR")}));
    QCOMPARE(C().Label1->text(), QStringLiteral("AreaList: 7 item(s)"));
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // The last line gets its line end first; the new line ends with one.
  void addingAfterALastLineWithoutLineEnd() {
    m_ws->Write("area.cfg", "EchoArea A msgbase/a -$\r\nEchoArea B msgbase/b -$");
    Start();
    PickBaseThen("beta", [](TfmEnterTag& t) { EnterTag(t, " z.echo "); });
    C().Menu.AddSQDfiletobase1->trigger();
    QCOMPARE(m_ws->AreaFile(), std::string("EchoArea A msgbase/a -$\r\nEchoArea B msgbase/b -$\r\n"
                                           "EchoArea Z.ECHO msgbase/beta -$ -p2:5020/1234\r\n"));
    ExpectSameAsCli({"add-base", "beta", "--tag", "Z.ECHO"});
  }

  // The line goes to the file as it is when OK is pressed, not as it was
  // when the command began.
  void aChangeMadeWhileTheDialogsAreOpenIsKept() {
    Start();
    PickBaseThen("beta", [this](TfmEnterTag& t) {
      m_ws->Write("area.cfg", "EchoArea OTHER msgbase/other -$\n");
      EnterTag(t, "b");
    });
    QTest::mouseClick(C().ToolButton1, Qt::LeftButton);
    QCOMPARE(m_ws->AreaFile(), std::string("EchoArea OTHER msgbase/other -$\n"
                                           "EchoArea B msgbase/beta -$ -p2:5020/1234\n"));
  }

  // A tag an area has is refused; the dialog comes again with the text
  // kept and OK off until it is edited; the text stays for the next command.
  void aRefusedTagAsksAgainAndTheTextIsKept() {
    Start();
    QString secondText;
    bool secondOk = true;
    PickBaseThen("NEWAREA", [&](TfmEnterTag& t) {
      EnterTag(t, "ru.fido");
      OnDialog<TfmEnterTag>([&](TfmEnterTag& again) {
        secondText = again.Edit1->text();
        secondOk = again.Button2->isEnabled();
        QTest::keyClick(again.Edit1, Qt::Key_End);
        QTest::keyClicks(again.Edit1, "2");
        QTest::mouseClick(again.Button2, Qt::LeftButton);
      });
    });
    QTest::mouseClick(C().ToolButton1, Qt::LeftButton);
    QCOMPARE(secondText, QStringLiteral("RU.FIDO"));
    QVERIFY(!secondOk);
    QCOMPARE(m_ws->Reports().Lines(),
             Strings{"Area RU.FIDO already exists in area.cfg [Unit AreaAppend, proc AppendArea]"});
    QCOMPARE(m_ws->AreaFile(),
             UiFixture::kAreaFile + std::string("EchoArea RU.FIDO2 msgbase/NEWAREA -$ "
                                                "-p2:5020/1234\r\n"));

    QString third;
    PickBaseThen("beta", [&](TfmEnterTag& t) {
      third = t.Edit1->text();
      QTest::keyClick(&t, Qt::Key_Escape);
    });
    QTest::mouseClick(C().ToolButton1, Qt::LeftButton);
    QCOMPARE(third, QStringLiteral("RU.FIDO2"));
    QCOMPARE(WindowDriver::Count(*C().Echos), 7);
  }

  // Pasted text: refused whole when it holds a character a tag cannot have,
  // trimmed and upper-cased otherwise.
  void pastedTags() {
    Start();
    QStringList seen;
    PickBaseThen("NEWAREA", [&](TfmEnterTag& t) {
      for (const QString& pasted : {QStringLiteral("a;b"), QStringLiteral("a\"b"),
                                    QStringLiteral("two words"), QStringLiteral("  pas.ted  ")}) {
        t.Edit1->clear();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(t.Edit1, Qt::Key_V, Qt::ControlModifier);
        seen << t.Edit1->text();
      }
      QTest::mouseClick(t.Button2, Qt::LeftButton);
    });
    QTest::mouseClick(C().ToolButton1, Qt::LeftButton);
    QCOMPARE(seen, QStringList({"", "", "", "PAS.TED"}));
    ExpectSameAsCli({"add-base", "NEWAREA", "--tag", "PAS.TED"});
  }

  // A base is used by a line that leads to its files, whatever the spelling.
  void noBaseLeftOffersNothing() {
    m_ws->Write("area.cfg", "EchoArea A " + m_ws->Dir() +
                                "/msgbase/NEWAREA\r\nEchoArea B ./msgbase/beta\r\n"
                                "EchoArea C msgbase/../msgbase/rufido\r\n");
    Start();
    int offered = -1;
    bool ok = true;
    OnDialog<TfmAddSQDfile>([&](TfmAddSQDfile& d) {
      offered = d.ListBox1->count();
      QTest::keyClick(d.ListBox1, Qt::Key_Down);
      ok = d.Button1->isEnabled();
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseClick(C().ToolButton1, Qt::LeftButton);
    QCOMPARE(offered, 0);
    QVERIFY(!ok);
    QCOMPARE(WindowDriver::Count(*C().Echos), 3);
  }

  // A base whose name an area line cannot hold is not offered; one box tells
  // why, before the choice.
  void aBaseNameAnAreaLineCannotHoldIsNotOffered() {
    m_ws->Write("msgbase/MY BASE.SQD", "");
    m_ws->Write("msgbase/A;B.sqd", "");
    Start();
    QStringList offered;
    std::vector<Basic::Report> toldBefore;
    OnDialog<TfmAddSQDfile>([&](TfmAddSQDfile& d) {
      offered = Texts(*d.ListBox1);
      toldBefore = m_ws->Reports().Reports();
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseClick(C().ToolButton1, Qt::LeftButton);
    QCOMPARE(offered, QStringList({"beta", "NEWAREA"}));
    QCOMPARE(toldBefore.size(), std::size_t{1});
    const std::string tail = ", which an area line cannot hold";
    QCOMPARE(toldBefore.front().text,
             "Message base \"A;B\" is not offered: its name holds \";\"" + tail + "\r\n" +
                 "Message base \"MY BASE\" is not offered: its name holds a blank" + tail);
    QCOMPARE(m_ws->AreaFile(), std::string(UiFixture::kAreaFile));
  }

  // The dialog itself offers no name an area line cannot hold, whoever fills it.
  void theDialogOffersNoUnfitName() {
    const ColorSet::TColorSet colors;
    TfmAddSQDfile dialog(colors);
    QStringList offered;
    OnDialog<TfmAddSQDfile>([&](TfmAddSQDfile& d) {
      offered = Texts(*d.ListBox1);
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    const auto chosen =
        dialog.Choose({"MY BASE", "zeta", "A;B", "Q\"Q", "C\x01", "ALPHA"}, nullptr);
    QVERIFY(!chosen);
    QCOMPARE(offered, QStringList({"ALPHA", "zeta"}));
  }

  // The focus starts on Cancel (Enter there cancels); the check box is
  // cleared on every showing. With it, the bases go, but not one that a
  // remaining area still uses, nor any other file of the folder.
  void removeAreasWithTheirFiles() {
    m_ws->Write("area.cfg",
                "; areas\r\n"
                "EchoArea ru.fido      msgbase/rufido  -$ 2:5020/52\r\n"
                "EchoArea ABC.TRANSIT  msgbase/abc     -0 -$ 2:5020/52\r\n"
                "EchoArea zzz.last     msgbase/zzz     -$ 2:463/68\r\n"
                "EchoArea SHARES.ZZZ   ./msgbase/zzz   -$\r\n"
                "EchoArea mid.area     msgbase/mid     -$ 2:5020/99\r\n");
    for (const char* name : {"rufido.sqi", "rufido.sql", "rufido.txt", "abc.sqd", "zzz.sqd",
                             "zzz.sqi", "mid.sqd", "notes.txt"}) {
      m_ws->Write(std::string("msgbase/") + name, "x");
    }
    Start();
    SelectOnly(*C().Echos, {"ABC.TRANSIT", "RU.FIDO", "ZZZ.LAST"});

    bool cancelFocused = false;
    OnDialog<TfmDelEcho>([&](TfmDelEcho& d) {
      cancelFocused = d.Button2->hasFocus();
      Press(Qt::Key_Tab);
      Press(Qt::Key_Space);
      QVERIFY(d.CheckBox1->isChecked());
      Press(Qt::Key_Backtab);
      QVERIFY(d.Button2->hasFocus());
      Press(Qt::Key_Return);
    });
    QTest::mouseClick(C().ToolButton4, Qt::LeftButton);
    QVERIFY(cancelFocused);
    QCOMPARE(WindowDriver::Count(*C().Echos), 5);

    bool clearedAgain = false;
    OnDialog<TfmDelEcho>([&](TfmDelEcho& d) {
      clearedAgain = !d.CheckBox1->isChecked() && d.CheckBox1->isEnabled();
      Press(Qt::Key_Tab);
      Press(Qt::Key_Space);
      Press(Qt::Key_Return);  // the default button, OK
    });
    C().Menu.Removearea1->trigger();
    QVERIFY(clearedAgain);

    QCOMPARE(m_ws->AreaFile(),
             std::string("; areas\r\n"
                         "EchoArea SHARES.ZZZ   ./msgbase/zzz   -$\r\n"
                         "EchoArea mid.area     msgbase/mid     -$ 2:5020/99\r\n"));
    QCOMPARE(m_ws->Bases(), Strings({"NEWAREA.SQD", "beta.sqd", "mid.sqd", "notes.txt",
                                     "rufido.txt", "zzz.sqd", "zzz.sqi"}));
    ExpectSameAsCli(
        {"remove-area", "ABC.TRANSIT", "RU.FIDO", "ZZZ.LAST", "--delete-files", "--yes"});
    QCOMPARE(Texts(*C().Echos), QStringList({"MID.AREA", "SHARES.ZZZ"}));
    QCOMPARE(C().Label1->text(), QStringLiteral("AreaList: 2 item(s)"));
    QCOMPARE(C().links->count(), 0);
    QCOMPARE(C().Label2->text(), QStringLiteral("Links: 0 item(s)"));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: 0 areas"));
    QCOMPARE(SelfVar::TransitAreaList, Strings());
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  void withoutAMessageBaseFolderNoFileIsDeleted() {
    m_ws->Write("vars.ctl", "AreaFile area.cfg\r\nAddress 2:5020/1234\r\n");
    Start();
    const Strings bases = m_ws->Bases();
    Click(*C().Echos, "RU.FIDO");
    bool offered = true;
    OnDialog<TfmDelEcho>([&](TfmDelEcho& d) {
      offered = d.CheckBox1->isEnabled() || d.CheckBox1->isChecked();
      QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(C().ToolButton4, Qt::LeftButton);
    QVERIFY(!offered);
    QCOMPARE(m_ws->Bases(), bases);
    ExpectSameAsCli({"remove-area", "RU.FIDO"});
  }
};

QTEST_MAIN(AreaCommandsTest)
#include "AreaCommandsTest.moc"
