/*
 * Goes through a netmail folder once and answers the requests addressed to the robot.
 * AnswerNetmail lists the messages and hands each to Answerer::Take, which reads it, filters it,
 * looks it up in the processed record and passes it to Answer. A real run goes begun, area edit,
 * reply file, received bit, done, in that order, so that a later run can tell a request that was
 * taken up but not closed. A dry run takes the Trial branch, with no record and no reply file.
 */
#include "areafix/NetmailRun.h"

#include <algorithm>
#include <optional>

#include "areafix/Answer.h"
#include "areafix/MessageFiles.h"
#include "areafix/ProcessedRecord.h"
#include "areafix/ReplyMessage.h"
#include "areafix/Request.h"
#include "areafix/StoredMessage.h"
#include "core/FileSys.h"
#include "core/IoError.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"

namespace AreaFix {
namespace {

// A body one byte beyond the cap (and its NUL) is enough to refuse it.
constexpr std::size_t kReadLimit = kHeaderSize + kMaxRequestBytes + 2;

const std::vector<std::string> kInterrupted = {
    "An earlier run stopped while it answered this request; it is not made again.",
    "Send %QUERY to see your subscriptions.",
    "",
    std::string(kHelpLine),
};

// Holds what the messages of one run share: the record, the area image and the next number to try.
class Answerer {
 public:
  Answerer(const NetmailRun& run, const std::vector<Link>& links, unsigned long firstNumber)
      : m_run(run), m_links(links), m_nextNumber(firstNumber) {
    // Brought to the robot's form (no .0) because ForTheRobot compares addresses as text.
    for (const std::string& address : run.ourAddresses) m_ours.push_back(NodeAddressText(address));
    const std::optional<NetAddress> system = ParseNodeAddress(SelfVar::SysAddress);
    m_defaultZone = system ? system->zone : 0;
    // The record's constructor takes the folder's lock, held until the Answerer goes; a dry run
    // neither takes it nor reads the marks.
    if (!run.dryRun) m_record.emplace(run.dir);
  }

  void Take(const MessageFile& file) {
    const std::string path = InFolder(m_run.dir, file.name);
    MessageBytes bytes;
    try {
      bytes = ReadMessageFile(path, kReadLimit);
    } catch (const Basic::IoError& error) {
      Warn(file, std::string(error.what()) + "; left alone");
      return;
    }
    // The file's full size goes in, as the bytes may be cut at kReadLimit.
    const std::string id = MessageIdentity(bytes.bytes, bytes.size);
    const std::optional<StoredMessage> message = ReadStoredMessage(bytes.bytes);
    if (!message) {
      // A short file is warned of once: Done is recorded below, and later real runs return here.
      if (Marked(id) != ProcessedRecord::Mark::None) return;
      Warn(file, "shorter than a message header (190 bytes); left alone");
      if (m_record) m_record->Done(id, file.name);
      return;
    }
    if (!ForTheRobot(*message)) return;
    const NetAddress from = SenderAddress(*message, m_defaultZone);
    const ProcessedRecord::Mark mark = Marked(id);
    // The id leaves out the attribute word, so a request whose received bit was cleared again is
    // still known and not answered twice.
    if (mark == ProcessedRecord::Mark::Done) return;
    if (mark == ProcessedRecord::Mark::Begun) {
      Warn(file, std::string("an earlier run stopped while it answered this request of ") +
                     from.Text() + "; not made again, the link is told");
      // Only a reply is made here, with no call to AnswerRequest, as the edit may already stand.
      Finish(file, id, *message, kInterrupted);
      return;
    }
    if (message->bytesAfterEnd)
      Warn(file, "the body ends at its first NUL byte; the bytes after it are no part of it");
    Answer(file, id, *message, from);
  }

 private:
  ProcessedRecord::Mark Marked(const std::string& id) const {
    return m_record ? m_record->Find(id) : ProcessedRecord::Mark::None;
  }

  void Warn(const MessageFile& file, const std::string& text) {
    Basic::ShowWarning(file.name + ": " + text);
  }

  bool ForTheRobot(const StoredMessage& message) const {
    if (!TFUnit::SameText(message.header.toUserName, kRobotName)) return false;
    if ((message.header.attribute & kAttrReceived) != 0) return false;
    const std::string to = AddresseeAddress(message, m_defaultZone).Text();
    return std::find(m_ours.begin(), m_ours.end(), to) != m_ours.end();
  }

  void Answer(const MessageFile& file, const std::string& id, const StoredMessage& message,
              const NetAddress& from) {
    const std::string password(TFUnit::GetWordView(1, TFUnit::Trim(message.header.subject)));
    const std::string sender = from.Text();
    const Asking asking{sender, password, message.body};
    if (m_run.dryRun) {
      Trial(file, asking);
      return;
    }
    // This must come before AnswerRequest, which may edit the area file; after a kill in between,
    // the next run finds begun.
    m_record->Begin(id, file.name);
    AreaFix::Answer answer;
    try {
      // One image for the whole folder: each request still reads the file
      // again when another program changed it.
      if (!m_image) m_image = Squish::LoadAreaFile();
      answer = AnswerRequest(m_links, asking, false, NetmailCoding(), &*m_image);
    } catch (...) {
      // Nothing of the request stands: a later run may take it up.
      m_image.reset();
      // Without this the id would stay begun and the next run would only send kInterrupted. Take
      // does not catch the exception, so the run ends here.
      m_record->Undo(id, file.name);
      throw;
    }
    if (TestStopAfterEdit()) TestStopAfterEdit()();
    if (answer.refusal) {
      Warn(file, std::string("request of ") + from.Text() + " refused: " + *answer.refusal);
    }
    Finish(file, id, message, answer.reply);
  }

  void Trial(const MessageFile& file, const Asking& asking) {
    const AreaFix::Answer answer = AnswerRequest(m_links, asking, true, m_run.trialCoding);
    std::string head = file.name;
    head += ": request of ";
    head += asking.from;
    if (answer.refusal) {
      head += " refused: ";
      head += *answer.refusal;
    }
    m_run.tell(head);
    for (const std::string& line : answer.reply) {
      std::string shown;
      if (!line.empty()) shown = "  ";
      shown += line;
      m_run.tell(shown);
    }
    if (answer.before != answer.after) m_run.showChange(answer.before, answer.after);
  }

  // The reply written, the request marked received, the record closed.
  void Finish(const MessageFile& file, const std::string& id, const StoredMessage& message,
              const std::vector<std::string>& lines) {
    ReplyAddressing addressing;
    addressing.ours = AddresseeAddress(message, m_defaultZone);
    addressing.theirs = SenderAddress(message, m_defaultZone);
    addressing.requestNumber = file.number;
    addressing.now = std::time(nullptr);
    addressing.serial = NewSerial();
    const std::string name = WriteNewMessage(
        m_run.dir, WriteStoredMessage(MakeReply(message, addressing, lines)), m_nextNumber);
    // The mark follows the reply: a stop before this line leaves the request unread and begun, so
    // the next run sends kInterrupted; a stop after it leaves the bit set, and ForTheRobot passes
    // the message over.
    SetAttributeBits(InFolder(m_run.dir, file.name), message.header.attribute, kAttrReceived);
    m_record->Done(id, file.name);
    m_run.tell(file.name + ": request of " + addressing.theirs.Text() + " answered in " + name);
  }

  const NetmailRun& m_run;
  const std::vector<Link>& m_links;
  std::vector<std::string> m_ours;
  int m_defaultZone = 0;
  // Empty in a dry run. Answer and Finish use it unchecked, since a dry run leaves Answer early
  // and cannot find a Begun mark.
  std::optional<ProcessedRecord> m_record;
  std::optional<Squish::AreaFileImage> m_image;
  unsigned long m_nextNumber;  // the number the next reply tries first
};

}  // namespace

void AnswerNetmail(const NetmailRun& run, const std::vector<Link>& links) {
  if (!FileSys::DirectoryExists(run.dir))
    throw Basic::IoError("Cannot read the netmail folder", run.dir, "no such folder");
  const std::vector<MessageFile> files = ListMessages(run.dir);
  // The list is sorted, so the last number is the highest: 12 gives 13, an empty folder gives 1.
  // Replies written during the run are not in this list and are not taken up.
  Answerer answerer(run, links, files.empty() ? 1 : files.back().number + 1);
  for (const MessageFile& file : files) answerer.Take(file);
}

// The function is empty until a test sets it, and Answer checks for that before the call.
std::function<void()>& TestStopAfterEdit() {
  static std::function<void()> stop;
  return stop;
}

}  // namespace AreaFix
