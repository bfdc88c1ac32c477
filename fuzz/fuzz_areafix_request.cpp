// Requests to the area robot: any body parses without a fault, every command
// line is one line of the body, and the caps hold.

#include "FuzzSupport.h"
#include "areafix/Request.h"

namespace {

using FuzzSupport::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(bytes), size);
  const AreaFix::Request request = AreaFix::ParseRequest(body);
  Check(!request.refusal || request.commands.empty(), "a refused request keeps commands");
  Check(request.commands.size() <= AreaFix::kMaxCommandLines, "more commands than the cap");
  const std::string_view text = body.substr(0, body.find('\0'));
  for (const AreaFix::Command& command : request.commands) {
    Check(!command.line.empty(), "an empty command line");
    Check(command.line.find_first_of("\r\n") == std::string::npos, "a command spans lines",
          command.line);
    Check(command.line.front() != '\x01', "a kludge taken as a command", command.line);
    Check(text.find(command.line) != std::string_view::npos, "a command not in the body",
          command.line);
    const bool subscription =
        command.verb == AreaFix::Verb::Subscribe || command.verb == AreaFix::Verb::Unsubscribe;
    Check(subscription != command.target.empty(), "a target without a subscription command",
          command.line);
  }
  return 0;
}
