#include "AreaConfigWrite.h"

#include <algorithm>

#include "core/CharCvt.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaConfig.h"

namespace AreaConfig {
namespace {

FlagWrite Set(int flag, std::string value = {}) { return FlagWrite{flag, false, std::move(value)}; }
FlagWrite Remove(int flag) { return FlagWrite{flag, true, {}}; }

bool HasLineBreakOrControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; });
}

// A double quote ends the quoted flag early, and the tosser cuts every line
// at ";", which would drop the links written after the description.
bool BreaksTheLine(std::string_view text) {
  return text.find_first_of("\";") != std::string_view::npos || HasLineBreakOrControl(text);
}

// A character the area file's code page lacks would be stored as a gap byte
// (0x7F, itself a control character): what is written must be what is shown.
bool HasCharacterCp866Lacks(std::string_view cp1251) {
  return std::any_of(cp1251.begin(), cp1251.end(), [](char c) {
    return CharCvt::Cp1251ToCp866[static_cast<unsigned char>(c)] == 0x7F;
  });
}

// Counts and days as the tosser reads them: a plain decimal number that fits its counters.
bool IsCount(std::string_view text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<FlagWrite> Refuse() {
  Basic::ShowMsg(kInvalidValue);
  return std::nullopt;
}

}  // namespace

std::vector<Squish::LineEdit> WriteStep(const std::vector<std::string>& tags,
                                        const FlagWrite& write) {
  std::vector<Squish::LineEdit> edits;
  edits.reserve(tags.size());
  for (const std::string& tag : tags) {
    Squish::LineEdit edit;
    edit.kind = write.Remove ? Squish::LineEdit::Kind::RemoveFlag : Squish::LineEdit::Kind::SetFlag;
    edit.area = tag;
    edit.flag = write.Flag;
    edit.value = write.Value;
    edits.push_back(std::move(edit));
  }
  return edits;
}

std::string TrimField(std::string_view text) { return std::string(TFUnit::Trim(text)); }

std::optional<FlagWrite> DescriptionWrite(std::string_view cp1251Text) {
  const std::string text = TrimField(cp1251Text);
  if (text.empty()) return Remove(SelfVar::kFlagDescription);
  if (BreaksTheLine(text) || HasCharacterCp866Lacks(text)) return Refuse();
  return Set(SelfVar::kFlagDescription, CharCvt::ConvertString(text, CharCvt::Cp1251ToCp866));
}

FlagWrite LinkTypeWrite(int button) {
  if (button <= 0) return Remove(SelfVar::kFlagLinkType);
  return Set(SelfVar::kFlagLinkType, std::to_string(button));
}

FlagWrite VisibleWrite(bool checked) {
  return checked ? Remove(SelfVar::kFlagTransit) : Set(SelfVar::kFlagTransit);
}

FlagWrite ControlInfoWrite(bool checked) {
  return checked ? Set(SelfVar::kFlagControlInfo) : Remove(SelfVar::kFlagControlInfo);
}

FlagWrite SquishWrite(bool checked) {
  return checked ? Set(SelfVar::kFlagSquish) : Remove(SelfVar::kFlagSquish);
}

FlagWrite PurgeOffWrite(int flag) { return Remove(flag); }

std::optional<FlagWrite> PurgeValueWrite(int flag, std::string_view text) {
  const std::string value = TrimField(text);
  if (!IsCount(value)) return Refuse();
  return Set(flag, value);
}

std::optional<FlagWrite> ComboWrite(int flag, std::string_view text,
                                    const std::vector<std::string>& items) {
  const bool listed = std::any_of(items.begin(), items.end(), [&](const std::string& item) {
    return TFUnit::SameText(item, text);
  });
  if (!listed) {
    Basic::ShowMsg(kSelectFromList);
    return std::nullopt;
  }
  if (TFUnit::SameText(text, kNone)) return Remove(flag);
  return Set(flag, std::string(text));
}

std::optional<FlagWrite> GroupWrite(std::string_view text) {
  return ComboWrite(SelfVar::kFlagGroup, TFUnit::UpperCase(text), GroupItems());
}

}  // namespace AreaConfig
