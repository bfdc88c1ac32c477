#include "AreaAppend.h"

#include <algorithm>

#include "AreaSub.h"
#include "MessageBases.h"
#include "core/FileLock.h"
#include "core/FileSys.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/TextFile.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"

namespace AreaAppend {
namespace {

// The tosser ends a line at ";" and reads '"' as a quote: either would cut the
// new line short and lose its path.
bool IsTagCharacter(char c) { return c >= '!' && c <= '~' && c != ';' && c != '"'; }

}  // namespace

std::string NewAreaLine(std::string_view tag, std::string_view echoPath, std::string_view baseName,
                        std::string_view sysAddress) {
  std::string line = "EchoArea ";
  line += tag;
  line += ' ';
  line += echoPath;
  line += FileSys::kNativeSeparator;
  line += baseName;
  line += " -$ -p";
  line += sysAddress;
  return line;
}

std::string AppendedBytes(std::string_view bytes, std::string_view line) {
  const std::string_view lineEnd = TFUnit::MostFrequentLineEnd(bytes);
  std::string result(bytes);
  // A last line that ends with either line end needs none more.
  if (!bytes.ends_with('\n')) result += lineEnd;
  result += line;
  // The next program that appends starts on a line of its own.
  result += lineEnd;
  return result;
}

std::string BaseNameOnDisk(const std::string& echoPath, std::string_view baseName) {
  const std::vector<std::string> names = AreaSub::SqdBaseNames(echoPath);
  if (std::find(names.begin(), names.end(), baseName) != names.end()) return std::string(baseName);
  for (const std::string& name : names) {
    if (TFUnit::SameText(name, baseName)) return name;
  }
  return std::string(baseName);
}

std::optional<std::string> PlanAppend(const Squish::AreaFileImage& image, std::string_view tag,
                                      std::string_view baseName, Refusal* refusal) {
  Refusal ignored = Refusal::None;
  Refusal& why = refusal != nullptr ? *refusal : ignored;
  why = Refusal::Tag;
  const std::string_view trimmed = TFUnit::Trim(tag);
  if (trimmed.empty() || !std::all_of(trimmed.begin(), trimmed.end(), IsTagCharacter)) {
    Basic::ShowError("Area tag \"" + std::string(tag) +
                         "\" must be one word of the characters ! to ~ without ; and \"",
                     kAppendAreaSender);
    return std::nullopt;
  }
  if (!image.Exists()) {
    why = Refusal::File;
    Basic::ShowError("Can't open \"" + image.Path() + "\"", kAppendAreaSender);
    return std::nullopt;
  }
  if (image.FindAreaLine(trimmed)) {
    Basic::ShowError("Area " + std::string(trimmed) + " already exists in " + image.Path(),
                     kAppendAreaSender);
    return std::nullopt;
  }
  const std::string base = BaseNameOnDisk(SelfVar::EchoPath, baseName);
  const std::string path = SelfVar::EchoPath + FileSys::kNativeSeparator + base;
  // The tosser would read another path, and a removal would delete another base.
  if (const auto c = MessageBases::UnfitCharacter(path)) {
    why = Refusal::Base;
    Basic::ShowError("Message base path \"" + path + "\" holds " + MessageBases::CharacterName(*c) +
                         ", which an area line cannot hold",
                     kAppendAreaSender);
    return std::nullopt;
  }
  why = Refusal::None;
  const std::string line = NewAreaLine(trimmed, SelfVar::EchoPath, base, SelfVar::SysAddress);
  return AppendedBytes(image.OriginalBytes(), line);
}

bool AppendArea(Squish::AreaFileImage& image, std::string_view tag, std::string_view baseName,
                Refusal* refusal) {
  bool appended = false;
  Squish::EditAreaFile(image, [&](Squish::AreaFileImage& current) {
    std::optional<std::string> bytes = PlanAppend(current, tag, baseName, refusal);
    appended = bytes.has_value();
    if (appended) current.SaveBytes(std::move(*bytes), "AppendArea");
  });
  return appended;
}

bool AppendArea(std::string_view tag, std::string_view baseName) {
  // The refusals are told once the lock is let go.
  const Basic::HeldReports afterTheLock;
  const FileLock::WriterLock lock(SelfVar::AreaFile);
  Squish::AreaFileImage image = Squish::AreaFileImage::Load(SelfVar::AreaFile);
  return AppendArea(image, tag, baseName);
}

}  // namespace AreaAppend
