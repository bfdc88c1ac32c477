/*
 * Turns a report into a message box, decoding its text and line ends, and runs it as the sink.
 */
#include "ui/shared/MessageBoxSink.h"

#include <QMessageBox>
#include <memory>

#include "ui/shared/Cp1251.h"

namespace MessageBoxSink {

QMessageBox* MakeBox(const Basic::Report& report) {
  QString text = Cp1251::Decode(report.text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto* box =
      new QMessageBox(QMessageBox::NoIcon, Cp1251::Decode(report.caption), text, QMessageBox::Ok);
  // Keeps angle brackets in a report from being taken for markup.
  box->setTextFormat(Qt::PlainText);
  return box;
}

void ShowBox(const Basic::Report& report) {
  // The box has no parent, so whoever calls MakeBox must delete it.
  std::unique_ptr<QMessageBox> box(MakeBox(report));
  box->exec();
}

Basic::ReportSink Install() { return Basic::SetReportSink(ShowBox); }

}  // namespace MessageBoxSink
