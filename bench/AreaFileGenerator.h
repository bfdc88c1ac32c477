#pragma once
// Area files of any size in the tosser's style, for the benchmarks and the
// tests on generated workspaces: comments, descriptions, flags, transit
// areas, and links in short forms and every subscription state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace AreaFileGenerator {

// The main address of the generated system; the links are written relative to it.
inline constexpr std::string_view kSysAddress = "2:5020/1234";

struct Options {
  std::size_t areas = 1000;
  std::size_t linksPerArea = 40;
  std::uint32_t seed = 1;
  std::string lineEnd = "\r\n";
};

std::string Generate(const Options& options);
// A hub file of this many areas, the other options as they come.
std::string GenerateAreas(std::size_t areas);

// The vars.ctl of a workspace whose area file is AreaFile.
std::string VarsCtl(std::string_view areaFile);

// A link every generated area has (normal state), and one none has.
inline constexpr std::string_view kCommonLink = "2:5020/52";
inline constexpr std::string_view kNewLink = "2:5020/9999";

}  // namespace AreaFileGenerator
