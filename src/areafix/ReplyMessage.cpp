/*
 * Builds the robot's reply from the request it answers, as a StoredMessage in memory; writing it
 * is left to the caller. MakeReply fills the header first, then the body: kludge lines, the
 * answer's lines, the closing line. The time and the serial come in through ReplyAddressing, so
 * MakeReply reads no clock itself.
 */
#include "areafix/ReplyMessage.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace AreaFix {
namespace {

// Name brings its own separator, as INTL takes a blank and MSGID a colon and a blank. The line
// ends in CR without LF.
void KludgeLine(std::string& body, std::string_view name, std::string_view value) {
  body += '\x01';
  body += name;
  body += value;
  body += '\r';
}

std::uint16_t Word(int value) { return static_cast<std::uint16_t>(value); }

}  // namespace

StoredMessage MakeReply(const StoredMessage& request, const ReplyAddressing& addressing,
                        const std::vector<std::string>& lines) {
  const NetAddress& ours = addressing.ours;
  const NetAddress& theirs = addressing.theirs;
  StoredMessage reply;
  MessageHeader& h = reply.header;
  h.fromUserName = kRobotName;
  h.toUserName = request.header.fromUserName;
  h.subject = "AreaFix reply";
  h.dateTime = MessageDateTime(addressing.now);
  h.origZone = Word(ours.zone);
  h.origNet = Word(ours.net);
  h.origNode = Word(ours.node);
  h.origPoint = Word(ours.point);
  h.destZone = Word(theirs.zone);
  h.destNet = Word(theirs.net);
  h.destNode = Word(theirs.node);
  h.destPoint = Word(theirs.point);
  // The field has 16 bits, so only the low ones are kept: request 65539 gives 3.
  h.replyTo = Word(static_cast<int>(addressing.requestNumber & 0xFFFF));
  h.attribute = kAttrPrivate | kAttrLocal;

  NetAddress theirNode = theirs;
  NetAddress ourNode = ours;
  // INTL names the two nodes without their points, destination first; nonzero points follow in
  // FMPT and TOPT.
  theirNode.point = ourNode.point = 0;
  std::string& body = reply.body;
  KludgeLine(body, "INTL ", theirNode.Text() + " " + ourNode.Text());
  if (ours.point != 0) KludgeLine(body, "FMPT ", std::to_string(ours.point));
  if (theirs.point != 0) KludgeLine(body, "TOPT ", std::to_string(theirs.point));
  KludgeLine(body, "MSGID: ", ours.Text() + " " + addressing.serial);
  // A request without a MSGID gets a reply without a REPLY line.
  if (const auto msgid = Kludge(request.body, "MSGID")) KludgeLine(body, "REPLY: ", *msgid);
  for (const std::string& line : lines) {
    body += line;
    body += '\r';
  }
  body += "--- Velkoran AreaFix\r";
  return reply;
}

std::string MessageDateTime(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[32];
  // tm_year counts from 1900, so 2024 is 124 and prints as 24.
  std::snprintf(text, sizeof text, "%02d %s %02d  %02d:%02d:%02d", local.tm_mday,
                kMonths[local.tm_mon % 12], local.tm_year % 100, local.tm_hour, local.tm_min,
                local.tm_sec);
  return text;
}

std::string NewSerial() {
  // Its low 8 bits fill the space left by shifting the seconds, so up to 256 replies of one
  // process within one second differ.
  static std::atomic<unsigned> counter{0};
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  // The time in seconds, the process and a counter: distinct for the
  // replies of one run and, in practice, of runs one after another.
  const unsigned serial = (static_cast<unsigned>(seconds) << 8) ^
                          (static_cast<unsigned>(::getpid()) << 20) ^ (counter++ & 0xFFU);
  // Room for eight digits, zero padded, and the NUL.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", serial);
  return text;
}

}  // namespace AreaFix
