// The small units of the editor: code-page display, colour values, the
// command boundary, the message box, the icons and the layout rules.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <stdexcept>

#include "core/CharCvt.h"
#include "core/FileLock.h"
#include "core/IoError.h"
#include "support/TestSupport.h"
#include "ui/areawindow/EditAreasLayout.h"
#include "ui/shared/ColorSet.h"
#include "ui/shared/CommandGuard.h"
#include "ui/shared/Cp1251.h"
#include "ui/shared/MessageBoxSink.h"
#include "ui/shared/ReportBatch.h"
#include "ui/shared/ToolIcons.h"

// Qt Test runs the private slots as tests; a slot ending in _data only supplies the rows for the
// test of the same name. The tests that expect reports put a ReportRecorder in place first and
// compare what it caught.
class UiUnitsTest : public QObject {
  Q_OBJECT

 private slots:
  void cp1251DecodesEveryByte_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("ASCII") << 0x41 << 0x41;
    // The capital and small letters from 0xC0 to 0xFF lie 0x350 below their Unicode values: 0xC0
    // gives 0x0410 and 0xFF gives 0x044F. The two Yo rows fall outside that run, so a plain offset
    // would fail them.
    QTest::newRow("A capital") << 0xC0 << 0x0410;
    QTest::newRow("ya small") << 0xFF << 0x044F;
    QTest::newRow("Yo capital") << 0xA8 << 0x0401;
    QTest::newRow("yo small") << 0xB8 << 0x0451;
    QTest::newRow("euro") << 0x88 << 0x20AC;
    QTest::newRow("numero") << 0xB9 << 0x2116;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("undefined keeps its code") << 0x98 << 0x0098;
  }

  void cp1251DecodesEveryByte() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(int(CharCvt::Cp1251ToUnicode(static_cast<unsigned char>(byte))), unicode);
  }

  void itemsKeepTheirBytes() {
    // The length is given because the text holds a zero byte: without it the string would end
    // after the space, at 7 bytes instead of 9.
    const std::string bytes("\xCF\xF0\xE8\xE2\xE5\xF2 \x00\x98", 9);
    std::unique_ptr<QListWidgetItem> item(Cp1251::MakeItem(bytes));
    QCOMPARE(item->text().left(7), QStringLiteral("Привет "));
    QCOMPARE(item->text().size(), 9);
    QCOMPARE(Cp1251::BytesOf(*item), bytes);
    // Every byte decodes to its own character: nothing is lost for display.
    std::string all;
    // The counter is an int, as a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = Cp1251::Decode(all);
    // A set drops duplicates, so 256 entries mean that no two bytes share a character, which is
    // what lets an item's text be turned back into its bytes.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
  }

  void colourTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("cream") << "15793151" << true << 0x00F0FBFF;
    QTest::newRow("olive") << "32896" << true << 0x00008080;
    QTest::newRow("black") << "0" << true << 0;
    // The high byte FF marks a system colour and the low byte is its index: -16777201 is
    // 0xFF00000F, index 15. The literal is unsigned, hence the cast to the column's int.
    QTest::newRow("button face") << "-16777201" << true << int(0xFF00000F);
    QTest::newRow("menu bar") << "-16777186" << true << int(0xFF00001E);
    QTest::newRow("no system colour 25") << "-16777191" << false << 0;
    // -16777185 is 0xFF00001F, index 31, one past the last index, 30.
    QTest::newRow("index past the table") << "-16777185" << false << 0;
    // 16777216 is 0x01000000: a high byte other than 00 or FF is refused.
    QTest::newRow("other high byte") << "16777216" << false << 0;
    QTest::newRow("negative plain") << "-1" << false << 0;
    QTest::newRow("word") << "clRed" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("trailing junk") << "12x" << false << 0;
    QTest::newRow("too large") << "4294967295" << false << 0;
  }

  void colourTexts() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto color = ColorSet::FromText(text.toStdString());
    QCOMPARE(color.has_value(), valid);
    // A refused text gives an empty optional, which must not be dereferenced. For the others the
    // way back must yield the very same text.
    if (valid) {
      QCOMPARE(*color, value);
      QCOMPARE(QString::fromStdString(ColorSet::ToText(*color)), text);
    }
  }

  void colourValuesToScreenColours() {
    QPalette palette;
    // Each role gets a colour of its own, so a system index mapped to the wrong role or group
    // shows up as a wrong colour.
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(7, 8, 9));
    // The lowest byte is red and the third is blue: 0x00F0FBFF becomes red FF, green FB, blue F0.
    QCOMPARE(ColorSet::ToQColor(0x00F0FBFF, palette), QColor(0xFF, 0xFB, 0xF0));
    QCOMPARE(ColorSet::ToQColor(0x00008080, palette), QColor(0x80, 0x80, 0x00));
    QCOMPARE(ColorSet::ToQColor(ColorSet::SystemColor(5), palette), QColor(1, 2, 3));
    QCOMPARE(ColorSet::ToQColor(ColorSet::SystemColor(13), palette), QColor(4, 5, 6));
    QCOMPARE(ColorSet::ToQColor(ColorSet::SystemColor(17), palette), QColor(7, 8, 9));
    // Index 25 is the one gap in the range 0 to 30, in line with the text row that refuses it.
    for (int index = 0; index <= 30; ++index) {
      QCOMPARE(ColorSet::SystemQColor(index, palette).has_value(), index != 25);
    }
  }

  void commandGuardTurnsExceptionsIntoTheGeneralReport() {
    TestSupport::ReportRecorder recorder;
    QVERIFY(!CommandGuard::Run([] { throw Basic::IoError("Cannot open", "/fido/a.cfg", "Gone"); }));
    QVERIFY(!CommandGuard::Run([] { throw std::runtime_error("plain failure"); }));
    // An int is no std::exception, so no message can be taken from it and the report reads
    // "Unknown error".
    QVERIFY(!CommandGuard::Run([] { throw 42; }));
    // A command that ends normally returns true and adds no report, so the count below stays at 3.
    QVERIFY(CommandGuard::Run([] {}));
    const auto& reports = recorder.Reports();
    QCOMPARE(reports.size(), std::size_t{3});
    for (const auto& r : reports) QCOMPARE(r.caption, std::string("Velkoran"));
    QCOMPARE(reports[0].text, std::string("Cannot open /fido/a.cfg: Gone"));
    QCOMPARE(reports[1].text, std::string("plain failure"));
    QCOMPARE(reports[2].text, std::string("Unknown error"));
  }

  // An editing command holds the writer lock while it runs; one that cannot
  // get it in time ends with the busy report.
  void editCommandsHoldTheWriterLock() {
    TestSupport::Scratch scratch;
    SelfVar::AreaFile = scratch.Write("squish.cfg", "EchoArea A a\n");
    // Shortens the wait for the lock, so the busy case below ends soon. The limit is shared state
    // and is reset once that case is over.
    FileLock::TestWaitLimit() = std::chrono::milliseconds(50);
    // Whether another process gets the lock now: 0 it did, 1 busy. (A fork
    // shares this process's lock, so the child opens the lock file anew.)
    auto otherProcessLocks = [] {
      // The child leaves with _exit, so it runs none of the parent's destructors, which would
      // otherwise act on the scratch folder still in use here.
      const pid_t child = ::fork();
      if (child == 0) {
        // Opened without O_CREAT, so the lock file must already exist. A failed open also gives 1,
        // the same as a busy lock.
        const int fd = ::open(FileLock::LockFileName(SelfVar::AreaFile).c_str(), O_RDONLY);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
      }
      int status = -1;
      ::waitpid(child, &status, 0);
      // A child ended by a signal gives -1, which matches neither expected value.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    int during = -1;
    // The probe runs inside the command, while RunEdit holds the lock; the second probe, after
    // RunEdit has returned, must get it.
    QVERIFY(CommandGuard::RunEdit([&] { during = otherProcessLocks(); }));
    QCOMPARE(during, 1);
    QCOMPARE(otherProcessLocks(), 0);

    // The other way round: a child holds the lock until told to let go.
    int held[2], release[2];
    // One pipe tells the parent that the lock is held, the other tells the child to let go, so the
    // order of events does not depend on timing.
    QCOMPARE(::pipe(held), 0);
    QCOMPARE(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      // Taken after the fork, so the lock belongs to the child alone. The system drops it when the
      // child exits.
      const FileLock::WriterLock lock(SelfVar::AreaFile);
      char c = 'x';
      (void)!::write(held[1], &c, 1);
      (void)!::read(release[0], &c, 1);
      ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has the lock; without this RunEdit could get there first and succeed.
    QCOMPARE(::read(held[0], &c, 1), ssize_t{1});
    TestSupport::ReportRecorder recorder;
    bool ran = false;
    QVERIFY(!CommandGuard::RunEdit([&] { ran = true; }));
    (void)!::write(release[1], &c, 1);
    ::waitpid(child, nullptr, 0);
    FileLock::TestWaitLimit().reset();
    // The command itself must not have started, since the report promises that nothing was
    // written.
    QVERIFY(!ran);
    QCOMPARE(recorder.Lines(), std::vector<std::string>{"The area file " + SelfVar::AreaFile +
                                                        " is busy: another program is writing "
                                                        "it; nothing written"});
    for (int fd : {held[0], held[1], release[0], release[1]}) ::close(fd);
  }

  void messageBoxShowsTheReport() {
    TestSupport::ReportRecorder recorder;
    Basic::Report report;
    report.caption = "Velkoran Error";
    // The text mixes CR LF with a bare LF and holds two CP1251 bytes: the box must show plain line
    // feeds and the letters АБ.
    report.text =
        "Error: Can't find area \"\xC0\xC1\"\r\n\nSender: x\r\nSorry for possible inconvenience";
    // The box is only built and inspected, not run, so the test does not wait for a click.
    std::unique_ptr<QMessageBox> box(MessageBoxSink::MakeBox(report));
    QCOMPARE(box->windowTitle(), QStringLiteral("Velkoran Error"));
    QCOMPARE(box->text(), QStringLiteral("Error: Can't find area \"АБ\"\n\nSender: x\n"
                                         "Sorry for possible inconvenience"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
  }

  void oneCommandsReportsComeAsOne() {
    TestSupport::ReportRecorder shown;
    {
      // The batch holds reports back while it lives and hands them on in its destructor, so the
      // inner braces decide when they appear.
      const ReportBatch::TReportBatch batch;
      Basic::ShowMsg("only one");
      QVERIFY(shown.Reports().empty());
    }
    // One report is shown as it is.
    QCOMPARE(shown.Reports().size(), std::size_t{1});
    QCOMPARE(shown.Reports().front().text, std::string("only one"));
    QCOMPARE(shown.Reports().front().caption, std::string("Velkoran Message"));

    shown.Clear();
    {
      const ReportBatch::TReportBatch batch;
      // 23 reports are three more than the box lists: 20 lines are kept and the last line says
      // "... and 3 more".
      for (int i = 1; i <= 23; ++i) Basic::ShowError("Area " + std::to_string(i), "Unit X");
    }
    QCOMPARE(shown.Reports().size(), std::size_t{1});
    const Basic::Report& report = shown.Reports().front();
    QCOMPARE(report.caption, std::string("Velkoran Error"));
    const QString text = QString::fromStdString(report.text);
    QCOMPARE(report.kind, Basic::ReportKind::Error);
    QCOMPARE(text.count(QStringLiteral("[Unit X]")), 20);
    QVERIFY(text.startsWith(QStringLiteral("Area 1 [Unit X]\r\nArea 2 [Unit X]\r\n")));
    // Area 21 is the first one left out.
    QVERIFY(!text.contains(QStringLiteral("Area 21")));
    QVERIFY(text.endsWith(QStringLiteral("\r\nArea 20 [Unit X]\r\n... and 3 more")));

    // A notice first and an error after: the box is an error's box.
    shown.Clear();
    {
      const ReportBatch::TReportBatch batch;
      Basic::ShowMsg("noted");
      Basic::ShowError("Area 1", "Unit X");
    }
    QCOMPARE(shown.Reports().size(), std::size_t{1});
    QCOMPARE(shown.Reports().front().kind, Basic::ReportKind::Error);
    QCOMPARE(shown.Reports().front().caption, std::string("Velkoran Error"));
    // A notice is joined without a unit in brackets, and the order of the calls is kept although
    // the error decides the caption and kind.
    QCOMPARE(shown.Reports().front().text, std::string("noted\r\nArea 1 [Unit X]"));

    // Nothing met, nothing shown.
    shown.Clear();
    { const ReportBatch::TReportBatch batch; }
    QVERIFY(shown.Reports().empty());
  }

  void twelveDistinctIcons() {
    QSet<QByteArray> pictures;
    for (int i = 0; i < ToolIcons::kCount; ++i) {
      const QIcon icon = ToolIcons::Icon(i);
      QVERIFY(!icon.isNull());
      const QImage image = icon.pixmap(16, 16).toImage();
      QCOMPARE(image.size(), QSize(16, 16));
      // The bytes are copied into the array, as the image is gone at the end of the loop's step.
      // Icons are compared by their pixels, so two with the same picture would make the set
      // smaller than kCount.
      pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                 static_cast<qsizetype>(image.sizeInBytes())));
    }
    QCOMPARE(pictures.size(), ToolIcons::kCount);
    // The first index past the end gives a null icon.
    QVERIFY(ToolIcons::Icon(ToolIcons::kCount).isNull());
    QVERIFY(!ToolIcons::ApplicationIcon().isNull());
  }

  void layoutRules() {
    EditAreasLayout::TInput in;
    in.bandHeight = 40;
    in.windowWidth = 400;
    in.clientHeight = 280;
    in.statusHeight = 20;
    in.areaLabelWidth = 100;
    in.progressHeight = 12;
    const EditAreasLayout::TOutput out = EditAreasLayout::Compute(in);
    QCOMPARE(out.toolBarWidth, 379);
    QCOMPARE(out.areaLabel, QPoint(15, 52));
    // The height is what remains of the client area below the list's top: 280 - 66 - 20 for the
    // status bar - 5 = 189.
    QCOMPARE(out.areaList, QRect(15, 66, 208, 280 - 66 - 20 - 5));
    QCOMPARE(out.linkList, QRect(241, 66, 137, 280 - 66 - 20 - 5));
    QCOMPARE(out.linkLabel, QPoint(241, 52));
    // The bar starts 5 past the area label, 15 + 100 + 5 = 120, and ends level with the area list:
    // 120 + 103 = 15 + 208 = 223.
    QCOMPARE(out.progress, QRect(120, 53, 103, 12));
    // Whole rows of 15 plus a frame of 1 above and below: 189 - 2 = 187 holds 12 rows, so 12 * 15
    // + 2 = 182. A height that already fits is unchanged, and one too small for a row leaves just
    // the frame, 2.
    QCOMPARE(EditAreasLayout::WholeItemsHeight(189, 15, 1), 182);
    QCOMPARE(EditAreasLayout::WholeItemsHeight(182, 15, 1), 182);
    QCOMPARE(EditAreasLayout::WholeItemsHeight(1, 15, 1), 2);
  }
};

// Creates the QApplication that the icons and the message box need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(UiUnitsTest)
#include "UiUnitsTest.moc"
