/*
 * Builds reports and passes them to one replaceable sink, which is stderr until another is set.
 * HeldReports and ReportSubject put in a sink of their own and give the former one back at their
 * end, so nested ones must end in reverse order, as locals do.
 */
#include "Reports.h"

#include <iostream>
#include <utility>

namespace Basic {
namespace {

// A terminal or a log takes LF line breaks: a CR would overwrite the line.
void PrintToStderr(const Report& report) {
  std::string text;
  text.reserve(report.text.size());
  for (std::size_t i = 0; i < report.text.size(); ++i) {
    // "a\r\nb\rc" comes out as three lines: the CR before an LF is dropped, a lone CR becomes an
    // LF.
    if (report.text[i] != '\r') {
      text += report.text[i];
    } else if (i + 1 >= report.text.size() || report.text[i + 1] != '\n') {
      text += '\n';
    }
  }
  std::cerr << report.caption << ": " << text << '\n';
}

ReportSink& CurrentSink() {
  static ReportSink sink = PrintToStderr;
  return sink;
}

// A report whose whole text is the given one.
void ShowText(ReportKind kind, std::string_view caption, std::string_view text) {
  Report report;
  report.kind = kind;
  report.caption = std::string(caption);
  report.message = std::string(text);
  report.text = report.message;
  CurrentSink()(report);
}

}  // namespace

ReportSink SetReportSink(ReportSink sink) {
  // Calling an empty std::function would throw, so it stands for the stderr sink.
  if (!sink) sink = PrintToStderr;
  return std::exchange(CurrentSink(), std::move(sink));
}

void ShowError(std::string_view message, std::string_view sender) {
  Report report;
  report.kind = ReportKind::Error;
  report.caption = "Velkoran Error";
  report.message = std::string(message);
  report.sender = std::string(sender);
  report.text = "Error: " + report.message + "\r\n\nSender: " + report.sender +
                "\r\nSorry for possible inconvenience";
  CurrentSink()(report);
}

void ShowMsg(std::string_view text) { ShowText(ReportKind::Message, "Velkoran Message", text); }

void ShowGeneralError(std::string_view text) { ShowText(ReportKind::General, "Velkoran", text); }

void ShowWarning(std::string_view text) { ShowText(ReportKind::Warning, "Velkoran Warning", text); }

void Resend(const Report& report) { CurrentSink()(report); }

HeldReports::HeldReports()
    : m_previous(SetReportSink([this](const Report& report) { m_held.push_back(report); })) {}

HeldReports::~HeldReports() {
  // The former sink must be back before the loop: this object's own sink would append to m_held
  // while it is being walked.
  ReportSink previous = SetReportSink(std::move(m_previous));
  (void)previous;
  for (const Report& report : m_held) {
    try {
      CurrentSink()(report);
    } catch (...) {
      // A sink that fails must not end the program while it unwinds.
    }
  }
}

ReportSubject::ReportSubject(std::string subject)
    : m_subject(std::move(subject)), m_previous(SetReportSink([this](const Report& report) {
        // The report is const, so a copy is marked. With nested subjects the inner mark is set
        // first and the outer sink then overwrites it.
        Report marked = report;
        marked.subject = m_subject;
        m_previous(marked);
      })) {}

ReportSubject::~ReportSubject() { SetReportSink(std::move(m_previous)); }

std::string PadRight(std::string_view s, std::size_t width) {
  std::string result(s);
  // The width counts bytes, not letters.
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result;
}

}  // namespace Basic
