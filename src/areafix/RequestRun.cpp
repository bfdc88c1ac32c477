/*
 * Carries out a parsed request in two steps: plan, then apply. Planner walks the commands in order
 * against its own view of the areas, queues line edits and words the outcome of each change.
 * RunRequest then applies all edits to the image at once, and only after that builds the lists,
 * from areas read again. Because the planner updates its view as it goes, a later command sees
 * what an earlier one did, though the image has not changed yet.
 */
#include "areafix/RequestRun.h"

#include <algorithm>

#include "areafix/AreaOffer.h"
#include "core/TagPattern.h"
#include "core/Words.h"
#include "model/SubscriptionEdits.h"

namespace AreaFix {
namespace {

using Squish::LineEdit;

// The two link states that %PAUSE and %RESUME exchange; PlanStates leaves a subscription in
// another state as it is.
constexpr int kNormal = 0;
constexpr int kDisconnected = 3;

// Link and coding are held by reference and must outlive the planner. Call Plan for the commands
// in order, apply Edits to the image, and only then call AreasAfter.
class Planner {
 public:
  // Descriptions: read them too, for the lists.
  Planner(const Squish::AreaFileImage& image, const Link& link, const ReplyCoding& coding,
          bool descriptions)
      : m_link(link),
        m_coding(coding),
        m_descriptions(descriptions),
        m_areas(ViewAreas(image, link, descriptions)) {}

  void Plan(const Command& command) {
    switch (command.verb) {
      case Verb::Subscribe:
      case Verb::Unsubscribe:
        if (TagPattern::IsPattern(command.target)) {
          PlanPattern(command);
        } else {
          PlanTag(command);
        }
        break;
      case Verb::Pause:
        PlanStates(command, kNormal, kDisconnected, "paused");
        break;
      case Verb::Resume:
        PlanStates(command, kDisconnected, kNormal, "resumed");
        break;
      case Verb::Unknown:
        Say(m_coding.request(command.line), "unknown command");
        break;
      default:
        break;  // lists: made once the changes are
    }
  }

  const std::vector<LineEdit>& Edits() const { return m_edits; }
  std::vector<std::string>& Lines() { return m_lines; }

  // The areas as the edits left them: only the edited lines changed, so
  // only they are read again.
  const std::vector<AreaView>& AreasAfter(const Squish::AreaFileImage& image) {
    // m_edited points into m_areas, so that vector must not grow or shrink between the first edit
    // and this call. An area changed by two commands stands in the list twice.
    ViewAreasAgain(image, m_link, m_descriptions, m_edited);
    m_edited.clear();
    return m_areas;
  }

 private:
  void Say(std::string_view subject, std::string_view outcome) {
    std::string line(subject);
    line += ": ";
    line += outcome;
    m_lines.push_back(std::move(line));
  }
  void SayArea(char sign, const AreaView& area, std::string_view outcome) {
    std::string subject(1, sign);
    subject += m_coding.tag(area.tag);
    Say(subject, outcome);
  }

  void Edit(LineEdit::Kind kind, AreaView& area, int state = 0) {
    m_edited.push_back(&area);
    LineEdit edit;
    edit.kind = kind;
    edit.area = area.tag;
    edit.link = m_link.address;
    edit.state = state;
    m_edits.push_back(std::move(edit));
  }

  // Subscribes or unsubscribes; tells when Tell, else only when it changes.
  bool Change(Verb verb, AreaView& area, bool tell) {
    const bool linked = area.state != kNotLinked;
    if (verb == Verb::Subscribe) {
      Edit(LineEdit::Kind::AddLink, area);
      // An area already linked keeps its state, so subscribing to a paused area does not resume
      // it.
      if (!linked) area.state = kNormal;
      if (tell || !linked) SayArea('+', area, linked ? "already subscribed" : "subscribed");
    } else {
      Edit(LineEdit::Kind::RemoveLink, area);
      area.state = kNotLinked;
      if (tell || linked) SayArea('-', area, linked ? "unsubscribed" : "not subscribed");
    }
    // Subscribing counts as a change when the area was not linked, unsubscribing when it was. For
    // a linked area and Subscribe this is true != true, hence false.
    return linked != (verb == Verb::Subscribe);
  }

  void PlanTag(const Command& command) {
    const AreaView* found = FindArea(m_areas, command.target);
    if (found == nullptr) {
      Say(m_coding.request(TFUnit::UpperCase(command.target)), "no such area");
      return;
    }
    // FindArea gives a pointer to const, so its position in m_areas is used to reach the same
    // element for writing.
    AreaView& area = m_areas[static_cast<std::size_t>(found - m_areas.data())];
    // Leaving an area is always open: the sysop may have linked it by hand.
    if (command.verb == Verb::Subscribe && !m_link.MayHave(area.group)) {
      Say(m_coding.tag(area.tag), "not allowed");
      return;
    }
    Change(command.verb, area, true);
  }

  // Handles a pattern as one command: areas that change get a line each, and a single line for the
  // pattern is added only when nothing changed or nothing was allowed.
  void PlanPattern(const Command& command) {
    std::vector<AreaView*> matches;
    for (AreaView& area : m_areas) {
      if (TagPattern::GlobMatch(command.target, area.tag)) matches.push_back(&area);
    }
    const std::string pattern = m_coding.request(TFUnit::UpperCase(command.target));
    // This test must come before the next one: with no areas at all both counts are 0, and the
    // reply would claim that the pattern matches every area.
    if (matches.empty()) return Say(pattern, "no such area");
    if (matches.size() == m_areas.size()) return Say(pattern, "matches every area; not done");
    bool allowed = false;
    bool changed = false;
    for (AreaView* area : matches) {
      // Areas outside the link's groups are passed over silently as long as another match is
      // allowed. Unsubscribing does not ask for the right, as in PlanTag.
      if (command.verb == Verb::Subscribe && !m_link.MayHave(area->group)) continue;
      allowed = true;
      // Change stands on the left of || so that it runs for each match; the other way round, the
      // first change would stop the rest from being made.
      changed = Change(command.verb, *area, false) || changed;
    }
    if (!allowed) return Say(pattern, "not allowed");
    if (!changed) {
      Say(std::string(1, command.verb == Verb::Subscribe ? '+' : '-') + pattern,
          command.verb == Verb::Subscribe ? "already subscribed" : "not subscribed");
    }
  }

  // Moves the areas in state From to state To and reports the count, as in "%PAUSE: 2 areas
  // paused". An area subscribed earlier in the same request is in the normal state by now and is
  // paused too.
  void PlanStates(const Command& command, int from, int to, std::string_view done) {
    std::size_t count = 0;
    for (AreaView& area : m_areas) {
      if (area.state != from) continue;
      Edit(LineEdit::Kind::SetLinkState, area, to);
      area.state = to;
      ++count;
    }
    const std::string word = TFUnit::UpperCase(command.line);
    if (count == 0) return Say(word, std::string("no area to be ") + std::string(done));
    Say(word, std::to_string(count) + (count == 1 ? " area " : " areas ") + std::string(done));
  }

  const Link& m_link;
  const ReplyCoding& m_coding;
  const bool m_descriptions;
  std::vector<AreaView> m_areas;
  std::vector<AreaView*> m_edited;
  // Kept in command order: "+TAG" followed by "-TAG" leaves two edits, and the later one must be
  // applied last.
  std::vector<LineEdit> m_edits;
  std::vector<std::string> m_lines;
};

// %HELP counts as a list so that its text takes its place among the lists, after the outcomes of
// the changes.
bool IsList(Verb verb) {
  return verb == Verb::List || verb == Verb::Query || verb == Verb::Unlinked || verb == Verb::Help;
}

void AppendAsked(std::vector<std::string>& reply, Verb verb, const std::vector<AreaView>& areas,
                 const Link& link, const ReplyCoding& coding) {
  // A blank line parts this list from what stands before it, but does not open a reply.
  if (!reply.empty()) reply.emplace_back();
  if (verb == Verb::Help) {
    const std::vector<std::string> help = HelpLines();
    reply.insert(reply.end(), help.begin(), help.end());
    return;
  }
  std::vector<const AreaView*> listed;
  for (const AreaView& area : areas) {
    const bool linked = area.state != kNotLinked;
    const bool open = link.MayHave(area.group);
    // %LIST goes by the right and %QUERY by the subscription: an area linked by hand outside the
    // link's groups appears under %QUERY and not under %LIST.
    if ((verb == Verb::List && open) || (verb == Verb::Query && linked) ||
        (verb == Verb::Unlinked && open && !linked)) {
      listed.push_back(&area);
    }
  }
  if (verb == Verb::List) {
    AppendList(
        reply, "Areas you may have (* marks those you have):", listed,
        [](const AreaView& a) { return a.state != kNotLinked ? "* " : "  "; }, coding);
  } else if (verb == Verb::Query) {
    AppendList(
        reply, "Areas you have (- marks those paused):", listed,
        [](const AreaView& a) { return a.state == kDisconnected ? "- " : "  "; }, coding);
  } else {
    AppendList(
        reply, "Areas you may have and have not:", listed, [](const AreaView&) { return "  "; },
        coding);
  }
}

}  // namespace

std::vector<std::string> RunRequest(Squish::AreaFileImage& image, const Link& link,
                                    const Request& request, const ReplyCoding& coding) {
  // Found out before planning, because the planner reads descriptions in its constructor and they
  // are needed only when something is listed.
  const bool lists = std::any_of(request.commands.begin(), request.commands.end(),
                                 [](const Command& command) { return IsList(command.verb); });
  Planner planner(image, link, coding, lists);
  // The refusal of the request is not looked at here, so the caller has to deal with it first.
  for (const Command& command : request.commands) planner.Plan(command);
  Squish::ApplyLineEdits(image, planner.Edits());
  // The lines are moved out of the planner, which from here on serves only for AreasAfter.
  std::vector<std::string> reply = std::move(planner.Lines());
  if (request.commands.empty()) reply.emplace_back("No commands found.");
  if (lists) {
    // The lists show the file as the changes left it.
    const std::vector<AreaView>& areas = planner.AreasAfter(image);
    // A second pass over the commands: in a request of "%LIST" and then "+TAG", the list already
    // marks TAG as subscribed.
    for (const Command& command : request.commands) {
      if (IsList(command.verb)) AppendAsked(reply, command.verb, areas, link, coding);
    }
  }
  reply.emplace_back();
  reply.emplace_back(kHelpLine);
  return reply;
}

}  // namespace AreaFix
