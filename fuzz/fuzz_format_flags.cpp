// FormatAreaFlags of the rebuild: three fixed columns, then the other words
// of the flag part in their order with their bytes.

#include <algorithm>

#include "FuzzSupport.h"
#include "maintenance/Rebuild.h"

namespace {

using FuzzSupport::Check;

bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const auto& word : whole) {
    if (at < part.size() && part[at] == word) ++at;
  }
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::SilenceReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string flags(reinterpret_cast<const char*>(bytes), size);
  const std::string result = Rebuild::FormatAreaFlags(flags);
  if (flags.find_first_not_of(std::string_view(" \0\t\r\n\x01\x1f", 7)) == std::string::npos &&
      result.empty()) {
    return 0;
  }
  const bool printable =
      flags.find_first_of(std::string_view("\0\t\r\n\"", 5)) == std::string::npos &&
      std::all_of(flags.begin(), flags.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 32; });
  if (!printable) return 0;
  if (result.empty()) {
    Check(FuzzSupport::Words(flags).empty(), "empty only for a blank flag part", flags);
    return 0;
  }
  Check(result.size() >= 11, "three columns and a blank", result);
  const std::string transit = result.substr(0, 3), squish = result.substr(3, 3),
                    group = result.substr(6, 4);
  Check(transit == "-0 " || transit == "   ", "pass-through column", result);
  Check(squish == "-$ " || squish == "   ", "Squish-format column", result);
  Check(group == "    " || group.rfind("-$g", 0) == 0, "group column", result);
  Check(result[10] == ' ', "blank after the columns", result);
  // Without a description (and no quotes), the columns follow the text itself.
  if (flags.find("-$n") == std::string::npos) {
    Check((transit == "-0 ") == (flags.find("-0") != std::string::npos), "-0 column", flags);
    Check((squish == "-$ ") == (flags.find("-$") != std::string::npos), "-$ column", flags);
  }
  const auto rest = FuzzSupport::Words(result.substr(11));
  const auto words = FuzzSupport::Words(flags);
  // The group column shows a whole flag word (-$g and at most one letter), never a piece of one.
  if (group != "    ") {
    const std::string shown = group.substr(0, group.find(' '));
    Check(std::find(words.begin(), words.end(), shown) != words.end(), "-$g column is a word",
          flags + "\n" + result);
  }
  Check(IsSubsequence(rest, words), "the other words in order, bytes kept", flags + "\n" + result);
  Check(words.size() - rest.size() <= 3, "at most the three column flags taken out",
        flags + "\n" + result);
  return 0;
}
