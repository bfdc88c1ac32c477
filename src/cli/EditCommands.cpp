// The link commands of the area window and the writes of the area
// configuration dialog, over every selected pair, in one pass.

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/Commands.h"
#include "cli/NoOpWarnings.h"
#include "cli/ReportPrinter.h"
#include "cli/TerminalText.h"
#include "core/CharCvt.h"
#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaConfig.h"
#include "model/AreaConfigWrite.h"
#include "model/SubscriptionEdits.h"

namespace Commands {
namespace {

using CliArgs::Parsed;
using CliArgs::UsageError;
using CliSession::Session;
using Squish::LineEdit;

// The edits in one pass; with --dry-run their diff instead. The real run is
// the editor's own: one read, the edits in order, at most one safe rewrite.
void Apply(Session& session, const std::vector<LineEdit>& edits, bool dryRun) {
  if (!dryRun) {
    Squish::ApplyLineEditsAndSave(session.EditableImage(), edits);
    return;
  }
  Squish::AreaFileImage image = session.Image();
  auto printDiff = [&] {
    session.PrintDiff(image.OriginalBytes(),
                      image.Touched() ? image.Bytes() : image.OriginalBytes());
  };
  try {
    Squish::ApplyLineEdits(image, edits);
  } catch (...) {
    printDiff();  // the edits before the failing one would stand
    throw;
  }
  printDiff();
}

// The link command over every selected pair of link (Written, completed) and
// area (the selectors of ListName), in the window's order.
void RunPairEdits(Session& session, const Parsed& args, LineEdit::Kind kind,
                  const std::vector<std::string>& written, std::string_view listName,
                  int state = 0) {
  std::vector<std::string> links;
  if (kind == LineEdit::Kind::SetLinkState) {
    links = Session::CompleteAddresses(written);
  } else {
    // An address the check rejects is reported and nothing is written.
    bool wrong = false;
    for (const std::string& typed : written) {
      std::optional<std::string> address = Squish::LinkAddressToEdit(typed);
      wrong = wrong || !address;
      if (address) links.push_back(std::move(*address));
    }
    if (wrong) return;
  }
  std::vector<std::string> tags = session.Select(args.List(listName), args.Has("--all"));
  const std::vector<LineEdit> edits = Squish::LinkCommandEdits(kind, std::move(tags), links, state);
  WarnAboutNoOps(session, kind, edits);
  Apply(session, edits, args.Has("--dry-run"));
}

void CheckLinksAndAreas(const Parsed& args, std::size_t operands, std::string_view listName) {
  if (args.operands.size() < operands) throw UsageError("name at least one link (ADDR)");
  if (args.List(listName).empty() && !args.Has("--all")) {
    throw UsageError("name the areas with " + std::string(listName) + " TAG... or give --all");
  }
}

std::optional<int> StateCode(std::string_view name) {
  static constexpr std::pair<std::string_view, int> kStates[] = {
      {"normal", 0}, {"ro", 1}, {"wo", 2}, {"disconnect", 3}, {"rowo", 4}};
  for (const auto& [stateName, code] : kStates) {
    if (TFUnit::SameText(name, stateName)) return code;
  }
  return std::nullopt;
}

std::optional<int> LinkTypeButton(std::string_view name) {
  for (int button = 0; button < static_cast<int>(kLinkTypeNames.size()); ++button) {
    if (TFUnit::SameText(name, kLinkTypeNames[button])) return button;
  }
  return std::nullopt;
}

// Settings of the config command that exclude each other.
constexpr std::pair<std::string_view, std::string_view> kExclusive[] = {
    {"--description", "--no-description"},
    {"--visible", "--transit"},
    {"--control-info", "--no-control-info"},
    {"--squish", "--no-squish"},
};

bool IsSetting(std::string_view name) {
  return name != "--all" && name != "--dry-run" && name != "--raw";
}

char32_t CodePoint(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  if (utf8.size() == 1) return lead;
  char32_t cp = lead & (0x7F >> utf8.size());
  for (std::size_t i = 1; i < utf8.size(); ++i) cp = (cp << 6) | (utf8[i] & 0x3F);
  return cp;
}

// The first character of valid UTF-8 text that a description cannot hold:
// one CP866 lacks (it would be lost), or a control character (a line break
// would split the area's line); nothing when every character fits.
std::optional<std::string> UnstorableCharacter(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t end = pos + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character = utf8.substr(pos, end - pos);
    const auto cp1251 = static_cast<unsigned char>(CharCvt::Utf8ToCp1251(character)->front());
    if (cp1251 < 0x20 || cp1251 == 0x7F || CharCvt::Cp1251ToCp866[cp1251] == 0x7F) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(CodePoint(character)));
      // Appended piece by piece: a literal + string trips a false -Wrestrict of GCC 12 at -O3.
      std::string named = "\"";
      named += TerminalText::Escaped(character);
      named += "\" (";
      named += code;
      named += ')';
      return named;
    }
    pos = end;
  }
  return std::nullopt;
}

// The description argument as UTF-8: it comes in the locale's character set.
std::string DescriptionUtf8(const std::string& argument) {
  std::optional<std::string> text = TerminalText::FromLocale(argument);
  if (!text || !CharCvt::Utf8ToCp1251(*text)) {
    throw UsageError("--description: the text is not valid " + TerminalText::LocaleCharset());
  }
  return std::move(*text);
}

// What one setting of the config command writes, checked as its control does.
std::optional<AreaConfig::FlagWrite> SettingWrite(const CliArgs::Option& option,
                                                  const std::vector<std::string>& akaItems) {
  const std::string& name = option.name;
  const std::string& value = option.value;
  if (name == "--description") {
    return AreaConfig::DescriptionWrite(*CharCvt::Utf8ToCp1251(DescriptionUtf8(value)));
  }
  if (name == "--no-description") return AreaConfig::DescriptionWrite("");
  if (name == "--aka") {
    const std::string aka =
        TFUnit::SameText(value, AreaConfig::kNone) ? value : Session::CompleteAddress(value);
    return AreaConfig::ComboWrite(SelfVar::kFlagAka, aka, akaItems);
  }
  if (name == "--group") return AreaConfig::GroupWrite(value);
  if (name == "--link-type") return AreaConfig::LinkTypeWrite(*LinkTypeButton(value));
  if (name == "--visible" || name == "--transit")
    return AreaConfig::VisibleWrite(name == "--visible");
  if (name == "--control-info" || name == "--no-control-info") {
    return AreaConfig::ControlInfoWrite(name == "--control-info");
  }
  if (name == "--squish" || name == "--no-squish")
    return AreaConfig::SquishWrite(name == "--squish");
  const int flag = name == "--store-last" ? SelfVar::kFlagStoreLast
                   : name == "--save-new" ? SelfVar::kFlagSaveNew
                                          : SelfVar::kFlagDays;
  if (TFUnit::SameText(value, "off")) return AreaConfig::PurgeOffWrite(flag);
  return AreaConfig::PurgeValueWrite(flag, value);
}

}  // namespace

void CheckAddLink(const Parsed& args) { CheckLinksAndAreas(args, 1, "--to"); }

void RunAddLink(Session& session, const Parsed& args) {
  RunPairEdits(session, args, LineEdit::Kind::AddLink, args.operands, "--to");
}

void CheckRemoveLink(const Parsed& args) { CheckLinksAndAreas(args, 1, "--from"); }

void RunRemoveLink(Session& session, const Parsed& args) {
  RunPairEdits(session, args, LineEdit::Kind::RemoveLink, args.operands, "--from");
}

void CheckSetState(const Parsed& args) {
  if (args.operands.empty() || !StateCode(args.operands.front())) {
    throw UsageError("name the state: normal, ro, wo, rowo or disconnect");
  }
  CheckLinksAndAreas(args, 2, "--in");
}

void RunSetState(Session& session, const Parsed& args) {
  const std::vector<std::string> links(args.operands.begin() + 1, args.operands.end());
  RunPairEdits(session, args, LineEdit::Kind::SetLinkState, links, "--in",
               *StateCode(args.operands.front()));
}

void CheckConfig(const Parsed& args) {
  CheckSelectors(args);
  for (const auto& [first, second] : kExclusive) {
    if (args.Has(first) && args.Has(second)) {
      throw UsageError(std::string(first) + " and " + std::string(second) + " exclude each other");
    }
  }
  bool any = false;
  for (const CliArgs::Option& option : args.options) {
    any = any || IsSetting(option.name);
    if (option.name == "--link-type" && !LinkTypeButton(option.value)) {
      throw UsageError("--link-type takes global, reply, subj, flat, timeed or none");
    }
    if (option.name == "--description") {
      if (const auto character = UnstorableCharacter(DescriptionUtf8(option.value))) {
        throw UsageError("--description: the character " + *character +
                         " cannot be stored in CP866; nothing written");
      }
    }
  }
  if (!any) throw UsageError("config needs at least one setting");
}

void RunConfig(Session& session, const Parsed& args) {
  const std::vector<std::string> tags = session.Select(args.operands, args.Has("--all"));
  // The AKA list as the dialog fills it for these areas: only --aka is
  // checked against it, and reading every area's flags for it is most of
  // the work of a setting of every area.
  std::vector<std::string> akaItems;
  if (args.Has("--aka")) {
    AreaConfig::Summary summary;
    for (const std::string& tag : tags) AreaConfig::Fold(summary, session.Image().GetAreaLine(tag));
    akaItems = AreaConfig::AkaItems(SelfVar::FillComboByAKAs(), AreaConfig::Display(summary));
  }

  // Every setting is checked before anything is written.
  std::vector<LineEdit> edits;
  bool refused = false;
  for (const CliArgs::Option& option : args.options) {
    if (!IsSetting(option.name)) continue;
    // Messages are UTF-8 text: the description is named as it was decoded.
    const std::string value =
        option.name == "--description" ? DescriptionUtf8(option.value) : option.value;
    std::optional<AreaConfig::FlagWrite> write;
    {
      const Basic::ReportSubject subject(value.empty() ? option.name : option.name + " " + value);
      write = SettingWrite(option, akaItems);
    }
    if (!write) {
      refused = true;
      continue;
    }
    const std::vector<LineEdit> step = AreaConfig::WriteStep(tags, *write);
    edits.insert(edits.end(), step.begin(), step.end());
  }
  if (refused) return;
  Apply(session, edits, args.Has("--dry-run"));
}

}  // namespace Commands
