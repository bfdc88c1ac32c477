#pragma once
// Unit Basic: the two ways the program speaks to the user, and PadRight.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Basic {

// Error: ShowError's report; Message: ShowMsg's notice; General: a failure
// no routine reported itself (an I/O error ending a command), shown as it is;
// Warning: the work was done, but something about it needs the user's eye.
enum class ReportKind { Error, Message, General, Warning };

// One report as the user sees it (caption and whole text) and its parts, so a
// front end that prints one line per report can build its own form.
struct Report {
  ReportKind kind = ReportKind::Message;
  std::string caption;
  std::string text;
  std::string message;  // ShowError's message, or ShowMsg's text
  std::string sender;   // empty for ShowMsg
  std::string subject;  // the user's input the report is about (ReportSubject), if named
};

using ReportSink = std::function<void(const Report&)>;

// Replaces the sink that receives every report; returns the previous one.
// Without a sink set, reports go to stderr.
ReportSink SetReportSink(ReportSink sink);

void ShowError(std::string_view message, std::string_view sender);
void ShowMsg(std::string_view text);
// The general error report: the failure's text under the caption "Velkoran".
void ShowGeneralError(std::string_view text);
void ShowWarning(std::string_view text);
// Hands a report held earlier to the current sink, as it was made.
void Resend(const Report& report);

// Holds back every report while alive and then hands them on in order,
// unless dropped: the reports of an edit that is made again on newer content.
class HeldReports {
 public:
  HeldReports();
  ~HeldReports();
  HeldReports(const HeldReports&) = delete;
  HeldReports& operator=(const HeldReports&) = delete;

  void Drop() { m_held.clear(); }

 private:
  std::vector<Report> m_held;
  ReportSink m_previous;
};

// While alive, every report is marked as being about Subject (a setting the
// user gave, "--group 7") as it is made, wherever it is shown later.
class ReportSubject {
 public:
  explicit ReportSubject(std::string subject);
  ~ReportSubject();
  ReportSubject(const ReportSubject&) = delete;
  ReportSubject& operator=(const ReportSubject&) = delete;

 private:
  std::string m_subject;
  ReportSink m_previous;
};

// S followed by as many spaces as make its length Width; S when already that long.
std::string PadRight(std::string_view s, std::size_t width);

}  // namespace Basic
