// The area editing window driven as a user drives it: clicks, switches,
// resizing and closing, on a small area file in a scratch workspace.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "UiFixture.h"
#include "WindowDriver.h"
#include "app/Startup.h"
#include "core/SelfVar.h"
#include "ui/areawindow/AreaCommands.h"
#include "ui/areawindow/AreaListDelegate.h"
#include "ui/areawindow/AreaListModel.h"
#include "ui/areawindow/AreaListView.h"
#include "ui/areawindow/EditAreasLayout.h"
#include "ui/areawindow/fmEditAreasUnit.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/FixedHeightDelegate.h"

using fmEditAreasUnit::TfmEditAreas;
using WindowDriver::Click;
using WindowDriver::Selected;
using WindowDriver::Texts;

// Starts the whole program on a scratch workspace and works its main window with mouse, keys and
// menu actions. A test may first write settings or the area file, since Open() is what reads them;
// after it, the checks look at the controls, the selected tags and links, and the messages the
// workspace has recorded. Selecting areas fills the link list and switches the commands on or off,
// so most tests begin with a click on an area. Options and colours are checked in the settings
// only after the window has closed.
class EditAreasWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<UiFixture::TWorkspace> m_ws;
  std::unique_ptr<Startup::TProgram> m_program;

  // Both accessors go through m_program, so they may be used only between Open() and the reset of
  // the program.
  TfmEditAreas& Window() { return *m_program->EditAreas(); }
  const EditAreasControls::TEditAreasControls& C() { return Window().Controls(); }
  QStringList ReportLines() {
    QStringList lines;
    // Joins each recorded message as caption, colon and text, for example "Velkoran: Invalid data
    // type for 'UseFilter'", so that one comparison checks number, order and wording.
    for (const auto& r : m_ws->Reports().Reports()) {
      lines << QString::fromStdString(r.caption + ": " + r.text);
    }
    return lines;
  }

  // The program as the entry starts it, with the main window on screen.
  void Open() {
    m_program = WindowDriver::StartShown();
    QVERIFY(m_program != nullptr);
  }

  // These commands need at least one selected area. Button and menu item are checked side by side,
  // as both must follow the selection.
  void ExpectAreaCommandsEnabled(bool on) {
    QCOMPARE(C().ToolButton3->isEnabled(), on);
    QCOMPARE(C().ToolButton4->isEnabled(), on);
    QCOMPARE(C().ToolButton8->isEnabled(), on);
    QCOMPARE(C().Menu.AreaConfig->isEnabled(), on);
    QCOMPARE(C().Menu.Removearea1->isEnabled(), on);
    QCOMPARE(C().Menu.Addlinkstoareas1->isEnabled(), on);
  }

  // These commands need a selected link; a selected area alone leaves them off.
  void ExpectLinkCommandsEnabled(bool on) {
    QCOMPARE(C().ToolButton9->isEnabled(), on);
    QCOMPARE(C().ToolButton11->isEnabled(), on);
    QCOMPARE(C().Popup.RemoveLink->isEnabled(), on);
    QCOMPARE(C().Menu.Removelinksfromareas1->isEnabled(), on);
  }

 private slots:
  void init() { m_ws = UiFixture::StandardWorkspace(); }

  void cleanup() {
    // The program is destroyed before the workspace, so that it does not outlive the folder and
    // settings it was started on.
    m_program.reset();
    m_ws.reset();
  }

  void startsWithEveryAreaSortedAndNothingSelected() {
    Open();
    // The title names the node and the area file.
    QCOMPARE(Window().windowTitle(), QStringLiteral("Velkoran - Area Editing - 2:5020/1234 - ") +
                                         QString::fromStdString(m_ws->Dir() + "/area.cfg"));
    // The Cyrillic tag sorts last: its first byte in the file is 0xC0, above the Latin capitals.
    QCOMPARE(Texts(*C().Echos), QStringList({"ABC.TRANSIT", "MID.AREA", "RU.FIDO", "RU.SYSOP",
                                             "ZZZ.LAST", QStringLiteral("АБ.CYR")}));
    QCOMPARE(C().Label1->text(), QStringLiteral("AreaList: 6 item(s)"));
    QCOMPARE(C().Label2->text(), QStringLiteral("Links: 0 item(s)"));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: 0 areas"));
    QCOMPARE(C().links->count(), 0);
    ExpectAreaCommandsEnabled(false);
    ExpectLinkCommandsEnabled(false);
    QVERIFY(C().ToolButton1->isEnabled());
    QVERIFY(C().Menu.AddSQDfiletobase1->isEnabled());
    QVERIFY(C().ToolButton6->isEnabled());
    QVERIFY(!C().ToolButton6->isChecked());
    QVERIFY(C().ToolButton12->isEnabled());
    QVERIFY(!C().Menu.Fonts1->isEnabled());
    QVERIFY(C().Menu.Colors1->isEnabled());
    QVERIFY(C().ProgressBar1->isHidden());
    // A clean start records no message; if there is one, its text is printed with the failure.
    QVERIFY2(m_ws->Reports().Reports().empty(), qPrintable(ReportLines().join("\n")));
  }

  // Another program's change shows without a click, the selection kept by
  // tag: an area added and taken away again by a file renamed over the area
  // file (the watch goes on after each rename), then a write in place; F5
  // reads the file by hand.
  void theListsFollowTheFile() {
    Open();
    Click(*C().Echos, "RU.FIDO");
    const std::string path = m_ws->Dir() + "/area.cfg";
    const std::string before = TestSupport::ReadBytes(path);
    // The new bytes go to a second file in the same folder, and the rename then puts it in place
    // in one step, so a reader sees either the old file or the new one. The path then names a
    // different file, which a watch has to pick up again.
    const auto renameOver = [&](const std::string& bytes) {
      m_ws->Write("area.new", bytes);
      std::filesystem::rename(m_ws->Dir() + "/area.new", path);
    };
    // NEW.AREA sorts between MID.AREA and RU.FIDO, so the selected area moves from row 2 to row 3.
    // A selection kept by row number would now be on the wrong area.
    renameOver(before + "EchoArea NEW.AREA msgbase/new -$ 2:5020/52\r\n");
    // The change arrives through the event loop some time after the rename, so this has to wait
    // and retry.
    QTRY_VERIFY(Texts(*C().Echos).contains("NEW.AREA"));
    QCOMPARE(Window().SelectedTags(), std::vector<std::string>{"RU.FIDO"});
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52", "  2:5020/1042", "R 2:5020/1042.2"}));
    renameOver(before);
    QTRY_VERIFY(!Texts(*C().Echos).contains("NEW.AREA"));
    QCOMPARE(Window().SelectedTags(), std::vector<std::string>{"RU.FIDO"});
    m_ws->Write("area.cfg", before + "EchoArea OTHER.NEW msgbase/o -$\r\n");
    QTRY_VERIFY(Texts(*C().Echos).contains("OTHER.NEW"));

    QCOMPARE(C().Menu.Reload1->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(C().Menu.Reload1->text(), QStringLiteral("&Reload"));
    // Unlike the watch, the command reloads before trigger() returns, so the checks below need no
    // waiting.
    C().Menu.Reload1->trigger();
    QVERIFY(Texts(*C().Echos).contains("OTHER.NEW"));
    QCOMPARE(Window().SelectedTags(), std::vector<std::string>{"RU.FIDO"});
    QVERIFY2(m_ws->Reports().Reports().empty(), qPrintable(ReportLines().join("\n")));
  }

  // Ctrl+F goes to the find field; the list narrows to the tags holding the
  // text (letter case ignored, * and ? as the tool takes them), within what
  // the filter view shows; Escape empties the field, a second one goes back.
  void findNarrowsTheAreaList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("part of tags") << "ru." << false << QStringList({"RU.FIDO", "RU.SYSOP"});
    // RU.SYSOP ends in P and still matches, since the pattern may fit just a part of the tag: R,
    // any letter, the point, then SYS and O.
    QTest::newRow("wildcards") << "r?.*o" << false << QStringList({"RU.FIDO", "RU.SYSOP"});
    // ABC.TRANSIT holds a T as well, but the filter view has already taken it out; the next row
    // shows it without the filter.
    QTest::newRow("no transit in the filter view") << "t" << true << QStringList({"ZZZ.LAST"});
    QTest::newRow("transit without it") << "t" << false << QStringList({"ABC.TRANSIT", "ZZZ.LAST"});
    QTest::newRow("nothing") << "xyz" << false << QStringList();
  }

  void findNarrowsTheAreaList() {
    QFETCH(QString, text);
    QFETCH(bool, filter);
    QFETCH(QStringList, shown);
    Open();
    // The filter is switched before the click, so the selection is made in the list that the
    // search then narrows.
    if (filter) QTest::mouseClick(C().ToolButton6, Qt::LeftButton);
    Click(*C().Echos, "RU.FIDO");
    QCOMPARE(C().Menu.Findarea1->shortcut(), QKeySequence(QKeySequence::Find));
    // The key goes to the list and not to the field, which shows that the shortcut moves the
    // focus.
    QTest::keyClick(C().Echos, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), C().FindEdit);
    // The text is typed letter by letter, so the list is narrowed several times and the selection
    // has to survive each step, for "ru." the steps r, ru and ru.
    QTest::keyClicks(C().FindEdit, text);
    QCOMPARE(Texts(*C().Echos), shown);
    QCOMPARE(C().Label1->text(), QStringLiteral("AreaList: %1 item(s)").arg(shown.size()));
    // An area still shown stays selected, with its links.
    QCOMPARE(Selected(*C().Echos),
             shown.contains("RU.FIDO") ? QStringList({"RU.FIDO"}) : QStringList());
    QCOMPARE(WindowDriver::Count(*C().links), shown.contains("RU.FIDO") ? 3 : 0);
    QTest::keyClick(C().FindEdit, Qt::Key_Escape);
    QCOMPARE(C().FindEdit->text(), QString());
    // Emptying the field brings back what the filter view allows, five areas with it and six
    // without, and not always the whole file.
    QCOMPARE(WindowDriver::Count(*C().Echos), filter ? 5 : 6);
    QTest::keyClick(C().FindEdit, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), C().Echos);
  }

  // The columns beside the tag: links, group and description (CP866 on the
  // line); a sort keeps equal rows in tag order and the selection on its areas.
  void columnsSortAndHide() {
    // The added line has no links, the group B and a CP866 description. The space after \xE2 also
    // ends that hex escape; a letter from a to f there would be read as part of it.
    m_ws->Write("area.cfg",
                std::string(UiFixture::kAreaFile) +
                    "EchoArea NEW.ONE msgbase/n -$ -$gB -$n\"\x8F\xE0\xA8\xA2\xA5\xE2 all\"\r\n");
    Open();
    // A plain model index does not follow its row through a sort or reload, so the cells are read
    // through it before the first sort.
    const QModelIndex fresh = WindowDriver::Find(*C().Echos, "NEW.ONE");
    const auto cell = [&](int column) { return fresh.siblingAtColumn(column).data().toString(); };
    QCOMPARE(cell(AreaListModel::kLinks), QStringLiteral("0"));
    QCOMPARE(cell(AreaListModel::kGroup), QStringLiteral("B"));
    QCOMPARE(cell(AreaListModel::kDescription), QStringLiteral("Привет all"));
    Click(*C().Echos, "MID.AREA");
    // The link counts run 3, 2, 2, 2, 2, 1, 0. The four areas with two links stay in ascending tag
    // order although the sort is descending.
    C().Echos->sortByColumn(AreaListModel::kLinks, Qt::DescendingOrder);
    QCOMPARE(Texts(*C().Echos), QStringList({"RU.FIDO", "ABC.TRANSIT", "MID.AREA", "RU.SYSOP",
                                             QStringLiteral("АБ.CYR"), "ZZZ.LAST", "NEW.ONE"}));
    QCOMPARE(Selected(*C().Echos), QStringList({"MID.AREA"}));
    C().Echos->sortByColumn(AreaListModel::kTag, Qt::AscendingOrder);
    QCOMPARE(Texts(*C().Echos).first(), QStringLiteral("ABC.TRANSIT"));
    C().Echos->setColumnHidden(AreaListModel::kGroup, true);
    QVERIFY(C().Echos->isColumnHidden(AreaListModel::kGroup));
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  // Typing in the link list jumps by the address after the state mark.
  // The View menu sorts and hides the columns as the captions do, for the keyboard.
  void theViewMenuSortsAndHidesTheColumns() {
    Open();
    // Sends aboutToShow first, as a menu does when it opens, so that entries and check marks set
    // at that moment are up to date without a popup on screen. Look an entry up again after each
    // trigger and don't keep the pointer. The result is null when no entry has the caption.
    const auto item = [&](QMenu* menu, const QString& caption) -> QAction* {
      emit menu->aboutToShow();
      for (QAction* a : menu->actions()) {
        if (a->text() == caption) return a;
      }
      return nullptr;
    };
    QCOMPARE(C().Menu.SortBy1->title(), QStringLiteral("Sort area list &by"));
    QVERIFY(item(C().Menu.SortBy1, "&Tag")->isChecked());
    // The first choice of a column sorts upwards, so ZZZ.LAST with its single link leads; the
    // second choice turns the order round and RU.FIDO with three links leads.
    item(C().Menu.SortBy1, "&Links")->trigger();
    QCOMPARE(Texts(*C().Echos).first(), QStringLiteral("ZZZ.LAST"));
    QVERIFY(item(C().Menu.SortBy1, "&Links")->isChecked());
    item(C().Menu.SortBy1, "&Links")->trigger();  // again: the other way round
    QCOMPARE(Texts(*C().Echos).first(), QStringLiteral("RU.FIDO"));
    // Going back to another column starts upwards again and does not take over the descending
    // order.
    item(C().Menu.SortBy1, "&Tag")->trigger();
    QCOMPARE(Texts(*C().Echos).first(), QStringLiteral("ABC.TRANSIT"));

    QCOMPARE(C().Menu.Columns1->title(), QStringLiteral("Colu&mns"));
    QVERIFY(item(C().Menu.Columns1, "&Tag") == nullptr);  // the tag is always shown
    item(C().Menu.Columns1, "&Group")->trigger();
    QVERIFY(C().Echos->isColumnHidden(AreaListModel::kGroup));
    QVERIFY(!item(C().Menu.Columns1, "&Group")->isChecked());
    item(C().Menu.Columns1, "&Group")->trigger();
    QVERIFY(!C().Echos->isColumnHidden(AreaListModel::kGroup));
  }

  void typingInTheLinkListSkipsTheMark() {
    Open();
    Click(*C().Echos, "RU.FIDO");
    C().links->setFocus();
    // The row text begins with a two-character mark, "R " here, which the typed text leaves out.
    // The closing point matters: up to 1042 the row "  2:5020/1042" fits as well.
    QTest::keyClicks(C().links, "2:5020/1042.");
    QCOMPARE(Selected(*C().links), QStringList({"R 2:5020/1042.2"}));
  }

  // Enter and a double click on an area open the area configuration.
  void enterAndDoubleClickConfigureTheArea() {
    Open();
    int opened = 0;
    // Counts the dialogs and rejects them, so nothing is configured. The cast relies on the modal
    // widget being a QDialog.
    const auto cancel = [&](QWidget& dialog) {
      ++opened;
      static_cast<QDialog&>(dialog).reject();
    };
    // Set up before the double click, because the dialog may hold up the call that opens it.
    UiFixture::OnNextModal(cancel);
    WindowDriver::DoubleClick(*C().Echos, "RU.SYSOP");
    QTRY_COMPARE(opened, 1);
    // The handler serves one dialog only, so the second opening needs it again.
    UiFixture::OnNextModal(cancel);
    C().Echos->setFocus();
    QTest::keyClick(C().Echos, Qt::Key_Return);
    QTRY_COMPARE(opened, 2);
  }

  void tagBytesGoBackToTheModel() {
    Open();
    const QModelIndex cyrillic = WindowDriver::Find(*C().Echos, QStringLiteral("АБ.CYR"));
    QVERIFY(cyrillic.isValid());
    // The list shows Unicode, while the model keeps the bytes of the file, CP1251 with 0xC0 0xC1
    // for the two Cyrillic letters. Commands work with these bytes, so they must come back
    // unchanged.
    QCOMPARE(C().Echos->Areas().TagAt(cyrillic.row()), std::string("\xC0\xC1.CYR"));
    Click(*C().Echos, QStringLiteral("АБ.CYR"));
    QCOMPARE(Window().SelectedTags(), std::vector<std::string>{"\xC0\xC1.CYR"});
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/77", "  2:5020/1042"}));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: АБ.CYR"));
    QVERIFY(m_ws->Reports().Reports().empty());
  }

  void oneAreaShowsItsLinksInLineOrder() {
    Open();
    Click(*C().Echos, "RU.FIDO");
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52", "  2:5020/1042", "R 2:5020/1042.2"}));
    QCOMPARE(C().Label2->text(), QStringLiteral("Links: 3 item(s)"));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: RU.FIDO"));
    ExpectAreaCommandsEnabled(true);
    // Filling the link list selects nothing in it, so the link commands stay off until a link is
    // clicked.
    ExpectLinkCommandsEnabled(false);

    Click(*C().links, "  2:5020/1042");
    ExpectLinkCommandsEnabled(true);
    // A selected link is handed out with its two-character state mark, here two spaces, and not as
    // a bare address.
    QCOMPARE(Window().SelectedLinks(), std::vector<std::string>{"  2:5020/1042"});

    // A click on another area refills the link list: no link is selected any more.
    Click(*C().Echos, "MID.AREA");
    // 99 stands before 52 because that is their order on the area's line; sorting is a separate
    // switch.
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/99", "  2:5020/52"}));
    ExpectLinkCommandsEnabled(false);
  }

  void severalAreasShowTheirCommonLinks() {
    Open();
    Click(*C().Echos, "RU.FIDO");
    // The link 2:5020/1042.2 is in RU.FIDO only and drops out, as the list shows just the
    // addresses that both areas have.
    Click(*C().Echos, "RU.SYSOP", Qt::ControlModifier);
    // Normal in one area and read-only in the other: listed once as "? ".
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52", "? 2:5020/1042"}));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: 2 areas"));

    Click(*C().Echos, "ZZZ.LAST", Qt::ControlModifier);
    // ZZZ.LAST shares no address with the other two, so nothing is left in common, although the
    // first two still share two links.
    QCOMPARE(C().links->count(), 0);
    QCOMPARE(C().Label2->text(), QStringLiteral("Links: 0 item(s)"));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: 3 areas"));

    // Ctrl+click toggles; Shift+click selects a range.
    Click(*C().Echos, "ZZZ.LAST", Qt::ControlModifier);
    QCOMPARE(Selected(*C().Echos), QStringList({"RU.FIDO", "RU.SYSOP"}));
    Click(*C().Echos, "ABC.TRANSIT");
    // The range runs from the last plain click, ABC.TRANSIT, to this row and takes in MID.AREA
    // between them.
    Click(*C().Echos, "RU.FIDO", Qt::ShiftModifier);
    QCOMPARE(Selected(*C().Echos), QStringList({"ABC.TRANSIT", "MID.AREA", "RU.FIDO"}));
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52"}));

    C().Echos->clearSelection();
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: 0 areas"));
    ExpectAreaCommandsEnabled(false);
  }

  // A select-all of the list in list order hands the model's own tags to the
  // query, any other order or a narrowed list a copy: the same links either way.
  void selectAllListsWhatTheSelectedTagsHaveInCommon_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("shared");
    // The shared column says whether the window may hand out the model's own list, which needs
    // every area selected in the model's order.
    QTest::newRow("list order") << int(AreaListModel::kTag) << false << QString() << true;
    QTest::newRow("tags descending") << int(AreaListModel::kTag) << true << QString() << false;
    QTest::newRow("by links") << int(AreaListModel::kLinks) << false << QString() << false;
    // Both areas shown are selected and in list order, but they are only two of the model's six,
    // so its own list would be wrong.
    QTest::newRow("narrowed") << int(AreaListModel::kTag) << false << QStringLiteral("RU") << false;
  }
  void selectAllListsWhatTheSelectedTagsHaveInCommon() {
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QString, find);
    QFETCH(bool, shared);
    Open();
    C().Echos->sortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    C().FindEdit->setText(find);
    C().Echos->selectAll();
    const std::vector<std::string> tags = Window().SelectedTags();
    // Compares the pointers and not the contents. The test against null is needed because two null
    // pointers would be equal and look like a shared list.
    QCOMPARE(Window().SharedSelectedTags().get() == C().Echos->Areas().TagsInListOrder().get() &&
                 C().Echos->Areas().TagsInListOrder() != nullptr,
             shared);
    QCOMPARE(*Window().SharedSelectedTags(), tags);
    QStringList expected;
    // The expected links are worked out from the separate copy in tags, so a wrong shared list
    // would show as a difference.
    for (const std::string& link : AreaCommands::CommonLinks(tags, false))
      expected << Cp1251::Decode(link);
    QCOMPARE(Texts(*C().links), expected);
    // Each row of the table selects at least two areas; a single one would put its tag into this
    // text and not a number.
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: %1 areas").arg(tags.size()));

    // A list handed out stays as it was when the model's list changes.
    const auto handed = Window().SharedSelectedTags();
    // In the shared case handed and the model point to the same list, so the insertion must not
    // change that list in place.
    C().Echos->Areas().InsertArea("AAA.NEW");
    QCOMPARE(*handed, tags);
  }

  void sortSwitchOrdersLinksByAddress() {
    Open();
    Click(*C().Echos, "MID.AREA");
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/99", "  2:5020/52"}));
    // The shown links are put in a new order at once, without another click on the area.
    C().Menu.SortLinkList1->trigger();
    QVERIFY(C().Menu.SortLinkList1->isChecked());
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/52", "  2:5020/99"}));
    C().Menu.SortLinkList1->trigger();
    QCOMPARE(Texts(*C().links), QStringList({"  2:5020/99", "  2:5020/52"}));
  }

  void filterViewHidesTransitAreasAndKeepsTheSelection() {
    Open();
    // One transit area and one normal area are selected, so that the filter has one to drop and
    // one to keep.
    Click(*C().Echos, "ABC.TRANSIT");
    Click(*C().Echos, "RU.FIDO", Qt::ControlModifier);

    QTest::mouseClick(C().ToolButton6, Qt::LeftButton);
    QVERIFY(C().ToolButton6->isChecked());
    QVERIFY(C().Menu.Usefilterview1->isChecked());
    // The switch is held in a program-wide variable, so button, menu item and variable must change
    // together.
    QVERIFY(SelfVar::UseFilter);
    QCOMPARE(Texts(*C().Echos), QStringList({"MID.AREA", "RU.FIDO", "RU.SYSOP", "ZZZ.LAST",
                                             QStringLiteral("АБ.CYR")}));
    QCOMPARE(C().Label1->text(), QStringLiteral("AreaList: 5 item(s)"));
    QCOMPARE(Selected(*C().Echos), QStringList({"RU.FIDO"}));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: RU.FIDO"));
    QCOMPARE(C().links->count(), 3);

    // The menu item switches back, and the button follows it.
    C().Menu.Usefilterview1->trigger();
    QVERIFY(!C().ToolButton6->isChecked());
    QVERIFY(!SelfVar::UseFilter);
    QCOMPARE(WindowDriver::Count(*C().Echos), 6);
    // ABC.TRANSIT is listed again but not selected: its selection ended when the filter hid it.
    QCOMPARE(Selected(*C().Echos), QStringList({"RU.FIDO"}));
  }

  void delegateDrawsTheFiveColours() {
    Open();
    const ColorSet::TColorSet colors;
    using AreaListDelegate::TextColor;
    // The first flag stands for a selected row and the second for a transit area, so the four
    // calls cover every combination. The fifth colour is the ground of the lists, checked at the
    // end.
    QCOMPARE(TextColor(colors, false, false), ColorSet::kBlack);
    QCOMPARE(TextColor(colors, true, false), ColorSet::kWhite);
    QCOMPARE(TextColor(colors, false, true), ColorSet::kGray);
    QCOMPARE(TextColor(colors, true, true), ColorSet::kOlive);

    Click(*C().Echos, "RU.FIDO");
    QAbstractItemView& echos = *C().Echos;
    const QImage image = echos.viewport()->grab().toImage();
    // Counts the pixels in the first 120 columns of an area's row whose red, green and blue each
    // lie within the tolerance. Rows are found by tag, so the order of the list does not matter.
    const auto countColor = [&](const QString& tag, QColor color, int tolerance = 1) {
      // The rectangle is in viewport coordinates and is used directly on the image, which fits as
      // long as one unit is one pixel.
      const QRect rect = echos.visualRect(WindowDriver::Find(echos, tag));
      int n = 0;
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.left() + 120; ++x) {
          // The grab may round a colour by one step.
          const QColor pixel(image.pixel(x, y));
          n += std::abs(pixel.red() - color.red()) <= tolerance &&
                       std::abs(pixel.green() - color.green()) <= tolerance &&
                       std::abs(pixel.blue() - color.blue()) <= tolerance
                   ? 1
                   : 0;
        }
      }
      return n;
    };
    const QColor cream(0xFF, 0xFB, 0xF0);
    const QColor gray(0x80, 0x80, 0x80);
    // Taken from the palette because the highlight colour depends on the style in use.
    const QColor highlight = echos.palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(countColor("ABC.TRANSIT", gray) > 10);
    QVERIFY(countColor("ABC.TRANSIT", cream) > 100);
    // The opposite check: a normal area has no pixel in the transit colour.
    QCOMPARE(countColor("MID.AREA", gray), 0);
    QVERIFY(countColor("MID.AREA", Qt::black) > 10);
    QVERIFY(countColor("RU.FIDO", highlight) > 100);
    // Light text on a dark ground is drawn thinner: its cores are nearly white.
    QVERIFY(countColor("RU.FIDO", Qt::white, 48) > 10);
    // The highlight covers the whole measured part of the row, so none of the list's own ground is
    // left.
    QCOMPARE(countColor("RU.FIDO", cream), 0);
    // The text starts 2 pixels from the left edge.
    const QRect fido = echos.visualRect(WindowDriver::Find(echos, "MID.AREA"));
    // The rectangle in fido is the row of MID.AREA, which is not selected, so its two left columns
    // must show the plain ground of the list.
    for (int y = fido.top(); y <= fido.bottom(); ++y) {
      QCOMPARE(QColor(image.pixel(fido.left(), y)), cream);
      QCOMPARE(QColor(image.pixel(fido.left() + 1, y)), cream);
    }
    QCOMPARE(echos.visualRect(echos.model()->index(0, 0)).height(),
             FixedHeightDelegate::kItemHeight);
    QCOMPARE(echos.palette().color(QPalette::Base), cream);
    QCOMPARE(C().links->palette().color(QPalette::Base), cream);
  }

  void layoutFollowsTheWindowSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("areaWidth");
    // The area list gets the window width less 192, here 612 - 192 = 420. Of the 192, 15 lie left
    // of it, 18 between the lists, 137 are the link list and 22 remain at the right.
    QTest::newRow("initial") << 612 << 420 << 420;
    QTest::newRow("minimum") << 400 << 300 << 208;
    QTest::newRow("large") << 900 << 700 << 708;
  }

  void layoutFollowsTheWindowSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, areaWidth);
    Open();
    Window().resize(width, height);
    QCOMPARE(Window().size(), QSize(width, height));

    const int B = C().CoolBar1->height();
    const int S = C().StatusBar1->height();
    // The central widget ends above the status bar, so the bar's height is added here and taken
    // off again in wanted.
    const int H = Window().centralWidget()->height() + S;
    const QRect area = C().Echos->geometry();
    const QRect link = C().links->geometry();
    QCOMPARE(area.left(), 15);
    QCOMPARE(area.width(), areaWidth);
    QCOMPARE(area.top(), B + 26);
    const int wanted = H - (B + 26) - S - 5;
    // The list is cut down to whole rows of 15 pixels, so it may fall short of the wanted height
    // by at most 14.
    QVERIFY(area.height() <= wanted && area.height() > wanted - 15);
    // Without 2 fixed pixels and the caption, the height must divide by 15, which means that no
    // row is cut off at the bottom.
    QCOMPARE((area.height() - 2 - C().Echos->CaptionHeight()) % 15, 0);
    QCOMPARE(link.left(), 15 + areaWidth + 18);
    QCOMPARE(link.width(), 137);
    QCOMPARE(link.top(), area.top());
    QCOMPARE(link.height(), area.height());
    QCOMPARE(C().Label1->pos(), QPoint(15, B + 12));
    QCOMPARE(C().Label2->pos(), QPoint(link.left(), B + 12));
    QCOMPARE(C().ToolBar1->width(), width - 21);
    const QRect progress = C().ProgressBar1->geometry();
    QCOMPARE(progress.left(), 15 + C().Label1->width() + 5);
    // With the left edge above, the bar ends at 15 + areaWidth, in line with the right edge of the
    // area list, however wide the label's text is.
    QCOMPARE(progress.width(), areaWidth - C().Label1->width() - 5);
    // Leaves one free pixel row between the progress bar and the list.
    QCOMPARE(progress.top(), area.top() - progress.height() - 1);
  }

  void windowCannotShrinkBelowItsMinimum() {
    Open();
    Window().resize(300, 200);
    // Width and height are each held at the minimum, so the window comes out at 400 by 300.
    QCOMPARE(Window().size(), QSize(400, 300));
  }

  void closingWritesOptionsAndColours() {
    Open();
    // Only the folder of the start, also the first recent one, is kept before the window closes.
    QCOMPARE(QSettings(m_ws->SettingsFile(), QSettings::IniFormat).allKeys(),
             (QStringList{"software/Velkoran/Startup/Directory",
                          "software/Velkoran/Startup/RecentFolders"}));
    // Both options are moved off their defaults, so the values read below must come from this
    // session.
    QTest::mouseClick(C().ToolButton6, Qt::LeftButton);
    C().Menu.SortLinkList1->trigger();
    C().Menu.Exit1->trigger();
    QVERIFY(!Window().isVisible());

    QCOMPARE(m_ws->Setting("software/Velkoran/Options/UseFilter"), QStringLiteral("1"));
    QCOMPARE(m_ws->Setting("software/Velkoran/Options/SortLinkList"), QStringLiteral("1"));
    // 15793151 is 0xF0FBFF, the default cream with blue in the third byte and red in the lowest:
    // red FF, green FB, blue F0.
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/ListBoxes"), QStringLiteral("15793151"));
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/Area"), QStringLiteral("0"));
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/SelectedArea"), QStringLiteral("16777215"));
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/Transit"), QStringLiteral("8421504"));
    // 32896 is 0x008080, equal parts of red and green, the default olive.
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/SelectedTransit"), QStringLiteral("32896"));
    QSettings settings(m_ws->SettingsFile(), QSettings::IniFormat);
    // With each main window's place.
    QVERIFY(settings.contains("software/Velkoran/Windows/fmEditAreas"));
    QVERIFY(settings.contains("software/Velkoran/Windows/fmEditLinks"));
    // Two keys for the start, two options, five colours and two window places make 11, so a stray
    // key would show here.
    QCOMPARE(settings.allKeys().size(), 11);
  }

  void storedOptionsAreShownAtStart() {
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", "1");
    // A stored number other than 0 and 1 also switches the option on; closing writes it back as a
    // plain 1.
    m_ws->SetSetting("software/Velkoran/Options/SortLinkList", "7");
    Open();
    QVERIFY(C().ToolButton6->isChecked());
    QVERIFY(C().Menu.Usefilterview1->isChecked());
    QVERIFY(C().Menu.SortLinkList1->isChecked());
    QVERIFY(!WindowDriver::Find(*C().Echos, "ABC.TRANSIT").isValid());
    QCOMPARE(WindowDriver::Count(*C().Echos), 5);
    C().Menu.Exit1->trigger();
    QCOMPARE(m_ws->Setting("software/Velkoran/Options/SortLinkList"), QStringLiteral("1"));
  }

  void badOptionIsReportedAndTheRestKeepDefaults_data() {
    QTest::addColumn<QString>("useFilter");
    QTest::addColumn<QString>("sortLinkList");
    QTest::addColumn<bool>("filterOn");
    QTest::addColumn<QString>("report");
    // The second option holds a valid 1 and still stays off: reading stops at the first bad value,
    // and the options after it keep their defaults.
    QTest::newRow("first not a number") << "abc"
                                        << "1" << false << "Invalid data type for 'UseFilter'";
    // The first option was read before the failure and stays in force, so the filter is on.
    QTest::newRow("second missing") << "1"
                                    << "" << true << "Invalid data type for 'SortLinkList'";
  }

  void badOptionIsReportedAndTheRestKeepDefaults() {
    QFETCH(QString, useFilter);
    QFETCH(QString, sortLinkList);
    QFETCH(bool, filterOn);
    QFETCH(QString, report);
    m_ws->SetSetting("software/Velkoran/Options/UseFilter", useFilter);
    // A missing option is made by not writing its key at all.
    if (!sortLinkList.isEmpty()) {
      m_ws->SetSetting("software/Velkoran/Options/SortLinkList", sortLinkList);
    }
    Open();
    QCOMPARE(ReportLines(), QStringList({"Velkoran: " + report}));
    QCOMPARE(C().ToolButton6->isChecked(), filterOn);
    QVERIFY(!C().Menu.SortLinkList1->isChecked());
    QVERIFY(Window().isVisible());
  }

  void badColourKeepsItAndTheFollowingOnesAtDefault() {
    m_ws->SetSetting("software/Velkoran/Colors/ListBoxes", "255");
    // The colours are read in the order written here. The first two come before the bad one and
    // are taken; Transit and SelectedTransit are valid numbers but come after it, so they keep
    // their defaults.
    m_ws->SetSetting("software/Velkoran/Colors/Area", "65280");
    m_ws->SetSetting("software/Velkoran/Colors/SelectedArea", "white");
    m_ws->SetSetting("software/Velkoran/Colors/Transit", "1");
    m_ws->SetSetting("software/Velkoran/Colors/SelectedTransit", "2");
    Open();
    QCOMPARE(ReportLines(),
             QStringList({"Velkoran: 'white' is not a valid colour value for 'SelectedArea'"}));
    const ColorSet::TColorSet& colors = m_program->Colors();
    QCOMPARE(colors.ListBoxes, 255);
    QCOMPARE(colors.Area, 65280);
    QCOMPARE(colors.SelectedArea, ColorSet::kWhite);
    QCOMPARE(colors.Transit, ColorSet::kGray);
    QCOMPARE(colors.SelectedTransit, ColorSet::kOlive);
    // 255 sets only the lowest byte, which is red.
    QCOMPARE(C().Echos->palette().color(QPalette::Base), QColor(Qt::red));
  }

  void systemColourIsStoredNegativeAndRestored() {
    // Windows system colour 5, the window background.
    m_ws->SetSetting("software/Velkoran/Colors/ListBoxes", "-16777211");
    for (const char* name : {"Area", "SelectedArea", "Transit", "SelectedTransit"}) {
      m_ws->SetSetting(QStringLiteral("software/Velkoran/Colors/") + name, "0");
    }
    Open();
    QVERIFY(m_ws->Reports().Reports().empty());
    // The index is looked up in the palette when the list is painted, so the ground matches the
    // window's own.
    QCOMPARE(C().Echos->palette().color(QPalette::Base),
             Window().palette().color(QPalette::Active, QPalette::Base));
    Window().close();
    // The index is written back and not the colour it stood for, so the setting goes on following
    // the system.
    QCOMPARE(m_ws->Setting("software/Velkoran/Colors/ListBoxes"), QStringLiteral("-16777211"));
  }

  void rightClickOnTheLinkListOpensTheStateMenu() {
    Open();
    Click(*C().Echos, "RU.FIDO");
    QListWidget& links = *C().links;
    QMenu& popup = *C().Popup.PopupMenu1;

    // On an empty part of the list: no menu, no change.
    QTest::mouseClick(links.viewport(), Qt::RightButton, {},
                      QPoint(20, links.viewport()->height() - 3));
    // The click was 3 pixels above the lower edge, below the three rows of the list.
    QVERIFY(!popup.isVisible());
    QVERIFY(links.selectedItems().isEmpty());

    Click(links, "  2:5020/52", {}, Qt::RightButton);
    QTRY_VERIFY(popup.isVisible());
    QCOMPARE(Selected(links), QStringList({"  2:5020/52"}));
    // An open popup takes the mouse for itself, so it has to be hidden before the next click can
    // reach the list.
    popup.hide();

    // One link selected: the right click moves the selection.
    Click(links, "R 2:5020/1042.2", {}, Qt::RightButton);
    QCOMPARE(Selected(links), QStringList({"R 2:5020/1042.2"}));
    popup.hide();

    // Two selected: the selection stays, whatever is under the pointer.
    Click(links, "  2:5020/52", Qt::ControlModifier);
    // The link under the pointer is not one of the two selected, which shows that a right click
    // leaves a selection of several alone.
    Click(links, "  2:5020/1042", {}, Qt::RightButton);
    QCOMPARE(Selected(links), QStringList({"  2:5020/52", "R 2:5020/1042.2"}));
    QTRY_VERIFY(popup.isVisible());
    popup.hide();
  }

  // At every width down to the minimum, a button the bar hides is in its
  // overflow menu, in bar order; "Link state" there holds the state menu.
  void everyToolButtonStaysInReach_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("minimum") << 400;
    QTest::newRow("450") << 450;
    QTest::newRow("initial") << 612;
  }

  void everyToolButtonStaysInReach() {
    QFETCH(int, width);
    Open();
    Click(*C().Echos, "RU.FIDO");
    // With an area and a link selected the tool buttons are enabled, which the check of the
    // overflow entries further down relies on.
    Click(*C().links, "  2:5020/52");
    Window().resize(width, 420);
    // Gives the tool bar the chance to lay itself out for the new width before its buttons are
    // looked at.
    QApplication::processEvents();
    QStringList hidden;
    for (QAction* action : C().ToolBar1->actions()) {
      auto* button = qobject_cast<QToolButton*>(C().ToolBar1->widgetForAction(action));
      // Asks whether the bar itself has hidden the button, whatever the state of the window around
      // it. Actions without a tool button, such as separators, are passed over.
      if (button != nullptr && !button->isVisibleTo(C().ToolBar1)) hidden << button->text();
    }
    // This is the object name Qt gives the overflow button of a tool bar.
    auto* overflowButton = C().ToolBar1->findChild<QToolButton*>("qt_toolbar_ext_button");
    QVERIFY(overflowButton != nullptr);
    QCOMPARE(overflowButton->isVisibleTo(C().ToolBar1), !hidden.isEmpty());
    // Names buttons that must be hidden at this width, so the overflow part below is sure to run
    // in at least one row.
    if (width == 450) {
      QVERIFY(hidden.contains("Link state"));
      QVERIFY(hidden.contains("Move link"));
      QVERIFY(hidden.contains("To LinkEdit"));
    }
    // A bar that hides nothing has no overflow menu to open.
    if (hidden.isEmpty()) return;

    QStringList entries;
    QList<QAction*> stateItems;
    bool moveLinkRan = false;
    // The overflow menu holds up the click that opens it, so the look inside is queued beforehand
    // and runs while the menu is open.
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu != nullptr);
      for (QAction* entry : menu->actions()) {
        entries << entry->text();
        QVERIFY(entry->isEnabled());
        if (entry->text() == "Link state") stateItems = entry->menu()->actions();
      }
      for (QAction* entry : menu->actions()) {
        if (entry->text() != "Move link") continue;
        // The entry "Move link" has to set off the same action as the state menu's RemoveLink
        // item, so that signal is watched and not the entry itself.
        QObject::connect(C().Popup.RemoveLink, &QAction::triggered, this,
                         [&] { moveLinkRan = true; });
        entry->trigger();
      }
      // Closing the menu lets the click that opened it return.
      menu->close();
    });
    QTest::mouseClick(overflowButton, Qt::LeftButton);
    QCOMPARE(entries, hidden);
    // Compares the action objects themselves, so the entry must hold the real items of the state
    // menu and not copies with the same captions.
    QCOMPARE(stateItems, C().Popup.PopupMenu1->actions());
    QCOMPARE(moveLinkRan, hidden.contains("Move link"));
  }

  // A right click on the area list opens nothing and changes no selection.
  void rightClickOnTheAreaListKeepsTheSelection() {
    Open();
    Click(*C().Echos, "MID.AREA");
    Click(*C().Echos, "RU.SYSOP", Qt::ControlModifier);
    // ZZZ.LAST is not selected, so a right click that selected its row would show.
    Click(*C().Echos, "ZZZ.LAST", {}, Qt::RightButton);
    QCOMPARE(Selected(*C().Echos), QStringList({"MID.AREA", "RU.SYSOP"}));
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: 2 areas"));
  }

  // After a reload the arrow keys go on from the first selected area, the
  // last row of the list included.
  void theArrowKeysGoOnFromTheRestoredSelection() {
    Open();
    QAbstractItemView& echos = *C().Echos;
    Click(echos, "RU.FIDO");
    Click(echos, QStringLiteral("АБ.CYR"), Qt::ControlModifier);
    // Switching the filter reloads the list. Neither selected area is a transit one, so both come
    // back.
    QTest::mouseClick(C().ToolButton6, Qt::LeftButton);
    QCOMPARE(Selected(echos), QStringList({"RU.FIDO", QStringLiteral("АБ.CYR")}));
    QCOMPARE(echos.currentIndex().data().toString(), QStringLiteral("RU.FIDO"));
    echos.setFocus();
    QTest::keyClick(&echos, Qt::Key_Down);
    // The step starts at RU.FIDO, the first of the two restored rows, and leaves only its
    // neighbour selected.
    QCOMPARE(Selected(echos), QStringList({"RU.SYSOP"}));

    Click(echos, QStringLiteral("АБ.CYR"));
    // The second click switches the filter off, so the list grows from five rows to six and the
    // restored area moves to the new last row.
    QTest::mouseClick(C().ToolButton6, Qt::LeftButton);
    QCOMPARE(Selected(echos), QStringList({QStringLiteral("АБ.CYR")}));
    QCOMPARE(echos.currentIndex().row(), WindowDriver::Count(echos) - 1);
    QTest::keyClick(&echos, Qt::Key_Up);
    QCOMPARE(Selected(echos), QStringList({"ZZZ.LAST"}));
  }

  // The menu key and Shift+F10 open the state menu for the selected links,
  // or for the current one when none is selected; a right click makes its
  // link the current one.
  void theKeyboardOpensTheStateMenu() {
    Open();
    QListWidget& links = *C().links;
    QMenu& popup = *C().Popup.PopupMenu1;
    links.setFocus();
    // With an empty list there is neither a selection nor a current link to open the menu for.
    QTest::keyClick(&links, Qt::Key_Menu);
    QVERIFY(!popup.isVisible());  // no links at all

    Click(*C().Echos, "RU.FIDO");
    Click(links, "R 2:5020/1042.2", {}, Qt::RightButton);
    QCOMPARE(links.currentItem()->text(), QStringLiteral("R 2:5020/1042.2"));
    popup.hide();

    Click(links, "  2:5020/52");
    Click(links, "  2:5020/1042", Qt::ControlModifier);
    QTest::keyClick(&links, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(popup.isVisible());
    QCOMPARE(Selected(links), QStringList({"  2:5020/52", "  2:5020/1042"}));
    popup.hide();

    links.clearSelection();
    // NoUpdate makes row 2 the current one without selecting it, which is the case where the key
    // must fall back on the current link.
    links.setCurrentRow(2, QItemSelectionModel::NoUpdate);
    QTest::keyClick(&links, Qt::Key_Menu);
    QTRY_VERIFY(popup.isVisible());
    // Opening the menu has also selected that link.
    QCOMPARE(Selected(links), QStringList({"R 2:5020/1042.2"}));
    popup.hide();
  }

  // Alt and a letter open each menu; no two items of a menu share a letter.
  void theMenusHaveTheirAltKeys() {
    Open();
    QString topLetters;
    for (QAction* top : Window().menuBar()->actions()) {
      const qsizetype amp = top->text().indexOf('&');
      QVERIFY2(amp >= 0, qPrintable(top->text()));
      // The letter after the ampersand is the Alt key of the menu. It is put in lower case, as the
      // key does not depend on case.
      topLetters += top->text().at(amp + 1).toLower();
      QString letters;
      for (QAction* item : top->menu()->actions()) {
        if (item->isSeparator()) continue;
        const qsizetype at = item->text().indexOf('&');
        QVERIFY2(at >= 0, qPrintable(item->text()));
        const QChar letter = item->text().at(at + 1).toLower();
        // The letters are collected anew for each menu, so two different menus may use the same
        // one.
        QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
        letters += letter;
      }
    }
    QCOMPARE(topLetters, QStringLiteral("fevh"));
    QMenu* file = Window().findChild<QMenu*>("File1");
    QTest::keyClick(&Window(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    file->close();
  }

  void menusAndToolBarCarryTheirCaptionsAndHints() {
    Open();
    QStringList captions;
    for (QAction* a : C().Popup.PopupMenu1->actions()) captions << a->text();
    QCOMPARE(captions, QStringList({"Set Normal", "Set R/O (-x[link])", "Set W/O (-y[link])",
                                    "Set R/O && W/O (-xy[link])", "Set Disconnect (-z[link])", "",
                                    "Remove Link(s)"}));
    // The state number in an item's data is not its place in the menu: this item comes before "Set
    // Disconnect" but carries 4 where that one carries 3.
    QCOMPARE(C().Popup.SetROWOxynode1->data().toInt(), 4);
    QCOMPARE(C().Popup.SetDisconnect1->data().toInt(), 3);
    QStringList buttons;
    // The name pattern keeps out buttons the tool bar makes for itself, such as its overflow
    // button.
    for (QToolButton* b :
         C().ToolBar1->findChildren<QToolButton*>(QRegularExpression("^ToolButton"))) {
      buttons << b->objectName() + "=" + b->text();
      QCOMPARE(b->statusTip(), b->toolTip());
      QVERIFY(!b->icon().isNull());
      QCOMPARE(b->size(), QSize(71, 36));
    }
    QCOMPARE(buttons, QStringList({"ToolButton1=Add .sqd file", "ToolButton3=Area config",
                                   "ToolButton4=Remove area", "ToolButton6=Use filter",
                                   "ToolButton8=Add link", "ToolButton9=Move link",
                                   "ToolButton11=Link state", "ToolButton12=To LinkEdit"}));
    QCOMPARE(C().ToolButton8->toolTip(), QStringLiteral("Добавить подписчика"));
    QCOMPARE(Window().findChild<QAbstractItemView*>("Echos"), C().Echos);
    QCOMPARE(Window().findChild<QListWidget*>("links"), C().links);
  }

  void switchingToTheLinkWindowHandsOverTheGeometry() {
    Open();
    // A plain widget can stand for the link window, as only its visibility and place are checked.
    QWidget linkWindow;
    Window().SetLinkEditWindow(&linkWindow);
    Click(*C().Echos, "RU.FIDO");
    C().ToolButton12->click();
    QVERIFY(linkWindow.isVisible());
    QVERIFY(!Window().isVisible());
    QCOMPARE(linkWindow.geometry(), Window().geometry());

    // Coming back reloads the list with nothing selected.
    linkWindow.hide();
    // Showing the window again is enough to reload the list; no command is needed.
    Window().show();
    QCOMPARE(WindowDriver::Selected(*C().Echos).size(), 0);
    QCOMPARE(C().StatusText->text(), QStringLiteral("Selected: 0 areas"));
  }

  // The same sanity check as the tool's: the window comes up with its one
  // report and the file is left as it is.
  void fileThatIsNoTextFileIsReportedAndLeftAlone() {
    // The length 6 has to be given: a string made from the literal alone would end at its leading
    // NUL and be empty.
    const std::string bytes = std::string(UiFixture::kAreaFile) + std::string("\0junk\n", 6);
    m_ws->Write("area.cfg", bytes);
    const long long before = TestSupport::ModificationTimeNs("area.cfg");
    Open();
    QCOMPARE(ReportLines(), QStringList({"Velkoran: the area file area.cfg holds NUL bytes: it "
                                         "is not a text file"}));
    // The good area lines before the NUL are not shown either; the file is refused as a whole.
    QCOMPARE(WindowDriver::Count(*C().Echos), 0);
    // The program is ended before the file is compared, so a write at the end of the run would be
    // noticed too.
    m_program.reset();
    QCOMPARE(TestSupport::ReadBytes("area.cfg"), bytes);
    // The time is compared as well, because writing the same bytes again would leave the contents
    // equal.
    QCOMPARE(TestSupport::ModificationTimeNs("area.cfg"), before);
  }

  void failingReloadIsReportedAndTheWindowRunsOn() {
    Open();
    QFile::remove("area.cfg");
    // Any reload would do here; the filter button starts one directly, without relying on the file
    // watch.
    QTest::mouseClick(C().ToolButton6, Qt::LeftButton);
    QCOMPARE(ReportLines(),
             QStringList({"Velkoran: Cannot open area.cfg: No such file or directory"}));
    QVERIFY(Window().isVisible());
    // The areas of the last good read are not kept on screen: the list and its count go to zero.
    QCOMPARE(WindowDriver::Count(*C().Echos), 0);
    QCOMPARE(C().Label1->text(), QStringLiteral("AreaList: 0 item(s)"));
  }
};

QTEST_MAIN(EditAreasWindowTest)
#include "EditAreasWindowTest.moc"
