#pragma once
// What the robot has taken up from a netmail folder: one line per step,
// appended and flushed to disk before the step's effect can be seen.
//
// A request is marked "begun" before its edit of the area file (on disk
// before the edit) and "done" once its reply is written and the message
// marked received. A run killed between the two leaves "begun": the next run
// cannot know how far it got, so it never makes the request again; it tells
// the link instead. A "done" lost with the power leaves "begun" too, so only
// "begun" needs to wait for the disk. Requests
// are known by the content of their message (not by its file name, which a
// tosser reuses), with the fields the robot itself changes left out.

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/FileLock.h"

namespace AreaFix {

class ProcessedRecord {
 public:
  enum class Mark { None, Begun, Done };

  // The record of Dir, held under its lock until destroyed: two runs on one
  // folder take turns. Throws FileLock::Busy or Basic::IoError.
  explicit ProcessedRecord(const std::string& dir);

  Mark Find(std::string_view id) const;
  void Begin(std::string_view id, std::string_view name);
  void Done(std::string_view id, std::string_view name);
  // The request's edit failed and nothing of it stands: it may be taken up again.
  void Undo(std::string_view id, std::string_view name);

 private:
  // Durable: on disk before the step's effect can happen.
  void Append(std::string_view step, std::string_view id, std::string_view name, bool durable);

  std::string m_path;
  FileLock::WriterLock m_lock;
  std::unordered_map<std::string, Mark> m_marks;
};

inline constexpr std::string_view kRecordName = "areafix.processed";

// The identity of a message's bytes (the file's size included), in hex.
std::string MessageIdentity(std::string_view bytes, std::size_t fileSize);

}  // namespace AreaFix
