#pragma once
// One configuration of the selected areas, from the opening of the dialog to
// its closing: the lines as they were when it began, every change written
// into all selected areas with one read and one rewrite, and the undo that
// puts back exactly the lines this configuration changed.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/AreaConfig.h"
#include "model/AreaConfigWrite.h"

namespace AreaConfig {

inline constexpr std::string_view kAreaConfigSender = "Unit Squish, proc AreaConfig";

class TSession {
 public:
  // Called with (k, n) after the k-th of n selected lines is folded.
  using Progress = std::function<void(std::size_t, std::size_t)>;

  TSession() = default;
  // Reads the area file once and folds the selected areas' lines, in list order.
  static TSession Open(std::vector<std::string> tags, const Progress& progress = {});

  const std::vector<std::string>& Tags() const { return m_tags; }
  const Summary& Fold() const { return m_summary; }

  // Writes the change into every selected area with one read and at most one
  // rewrite; a line that already holds the value keeps its bytes. A selected
  // area whose line is gone is reported and skipped.
  void Write(const FlagWrite& write);

  // Whether a write of this session changed any line.
  bool Changed() const;

  // Puts back the lines this session changed, as they were when it opened,
  // through one rewrite; every other line stays as it is now. A line changed
  // meanwhile by someone else, or gone, is left alone and reported.
  void Undo();

 private:
  std::vector<std::string> m_tags;
  std::vector<std::string> m_original;  // each area's line when the session opened
  std::vector<std::string> m_written;   // each area's line as this session last left it
  std::vector<bool> m_foreign;          // someone else changed the line meanwhile
  Summary m_summary;
};

}  // namespace AreaConfig
