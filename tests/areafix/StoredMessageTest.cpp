// The stored message format: the header field by field, kludges, addresses.

#include <gtest/gtest.h>

#include "areafix/ReplyMessage.h"
#include "areafix/StoredMessage.h"

namespace {

using AreaFix::MessageHeader;
using AreaFix::StoredMessage;

// The numeric fields all differ, so two fields swapped by the writer or the reader show up. Values
// such as 0x0102 also show the byte order, which equal bytes would hide.
MessageHeader SampleHeader() {
  MessageHeader h;
  h.fromUserName = "Ivan Petrov";
  h.toUserName = "AreaFix";
  h.subject = "secret";
  h.dateTime = "05 Mar 24  10:20:30";
  h.timesRead = 0x0102;
  h.destNode = 1234;
  h.origNode = 52;
  h.cost = 7;
  h.origNet = 5020;
  h.destNet = 5021;
  h.destZone = 2;
  h.origZone = 3;
  h.destPoint = 4;
  h.origPoint = 5;
  h.replyTo = 0x0A0B;
  h.attribute = 0x0101;
  h.nextReply = 0xFFFE;
  return h;
}

TEST(StoredMessage, HeaderIsTheStandardLayoutAndReadsBack) {
  const std::string bytes = AreaFix::WriteHeader(SampleHeader());
  // Four text fields of 36, 36, 72 and 20 bytes and 13 words of two bytes make 164 + 26 = 190. In
  // the words, destNode 1234 is 0x04D2 and so appears as D2 04, and origNet 5020 is 0x139C,
  // written as 9C 13.
  ASSERT_EQ(bytes.size(), 190U);
  EXPECT_EQ(bytes.substr(0, 12), std::string("Ivan Petrov\0", 12));
  EXPECT_EQ(bytes.substr(36, 8), std::string("AreaFix\0", 8));
  EXPECT_EQ(bytes.substr(72, 7), std::string("secret\0", 7));
  EXPECT_EQ(bytes.substr(144, 20), std::string("05 Mar 24  10:20:30\0", 20));
  // Little-endian words from 164 on, in the standard's order.
  EXPECT_EQ(bytes.substr(164, 26), std::string("\x02\x01\xD2\x04\x34\x00\x07\x00\x9C\x13"
                                               "\x9D\x13\x02\x00\x03\x00\x04\x00\x05\x00"
                                               "\x0B\x0A\x01\x01\xFE\xFF",
                                               26));
  StoredMessage message;
  message.header = SampleHeader();
  message.body = "\x01MSGID: 3:5020/52.5 abcd1234\r+RU.FIDO\r";
  const auto read = AreaFix::ReadStoredMessage(AreaFix::WriteStoredMessage(message));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->header, SampleHeader());
  EXPECT_EQ(read->body, message.body);
  EXPECT_FALSE(read->bytesAfterEnd);
}

TEST(StoredMessage, LongFieldsAreCutToLeaveTheirNul) {
  MessageHeader h;
  h.subject = std::string(100, 'x');
  const auto read = AreaFix::ReadStoredMessage(AreaFix::WriteHeader(h));
  ASSERT_TRUE(read);
  // The subject field has 72 bytes, one of them for the NUL, so 71 of the 100 characters stay.
  EXPECT_EQ(read->header.subject, std::string(71, 'x'));
  // A message of another program that filled a field to its last byte: that
  // byte is where the NUL belongs, and the message reads back as written.
  std::string filled = AreaFix::WriteHeader({});
  // Fills all 36 bytes of fromUserName, leaving no NUL inside the field; a reader that searched
  // for one would run on into toUserName.
  filled.replace(0, 36, std::string(36, 'F'));
  const auto other = AreaFix::ReadStoredMessage(filled + "body");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->header.fromUserName, std::string(35, 'F'));
  // A second round trip must not shorten the name again: 35 characters and the NUL fill the field
  // exactly.
  const auto again = AreaFix::ReadStoredMessage(AreaFix::WriteStoredMessage(*other));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->header.fromUserName, other->header.fromUserName);
}

TEST(StoredMessage, ShortBytesAreNoMessageAndTheBodyEndsAtNul) {
  EXPECT_FALSE(AreaFix::ReadStoredMessage(std::string(189, 'a')));
  const std::string header = AreaFix::WriteHeader({});
  const auto noNul = AreaFix::ReadStoredMessage(header + "+A\r");
  ASSERT_TRUE(noNul);
  // A body without a closing NUL runs to the last byte.
  EXPECT_EQ(noNul->body, "+A\r");
  const auto inner = AreaFix::ReadStoredMessage(header + std::string("+A\r\0+B\r\0\0", 9));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->body, "+A\r");
  // Text after the first NUL is left out of the body but flagged; further NULs alone, as in the
  // next case, don't raise the flag.
  EXPECT_TRUE(inner->bytesAfterEnd);
  EXPECT_FALSE(AreaFix::ReadStoredMessage(header + std::string("+A\0\0\0", 5))->bytesAfterEnd);
}

TEST(StoredMessage, AddressesComeFromIntlAndPointKludges) {
  StoredMessage message;
  message.header = SampleHeader();
  // Without kludges: the header's fields.
  EXPECT_EQ(AreaFix::SenderAddress(message, 2).Text(), "3:5020/52.5");
  EXPECT_EQ(AreaFix::AddresseeAddress(message, 2).Text(), "2:5021/1234.4");
  // INTL names the addressee first and the sender second; FMPT and TOPT give their points. With
  // TOPT 0 the header's destPoint 4 no longer shows. The literal is split before FMPT because a
  // hex escape takes every hex digit that follows it, so the F would become part of the character.
  message.body =
      "\x01INTL 2:5020/1234 2:463/68\r\x01"
      "FMPT 3\r\x01TOPT 0\rtext\r";
  EXPECT_EQ(AreaFix::SenderAddress(message, 2).Text(), "2:463/68.3");
  EXPECT_EQ(AreaFix::AddresseeAddress(message, 2).Text(), "2:5020/1234");
  // A zone of 0 and no INTL: the system's zone.
  message.body.clear();
  // Only the zone falls back to the argument 2; net, node and point still come from the header.
  message.header.origZone = 0;
  EXPECT_EQ(AreaFix::SenderAddress(message, 2).Text(), "2:5020/52.5");
}

TEST(StoredMessage, ReplyCarriesTheKludgesOfTheStandards) {
  StoredMessage request;
  request.header.fromUserName = "Ivan Petrov";
  request.body = "\x01MSGID: 2:463/68.3 0badf00d\r+A\r";
  AreaFix::ReplyAddressing addressing;
  addressing.ours = {2, 5020, 1234, 0};
  addressing.theirs = {2, 463, 68, 3};
  addressing.requestNumber = 17;
  addressing.serial = "12345678";
  const StoredMessage reply = AreaFix::MakeReply(request, addressing, {"+A: subscribed", ""});
  // TOPT 3 carries the point of theirs, and there is no FMPT because ours has point 0. REPLY
  // repeats the request's MSGID, and the empty reply line becomes the lone \r before the tear
  // line.
  EXPECT_EQ(reply.body,
            "\x01INTL 2:463/68 2:5020/1234\r\x01TOPT 3\r\x01MSGID: 2:5020/1234 12345678\r"
            "\x01REPLY: 2:463/68.3 0badf00d\r+A: subscribed\r\r--- Velkoran AreaFix\r");
  EXPECT_EQ(reply.header.fromUserName, "AreaFix");
  EXPECT_EQ(reply.header.toUserName, "Ivan Petrov");
  EXPECT_EQ(reply.header.attribute, AreaFix::kAttrPrivate | AreaFix::kAttrLocal);
  EXPECT_EQ(reply.header.replyTo, 17);
  EXPECT_EQ(reply.header.destNet, 463);
  EXPECT_EQ(reply.header.destPoint, 3);
  EXPECT_EQ(reply.header.origNode, 1234);
  // Read back from its bytes, the reply names the same two addresses.
  const auto read = AreaFix::ReadStoredMessage(AreaFix::WriteStoredMessage(reply));
  ASSERT_TRUE(read);
  // The zone argument is 1 here, unlike either address, so the zone 2 in the results has to come
  // from the message itself.
  EXPECT_EQ(AreaFix::SenderAddress(*read, 1).Text(), "2:5020/1234");
  EXPECT_EQ(AreaFix::AddresseeAddress(*read, 1).Text(), "2:463/68.3");
  // 19 characters plus the NUL fill the 20-byte date field exactly.
  EXPECT_EQ(AreaFix::MessageDateTime(0).size(), 19U);
}

}  // namespace
