#include "AreaConfigSession.h"

#include <unordered_set>

#include "core/Reports.h"
#include "core/SelfVar.h"
#include "core/Words.h"
#include "model/AreaFileEdit.h"
#include "model/AreaFileImage.h"
#include "model/SubscriptionEdits.h"

namespace AreaConfig {
namespace {

void ReportGone(const std::string& tag) {
  Basic::ShowError("Area " + tag + " is no longer in the area file, skipped", kAreaConfigSender);
}

// Tags that name the same area line once: a tag written twice in the file
// (DUP and dup) is one area to every edit, and undoing it twice would take
// the first undo for another program's change.
std::vector<std::string> DistinctTags(std::vector<std::string> tags) {
  std::unordered_set<std::string> seen;
  std::erase_if(
      tags, [&](const std::string& tag) { return !seen.insert(TFUnit::LowerCase(tag)).second; });
  return tags;
}

}  // namespace

TSession TSession::Open(std::vector<std::string> tags, const Progress& progress) {
  TSession session;
  const Squish::AreaFileImage image = Squish::LoadAreaFile();
  tags = DistinctTags(std::move(tags));
  Squish::RepeatedTagWarnings warnings;
  for (const std::string& tag : tags) warnings.Check(image, tag);
  session.m_original.reserve(tags.size());
  for (std::size_t k = 0; k < tags.size(); ++k) {
    session.m_original.push_back(image.GetAreaLine(tags[k]));
    AreaConfig::Fold(session.m_summary, session.m_original.back());
    if (progress) progress(k + 1, tags.size());
  }
  session.m_written = session.m_original;
  session.m_foreign.assign(tags.size(), false);
  session.m_tags = std::move(tags);
  return session;
}

void TSession::Write(const FlagWrite& write) {
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  std::vector<std::size_t> presentIndex;
  std::vector<bool> foreign;
  // Under the writer lock; when the write meets another program's change, the
  // lines are looked at again on the newer content, so that change is known
  // as someone else's and undoing does not wipe it.
  Squish::EditAreaFile(image, [&](Squish::AreaFileImage& current) {
    std::vector<std::string> present;
    presentIndex.clear();
    foreign = m_foreign;
    for (std::size_t i = 0; i < m_tags.size(); ++i) {
      if (current.FindAreaLine(m_tags[i])) {
        if (current.GetAreaLine(m_tags[i]) != m_written[i]) foreign[i] = true;
        present.push_back(m_tags[i]);
        presentIndex.push_back(i);
      } else {
        ReportGone(m_tags[i]);
      }
    }
    // Told once, when the dialog opened.
    Squish::ApplyLineEdits(current, WriteStep(present, write), /*warnRepeatedTags=*/false);
    current.Save("AreaConfig");
  });
  m_foreign = std::move(foreign);
  for (std::size_t i : presentIndex) m_written[i] = image.GetAreaLine(m_tags[i]);
}

bool TSession::Changed() const { return m_written != m_original; }

void TSession::Undo() {
  if (!Changed()) return;
  // Under the writer lock and checked against other writers, as every edit.
  Squish::AreaFileImage image = Squish::LoadAreaFile();
  Squish::EditAreaFile(image, [this](Squish::AreaFileImage& current) {
    for (std::size_t i = 0; i < m_tags.size(); ++i) {
      if (m_written[i] == m_original[i]) continue;
      if (!current.FindAreaLine(m_tags[i])) {
        ReportGone(m_tags[i]);
        continue;
      }
      if (m_foreign[i] || current.GetAreaLine(m_tags[i]) != m_written[i]) {
        Basic::ShowError("Area " + m_tags[i] +
                             " was changed by another program meanwhile; its line is left as it is",
                         kAreaConfigSender);
        continue;
      }
      current.ChangeInFile(2, m_tags[i], m_original[i]);
    }
    current.Save("AreaConfig");
  });
  m_written = m_original;
  m_foreign.assign(m_tags.size(), false);
}

}  // namespace AreaConfig
