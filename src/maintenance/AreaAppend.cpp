#include "AreaAppend.h"

#include <algorithm>

#include "AreaSub.h"
#include "MessageBases.h"
#include "core/EditLock.h"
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

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A tag in a report: a long one is cut, it is shown to say which one.
std::string Quoted(std::string_view tag) {
  constexpr std::size_t kShown = 40;
  // Built piece by piece: "literal" + std::string trips GCC 12's -Wrestrict at -O3.
  std::string text = "\"";
  text += tag.substr(0, kShown);
  if (tag.size() > kShown) text += "...";
  text += '"';
  return text;
}

}  // namespace

std::optional<std::string> TagProblem(std::string_view tag) {
  if (tag.empty() || !std::all_of(tag.begin(), tag.end(), IsTagCharacter))
    return "Area tag " + Quoted(tag) +
           " must be one word of the characters ! to ~ without ; and \"";
  // A tag that starts like -pX or -0 would be read as a flag by every later edit.
  if (!IsLetterOrDigit(tag.front()))
    return "Area tag " + Quoted(tag) + " must start with a letter or a digit";
  if (tag.size() > kMaxTagLength)
    return "Area tag " + Quoted(tag) + " is longer than " + std::to_string(kMaxTagLength) +
           " characters";
  return std::nullopt;
}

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

std::optional<std::string> PlanAppendLine(const Squish::AreaFileImage& image, std::string_view tag,
                                          std::string_view baseName, Refusal* refusal) {
  Refusal ignored = Refusal::None;
  Refusal& why = refusal != nullptr ? *refusal : ignored;
  why = Refusal::Tag;
  const std::string_view trimmed = TFUnit::Trim(tag);
  if (const auto problem = TagProblem(trimmed)) {
    Basic::ShowError(*problem, kAppendAreaSender);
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
  return NewAreaLine(trimmed, SelfVar::EchoPath, base, SelfVar::SysAddress);
}

std::optional<std::string> PlanAppend(const Squish::AreaFileImage& image, std::string_view tag,
                                      std::string_view baseName, Refusal* refusal) {
  const std::optional<std::string> line = PlanAppendLine(image, tag, baseName, refusal);
  if (!line) return std::nullopt;
  return AppendedBytes(image.OriginalBytes(), *line);
}

bool AppendArea(Squish::AreaFileImage& image, std::string_view tag, std::string_view baseName,
                Refusal* refusal) {
  bool appended = false;
  Squish::EditAreaFile(image, [&](Squish::AreaFileImage& current) {
    const std::optional<std::string> line = PlanAppendLine(current, tag, baseName, refusal);
    appended = line.has_value();
    if (!appended) return;
    current.AppendLine(*line);
    current.Save("AppendArea");
  });
  return appended;
}

bool AppendArea(std::string_view tag, std::string_view baseName) {
  const FileLock::EditLock lock(SelfVar::AreaFile);
  Squish::AreaFileImage image = Squish::AreaFileImage::Load(SelfVar::AreaFile);
  return AppendArea(image, tag, baseName);
}

}  // namespace AreaAppend
