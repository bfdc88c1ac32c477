#pragma once
// Unit Basic: the two ways the program speaks to the user, and PadRight.

#include <functional>
#include <string>
#include <string_view>

namespace Basic {

// Error: ShowError's report; Message: ShowMsg's notice; General: a failure
// no routine reported itself (an I/O error ending a command), shown as it is.
enum class ReportKind { Error, Message, General };

// One report as the user sees it (caption and whole text) and its parts, so a
// front end that prints one line per report can build its own form.
struct Report {
  ReportKind kind = ReportKind::Message;
  std::string caption;
  std::string text;
  std::string message;  // ShowError's message, or ShowMsg's text
  std::string sender;   // empty for ShowMsg
};

using ReportSink = std::function<void(const Report&)>;

// Replaces the sink that receives every report; returns the previous one.
// Without a sink set, reports go to stderr.
ReportSink SetReportSink(ReportSink sink);

void ShowError(std::string_view message, std::string_view sender);
void ShowMsg(std::string_view text);
// The general error report: the failure's text under the caption "Velkoran".
void ShowGeneralError(std::string_view text);

// S followed by as many spaces as make its length Width; S when already that long.
std::string PadRight(std::string_view s, std::size_t width);

}  // namespace Basic
