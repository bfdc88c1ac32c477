/*
 * Builds a whole area file as one string: a header, a heading before every 50 areas, then one
 * EchoArea line per area with flags and links. A single seeded random engine runs through all
 * areas, so an extra or moved draw changes what is generated after it. Tags, paths and the choice
 * of optional flags come from the area number alone, while flag values and links come from the
 * engine.
 */
#include "AreaFileGenerator.h"

#include <algorithm>
#include <random>
#include <vector>

#include "core/Address.h"

namespace AreaFileGenerator {
namespace {

constexpr std::string_view kPrefixes[] = {"RU", "SU", "MO", "N5020", "FIDO", "PVT", "XSU", "R50"};
constexpr std::string_view kWords[] = {"SYSOP", "GENERAL", "FLAME", "HUMOR",    "LINUX", "BOOKS",
                                       "MUSIC", "AUTO",    "SPORT", "NODELIST", "BINKD", "SQUISH"};
// "Конференция" in CP866, and a second word, for the descriptions.
const std::string kCyrillic = "\x8A\xAE\xAD\xE4\xA5\xE0\xA5\xAD\xE6\xA8\xEF";
const std::string kAboutCp866 = "\xAE \xA2\xE1\xA5\xAC";

// The pool of links the areas draw from: mostly the own net, some points,
// other nets of the zone and other zones.
std::vector<std::string> LinkPool() {
  // All 390 entries are distinct full addresses, and neither kCommonLink nor kNewLink is among
  // them: 52 is not a multiple of 7, and the plain nodes of net 5020 end at 1680.
  std::vector<std::string> pool;
  for (int node = 1; node <= 240; ++node) pool.push_back("2:5020/" + std::to_string(node * 7));
  for (int point = 1; point <= 20; ++point) pool.push_back("2:5020/1234." + std::to_string(point));
  for (int point = 1; point <= 10; ++point) pool.push_back("2:5020/1042." + std::to_string(point));
  for (int node = 1; node <= 60; ++node) pool.push_back("2:5030/" + std::to_string(node * 3));
  for (int node = 1; node <= 40; ++node) pool.push_back("2:463/" + std::to_string(node * 5));
  for (int node = 1; node <= 20; ++node) pool.push_back("1:106/" + std::to_string(node));
  return pool;
}

// The token is put straight before the address, as in -x52; a roll of 85 gives -x.
std::string_view StateToken(std::mt19937& random) {
  const auto roll = random() % 100;
  if (roll < 80) return "";
  if (roll < 88) return "-x";
  if (roll < 92) return "-y";
  if (roll < 96) return "-z";
  return "-xy";
}

}  // namespace

std::string Generate(const Options& options) {
  std::mt19937 random(options.seed);
  const std::vector<std::string> pool = LinkPool();
  const std::string& end = options.lineEnd;
  std::string file = "; Squish area configuration of " + std::string(kSysAddress) + end +
                     ";  EchoArea <tag> <path> [flags] <links>" + end + end;
  file.reserve(options.areas * 420);
  for (std::size_t n = 0; n < options.areas; ++n) {
    if (n % 50 == 0) file += end + "; --- group " + std::to_string(n / 50 + 1) + " ---" + end;
    // The word moves on once all eight prefixes were used, and the number makes the tag unique:
    // area 0 is RU.SYSOP.0, area 9 SU.GENERAL.9, area 100 FIDO.SYSOP.100.
    const std::string tag = std::string(kPrefixes[n % std::size(kPrefixes)]) + "." +
                            std::string(kWords[(n / 8) % std::size(kWords)]) + "." +
                            std::to_string(n);
    std::string line = "EchoArea " + tag;
    // The subtraction is unsigned, so a tag must not exceed 24 characters; the longest prefix and
    // word take 15 with their dots, which leaves nine digits.
    line.append(std::max<std::size_t>(1, 24 - tag.size()), ' ');
    line += "/var/spool/fido/msg/A" + std::to_string(n) + " -$";
    if (n % 20 == 7) line += " -0";
    line += " -$m" + std::to_string(100 * (1 + random() % 10));
    if (n % 3 == 0) line += " -$d" + std::to_string(7 + random() % 60);
    line += std::string(" -$g") + static_cast<char>('A' + static_cast<int>(random() % 26));
    if (n % 2 == 0) line += " -$n\"" + kCyrillic + " " + std::to_string(n) + kAboutCp866 + "\"";
    const bool ownAka = n % 10 == 3;
    const std::string aka = ownAka ? "2:463/1234" : std::string(kSysAddress);
    if (ownAka) line += " -p" + aka;

    // The links: the common one first, then distinct ones in random order,
    // each written shortest against the one before it.
    std::vector<std::string> links{std::string(kCommonLink)};
    // At most 391 links can be asked for, the pool and the common one; beyond that no new
    // candidate is left and the loop never ends. Zero still gives the common link.
    while (links.size() < options.linksPerArea) {
      const std::string& candidate = pool[random() % pool.size()];
      if (std::find(links.begin(), links.end(), candidate) == links.end())
        links.push_back(candidate);
    }
    std::shuffle(links.begin() + 1, links.end(), random);
    std::string base = aka;
    for (std::size_t k = 0; k < links.size(); ++k) {
      line += ' ';
      if (k > 0) line += StateToken(random);
      line += Basic::ShortenAddress(links[k], base);
      base = links[k];
    }
    file += line + end;
  }
  file += end + "; end of file" + end;
  return file;
}

// The second address is the one that areas 3, 13, 23 and so on name in their -p flag.
std::string VarsCtl(std::string_view areaFile) {
  return "AreaFile " + std::string(areaFile) + "\nEchoPath msgbase\nAddress " +
         std::string(kSysAddress) + "@fidonet\nAddress 2:463/1234\n";
}

std::string GenerateAreas(std::size_t areas) {
  Options options;
  options.areas = areas;
  return Generate(options);
}

}  // namespace AreaFileGenerator
