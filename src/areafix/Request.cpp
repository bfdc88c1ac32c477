/*
 * Turns a netmail body into a list of commands without knowing which areas exist. ParseRequest
 * cuts the body into lines and drops what is no command text, and ReadCommand gives each remaining
 * line a verb. A line that is not understood stays in the list as Unknown, so that the reply can
 * name it.
 */
#include "areafix/Request.h"

#include "core/Words.h"

namespace AreaFix {
namespace {

bool IsTearLine(std::string_view line) { return line == "---" || line.starts_with("--- "); }

bool HasBlank(std::string_view text) {
  return TFUnit::FindSeparator(text) != std::string_view::npos;
}

// The line must be trimmed and not empty, since front() is read at once; ParseRequest sees to
// both.
Command ReadCommand(std::string_view line) {
  Command command;
  command.line = std::string(line);
  if (line.front() == '%') {
    static constexpr std::pair<std::string_view, Verb> kWords[] = {
        {"%LIST", Verb::List},   {"%QUERY", Verb::Query},   {"%UNLINKED", Verb::Unlinked},
        {"%PAUSE", Verb::Pause}, {"%RESUME", Verb::Resume}, {"%HELP", Verb::Help}};
    for (const auto& [word, verb] : kWords) {
      // The whole line must equal the word, so "%LIST all" stays Unknown.
      if (TFUnit::SameText(line, word)) command.verb = verb;
    }
    return command;
  }
  Verb verb = Verb::Subscribe;
  std::string_view target = line;
  if (line.front() == '+' || line.front() == '-') {
    verb = line.front() == '+' ? Verb::Subscribe : Verb::Unsubscribe;
    // Blanks after the sign are dropped: "+ TAG" gives the target "TAG", and a lone "+" gives an
    // empty one, which stays Unknown.
    target = TFUnit::TrimLeft(line.substr(1));
  }
  // A tag is one word: a line of prose is no command.
  if (target.empty() || HasBlank(target)) return command;
  command.verb = verb;
  command.target = std::string(target);
  return command;
}

}  // namespace

Request ParseRequest(std::string_view body) {
  Request request;
  body = body.substr(0, body.find('\0'));
  // Measured after the cut at the NUL, so bytes behind it do not count. 65536 bytes pass, 65537
  // are refused.
  if (body.size() > kMaxRequestBytes) {
    request.refusal = "the request is larger than 64 KiB";
    return request;
  }
  std::size_t at = 0;
  while (at < body.size()) {
    const std::size_t end = body.find_first_of("\r\n", at);
    const std::size_t stop = end == std::string_view::npos ? body.size() : end;
    const std::string_view raw = body.substr(at, stop - at);
    at = stop;
    // Taking CR and then LF makes CR LF one line end, and either alone works too.
    if (at < body.size() && body[at] == '\r') ++at;
    if (at < body.size() && body[at] == '\n') ++at;
    if (!raw.empty() && raw.front() == '\x01') continue;
    const std::string_view line = TFUnit::Trim(raw);
    if (IsTearLine(line)) break;
    if (line.empty()) continue;
    // Tested before the line is added: 1000 lines pass, and the next one empties the list, so that
    // no part of a refused request can be carried out.
    if (request.commands.size() == kMaxCommandLines) {
      request.commands.clear();
      request.refusal = "the request has more than 1000 command lines";
      return request;
    }
    request.commands.push_back(ReadCommand(line));
  }
  return request;
}

std::string JoinedLines(const Request& request) {
  std::string joined;
  for (const Command& command : request.commands) {
    if (!joined.empty()) joined += "; ";
    joined += command.line;
  }
  return joined;
}

}  // namespace AreaFix
