#pragma once
// Unit AreaAppend: a message base of the message-base folder becomes a new
// area, its EchoArea line appended to the end of the area file.

#include <optional>
#include <string>
#include <string_view>

#include "model/AreaFileImage.h"

namespace AreaAppend {

inline constexpr std::string_view kAppendAreaSender = "Unit AreaAppend, proc AppendArea";

// "EchoArea " + Tag + " " + EchoPath + separator + BaseName + " -$ -p" + SysAddress.
std::string NewAreaLine(std::string_view tag, std::string_view echoPath, std::string_view baseName,
                        std::string_view sysAddress);

// Bytes with Line appended: the file's line end first unless the bytes
// already end with it, and the line end after the line.
std::string AppendedBytes(std::string_view bytes, std::string_view line);

// The name part of BaseName's .SQD file in EchoPath as it is spelled on disk:
// BaseName itself when it is one, else the first in other letter case (a
// name typed by hand); BaseName when there is none.
std::string BaseNameOnDisk(const std::string& echoPath, std::string_view baseName);

// The longest tag a new area takes: what the rebuild's columns hold.
inline constexpr std::size_t kMaxTagLength = 255;

// Why Tag (trimmed) cannot be a new area's tag: not one word of "!".."~"
// without ; and ", not starting with a letter or digit, or longer than
// kMaxTagLength; nothing when it can.
std::optional<std::string> TagProblem(std::string_view tag);

// The area file's bytes after adding the area, from the image read before;
// nothing after a report: a tag that is empty after trimming blanks, holds a
// character outside "!".."~" or one of ; and ", or names an area the file
// already has; a base path that an area line cannot hold.
// Why nothing was added: the tag (another one may do), the area file or the base.
enum class Refusal { None, Tag, File, Base };

// The new area's line, or nothing after a report as above.
std::optional<std::string> PlanAppendLine(const Squish::AreaFileImage& image, std::string_view tag,
                                          std::string_view baseName, Refusal* refusal = nullptr);

std::optional<std::string> PlanAppend(const Squish::AreaFileImage& image, std::string_view tag,
                                      std::string_view baseName, Refusal* refusal = nullptr);

// Adds the area to the area file (SelfVar settings) through the safe
// rewrite; false after a report. I/O failures throw Basic::IoError.
bool AppendArea(std::string_view tag, std::string_view baseName);
// The same on an image of the area file read before.
bool AppendArea(Squish::AreaFileImage& image, std::string_view tag, std::string_view baseName,
                Refusal* refusal = nullptr);

}  // namespace AreaAppend
