#include "cli/ReportPrinter.h"

#include "cli/TerminalText.h"

namespace ReportPrinter {

std::string Text(std::string_view message) {
  std::string text;
  text.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r') {
      if (i + 1 < message.size() && message[i + 1] == '\n') ++i;
      text += '\n';
    } else if (message[i] == '\n') {
      text += '\n';
    } else {
      // Each piece between line breaks escaped on its own, so LF stays LF.
      const std::size_t end = message.find_first_of("\r\n", i);
      const std::size_t stop = end == std::string_view::npos ? message.size() : end;
      text += TerminalText::Escaped(message.substr(i, stop - i));
      i = stop - 1;
    }
  }
  return TerminalText::ForLocale(text);
}

std::string NoticeText(std::string_view text) { return Text(text) + '\n'; }

Printer::Printer(std::ostream& err) : m_err(err) {
  m_previous = Basic::SetReportSink([this](const Basic::Report& report) {
    // The work was done: a warning does not make the command fail.
    if (report.kind == Basic::ReportKind::Warning) {
      m_err << "warning: " << Text(report.message) << '\n';
      return;
    }
    if (m_holding) {
      m_held.push_back(report);
      return;
    }
    m_reported = true;
    Print(report, "error");
  });
}

Printer::~Printer() { Basic::SetReportSink(m_previous); }

void Printer::HoldStartReports() { m_holding = true; }

void Printer::ReleaseStartReports(bool startEnded) {
  m_holding = false;
  for (const Basic::Report& report : m_held) Print(report, startEnded ? "error" : "warning");
  m_reported = m_reported || (startEnded && !m_held.empty());
  m_held.clear();
}

void Printer::Print(const Basic::Report& report, std::string_view kind) {
  m_err << kind << ": ";
  if (report.kind == Basic::ReportKind::Error) {
    m_err << Text(report.message) << " [" << report.sender << "]\n";
    return;
  }
  // The subject is the user's own input: a line break in it is shown escaped.
  if (!report.subject.empty()) {
    m_err << TerminalText::ForLocale(TerminalText::Escaped(report.subject)) << ": ";
  }
  m_err << Text(report.message) << '\n';
}

}  // namespace ReportPrinter
