// The read-only commands: what the area window, the link window, the
// add-message-base dialog and the area configuration dialog show.

#include <algorithm>
#include <unordered_set>

#include "cli/Commands.h"
#include "cli/Records.h"
#include "cli/TerminalText.h"
#include "core/CharCvt.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "maintenance/AreaSub.h"
#include "model/AreaConfig.h"
#include "model/AreaQueries.h"
#include "model/LinkEntries.h"

namespace Commands {
namespace {

using CliArgs::Parsed;
using CliArgs::UsageError;
using CliSession::Session;

// Undetermined leaves the switch by its break and falls to the shared return, so areas that
// disagree get neither of the caller's two words.
std::string CheckText(AreaConfig::Check check, std::string_view checked,
                      std::string_view unchecked) {
  switch (check) {
    case AreaConfig::Check::Checked:
      return std::string(checked);
    case AreaConfig::Check::Unchecked:
      return std::string(unchecked);
    case AreaConfig::Check::Undetermined:
      break;
  }
  return "undetermined";
}

// A purge that is switched on without a value needs its own word, since CheckText would return the
// empty Text. Checked with "30" gives "30", Checked with "" gives "on", and Unchecked gives "off"
// whatever Text holds.
std::string PurgeText(const AreaConfig::PurgeView& view) {
  if (view.State == AreaConfig::Check::Checked && view.Text.empty()) return "on";
  return CheckText(view.State, view.Text, "off");
}

// An empty choice is shown as a word, so that a line of show does not end after its colon.
std::string OrUndetermined(const std::string& text) { return text.empty() ? "undetermined" : text; }

// A negative button means the areas have no common link type. The sign is tested before the table
// is indexed; any other value must be a valid index of kLinkTypeNames, as no upper bound is
// checked here.
std::string LinkTypeText(int button) {
  return button < 0 ? "undetermined" : std::string(kLinkTypeNames[button]);
}

// Entries (mark + text) as records of the text and the state's name.
void PrintEntries(Session& session, const std::vector<std::string>& entries,
                  std::string_view textName, const Parsed& args) {
  const Records::Format format = Records::FormatOf(args);
  if (format == Records::Format::Text) {
    session.PrintLines(entries);
    return;
  }
  // The text form prints an entry whole, mark included; a record splits it into two cells. The
  // table keeps only a view of textName, so the caller's string must live until Print returns.
  Records::Table table{{textName, "state"}, {}};
  for (const std::string& entry : entries) {
    table.rows.push_back(
        {Records::Value::Text(std::string(Squish::EntryText(entry))),
         Records::Value::Text(std::string(Records::StateName(Squish::EntryMark(entry))))});
  }
  Records::Print(session, table, format);
}

void PrintTags(Session& session, const std::vector<std::string>& tags, const Parsed& args) {
  const Records::Format format = Records::FormatOf(args);
  if (format == Records::Format::Text) {
    session.PrintLines(tags);
    return;
  }
  // Built only for records, as the text form shows no transit flag. Tags are upper-cased both here
  // and at the lookup, so a difference in letter case between the two lists does not lose a match.
  std::unordered_set<std::string> transit;
  for (const std::string& tag : AreaSub::GetTransitAreas(session.Image())) {
    transit.insert(TFUnit::UpperCase(tag));
  }
  Records::Table table{{"tag", "transit"}, {}};
  for (const std::string& tag : tags) {
    table.rows.push_back({Records::Value::Text(tag),
                          Records::Value::Boolean(transit.count(TFUnit::UpperCase(tag)) > 0)});
  }
  Records::Print(session, table, format);
}

// A switch of the configuration in a record; null where the areas disagree.
Records::Value CheckValue(AreaConfig::Check check) {
  // Without this test Undetermined would compare unequal to Checked and come out as false.
  if (check == AreaConfig::Check::Undetermined) return Records::Value::Null();
  return Records::Value::Boolean(check == AreaConfig::Check::Checked);
}

// A purge count in a record: null when off or undetermined, the text of a
// value that is no decimal number (the tosser's file may hold one).
Records::Value PurgeValue(const AreaConfig::PurgeView& view) {
  if (view.State != AreaConfig::Check::Checked) return Records::Value::Null();
  // The word also keeps the digit test honest: all_of is true for an empty string, which
  // std::stoull would then refuse by throwing.
  const std::string text = view.Text.empty() ? "on" : view.Text;
  // Eighteen digits make at most 999999999999999999, which fits 64 bits, so std::stoull cannot
  // overflow. "30" becomes the number 30, while "on", "-5" or a run of 19 digits stays text.
  const bool digits = text.size() <= 18 && std::all_of(text.begin(), text.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
  return digits ? Records::Value::Number(std::stoull(text)) : Records::Value::Text(text);
}

// An AKA or a group in a record: null when the area has none (or the areas disagree).
Records::Value ChoiceValue(const std::string& text) {
  // The human form keeps these two cases apart, "undetermined" for the empty text and kNone as it
  // stands; a record folds both into null.
  if (text.empty() || text == AreaConfig::kNone) return Records::Value::Null();
  return Records::Value::Text(text);
}

// One setting in both of its forms, built side by side so that the text and record outputs share a
// name and an order. The name is a view and must refer to storage that outlives the field, as the
// literals in ShowFields do.
struct ShowField {
  std::string_view name;
  std::string text;       // the human form
  Records::Value record;  // the form of --format tsv and json
};

// The fields of the area configuration as "show" names them.
std::vector<ShowField> ShowFields(const AreaConfig::View& view) {
  // The order here is the order of the text lines and of the record columns. RunShow takes its
  // header from one call and its rows from others, so the names and their number must not depend
  // on the view.
  return {
      {"aka", OrUndetermined(view.Aka), ChoiceValue(view.Aka)},
      {"group", OrUndetermined(view.Group), ChoiceValue(view.Group)},
      {"link-type", LinkTypeText(view.LinkTypeButton),
       view.LinkTypeButton < 0
           ? Records::Value::Null()
           : Records::Value::Text(std::string(kLinkTypeNames[view.LinkTypeButton]))},
      {"visible", CheckText(view.Visible, "yes", "no"), CheckValue(view.Visible)},
      {"control-info", CheckText(view.ControlInfo, "yes", "no"), CheckValue(view.ControlInfo)},
      {"squish", CheckText(view.Squish, "yes", "no"), CheckValue(view.Squish)},
      {"store-last", PurgeText(view.StoreLast), PurgeValue(view.StoreLast)},
      {"save-new", PurgeText(view.SaveNew), PurgeValue(view.SaveNew)},
      {"days", PurgeText(view.Days), PurgeValue(view.Days)},
  };
}

// What show prints of areas: the dialog's view, and the description as the
// file holds it (CP866), which the view's CP1251 cannot carry whole.
struct Shown {
  AreaConfig::View view;
  std::string description;
};

// Folds the areas' lines into one summary: a single tag gives that area's own settings, several
// give what they share. A braced list is evaluated left to right, so Display reads the summary
// before its Description is moved out.
Shown ShownOf(Session& session, const std::vector<std::string>& tags) {
  AreaConfig::Summary summary;
  for (const std::string& tag : tags) AreaConfig::Fold(summary, session.Image().GetAreaLine(tag));
  return {AreaConfig::Display(summary), std::move(summary.Description)};
}

}  // namespace

void CheckNoOperands(const Parsed& args) {
  if (!args.operands.empty()) throw UsageError("unexpected argument " + args.operands.front());
}

// Keeps an empty selection from passing silently as "no areas". Operands together with --all are
// let through.
void CheckSelectors(const Parsed& args) {
  if (args.operands.empty() && !args.Has("--all"))
    throw UsageError("name an area (TAG) or give --all");
}

// A rule given without --filter would have no effect on the list, so it is refused instead of
// ignored.
void CheckAreas(const Parsed& args) {
  CheckNoOperands(args);
  const bool rules =
      args.Has("--show-transit") || args.Has("--must-have") || args.Has("--must-miss");
  if (rules && !args.Has("--filter")) throw UsageError("the filter rules need --filter");
}

void RunAreas(Session& session, const Parsed& args) {
  const Squish::AreaFileImage& image = session.Image();
  if (!args.Has("--filter")) {
    PrintTags(session, session.AreaList(), args);
    return;
  }
  // AreaWindowList is handed only the image; the filter reaches it through SelfVar, so these
  // settings must be complete before the call. They are process-wide and are not put back
  // afterwards.
  SelfVar::FilterSettings.ShowTransitAreas = args.Has("--show-transit");
  SelfVar::FilterSettings.MustHaveLinks = Session::CompleteAddresses(args.Values("--must-have"));
  SelfVar::FilterSettings.MustMissLinks = Session::CompleteAddresses(args.Values("--must-miss"));
  SelfVar::UseFilter = true;
  PrintTags(session, AreaSub::AreaWindowList(image), args);
}

void RunTransit(Session& session, const Parsed&) {
  session.PrintLines(AreaSub::GetTransitAreas(session.Image()));
}

void RunLinks(Session& session, const Parsed& args) {
  const std::vector<std::string> tags = session.Select(args.operands, args.Has("--all"));
  std::vector<std::string> links = AreaSub::CommonLinks(session.Image(), tags);
  // Sorting comes before the choice of format, so --sort orders text and records alike.
  if (args.Has("--sort")) Squish::SortLinksByAddress(links);
  PrintEntries(session, links, "address", args);
}

void RunKnownLinks(Session& session, const Parsed&) {
  session.PrintLines(Squish::GetKnownLinks(session.Image()));
}

// RunLinkAreas reads operands.front() without a test of its own, so this check must have passed
// first.
void CheckLinkAreas(const Parsed& args) {
  if (args.operands.size() != 1) throw UsageError("link-areas takes one ADDR");
}

void RunLinkAreas(Session& session, const Parsed& args) {
  const Squish::LinkedEchos finds =
      Squish::FindLinkedEchos(session.Image(), Session::CompleteAddress(args.operands.front()));
  if (Records::FormatOf(args) == Records::Format::Text) {
    // A hub's worth of areas, printed without a string kept for each.
    finds.ForEachEntry([&session](std::string_view entry) { session.PrintLine(entry); });
    return;
  }
  PrintEntries(session, finds.Entries(), "tag", args);
}

void RunUnusedBases(Session& session, const Parsed&) {
  // The result is not used here; asking for the image first lets a failure to get it come ahead of
  // the complaint about the folder.
  session.Image();
  RequireEchoPath("there is no message-base folder");
  std::vector<std::string> names = AreaSub::GetUnusedSQDFiles(session.Image());
  // Names that TextLess ranks as equal keep the order in which they were found.
  std::stable_sort(names.begin(), names.end(), TFUnit::TextLess);
  session.PrintNames(names);
}

// The two forms answer different questions: records give each area its own row, while the text
// form folds all selected areas into one view, where a setting they disagree on reads
// "undetermined".
void RunShow(Session& session, const Parsed& args) {
  const std::vector<std::string> tags = session.Select(args.operands, args.Has("--all"));
  const Records::Format format = Records::FormatOf(args);
  if (format != Records::Format::Text) {
    // One record per area, each area's own settings.
    Records::Table table{{"tag", "description"}, {}};
    // A default view serves only to obtain the names, so the header is there even when no row
    // follows. The views stay valid after this temporary list is gone because they point at
    // literals.
    for (const ShowField& field : ShowFields(AreaConfig::View{})) table.names.push_back(field.name);
    for (const std::string& tag : tags) {
      Shown shown = ShownOf(session, {tag});
      // These two cells match the two names the table starts with; the fields appended below
      // follow the header's order.
      std::vector<Records::Value> row{
          Records::Value::Text(tag),
          shown.description.empty() ? Records::Value::Null()
                                    : Records::Value::Description(std::move(shown.description))};
      for (ShowField& field : ShowFields(shown.view)) row.push_back(std::move(field.record));
      table.rows.push_back(std::move(row));
    }
    Records::Print(session, table, format);
    return;
  }
  const Shown shown = ShownOf(session, tags);
  // Raw output gets the file's CP866 bytes untouched. Otherwise they are decoded and escaped first
  // and fitted to the locale last, because ForLocale expects UTF-8.
  const std::string description =
      session.Raw() ? shown.description
                    : TerminalText::ForLocale(TerminalText::Cp866Text(shown.description));
  session.Out() << "description: " << description << '\n';
  for (const ShowField& field : ShowFields(shown.view)) {
    session.Out() << field.name << ": " << field.text << '\n';
  }
}

}  // namespace Commands
