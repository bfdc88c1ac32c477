#include "cli/ReportPrinter.h"

namespace ReportPrinter {

std::string OneLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r' || message[i] == '\n') {
      if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      line += " / ";
    } else {
      line += message[i];
    }
  }
  return line;
}

std::string NoticeText(std::string_view text) {
  std::string notice;
  notice.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) notice += text[i];
  }
  notice += '\n';
  return notice;
}

Printer::Printer(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {
  m_previous = Basic::SetReportSink([this](const Basic::Report& report) {
    // The work was done: a warning does not make the command fail.
    if (report.kind == Basic::ReportKind::Warning) {
      m_err << "warning: " << OneLine(report.text) << '\n';
      return;
    }
    m_reported = true;
    if (report.kind == Basic::ReportKind::Error) {
      m_err << "error: " << OneLine(report.message) << " [" << report.sender << "]\n";
    } else {
      m_out << NoticeText(report.text);
    }
  });
}

Printer::~Printer() { Basic::SetReportSink(m_previous); }

}  // namespace ReportPrinter
