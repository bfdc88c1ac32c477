#pragma once
// The robot's reply as a stored message: from "AreaFix" to the sender,
// private and local, with the INTL, FMPT/TOPT, MSGID and REPLY kludges.

#include <ctime>
#include <string>
#include <vector>

#include "areafix/StoredMessage.h"

namespace AreaFix {

inline constexpr std::string_view kRobotName = "AreaFix";

struct ReplyAddressing {
  NetAddress ours;    // the address the request was sent to
  NetAddress theirs;  // the sender's
  unsigned long requestNumber = 0;
  std::time_t now = 0;
  std::string serial;  // eight hex digits for the MSGID
};

StoredMessage MakeReply(const StoredMessage& request, const ReplyAddressing& addressing,
                        const std::vector<std::string>& lines);

// The date and time field of a stored message: "01 Jan 86  02:34:56", local time.
std::string MessageDateTime(std::time_t time);

// A MSGID serial that no other reply of this system shares in practice.
std::string NewSerial();

}  // namespace AreaFix
