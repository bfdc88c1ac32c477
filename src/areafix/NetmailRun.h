#pragma once
// The robot on the netmail folder of the node: every unread message to
// "AreaFix" at one of the node's addresses is answered once, with a reply
// message beside it, and marked received.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/Links.h"
#include "areafix/ReplyTexts.h"

namespace AreaFix {

struct NetmailRun {
  std::string dir;
  std::vector<std::string> ourAddresses;  // full, as vars.ctl names them
  bool dryRun = false;
  // What is done, one line at a time ("3.MSG: ... answered in 7.MSG").
  std::function<void(std::string_view)> tell;
  // A trial shows each reply (in this coding) and the change it would make.
  ReplyCoding trialCoding;
  std::function<void(const std::string& before, const std::string& after)> showChange;
};

// Answers the requests of the folder. A message that is refused or cannot be
// read is reported as a warning and the run goes on; throws (Basic::IoError,
// FileLock::Busy) only when the robot itself cannot work.
void AnswerNetmail(const NetmailRun& run, const std::vector<Link>& links);

// TEST ONLY: called between a request's edit and its reply, where a test
// stops the process as a kill would.
std::function<void()>& TestStopAfterEdit();

}  // namespace AreaFix
