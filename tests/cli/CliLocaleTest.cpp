// Arguments in the terminal's character set: a description typed in a
// KOI8-R or CP1251 terminal is decoded from it, written in CP866, and shown
// back in the same set. The locales are made for the test with localedef.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "CliFixtures.h"
#include "CliWorkspace.h"
#include "support/TestSupport.h"

namespace {

using CliWorkspace::Workspace;

const std::string kLine = "EchoArea RU.FIDO /msg/rufido -$ 2:5020/52\n";

// The environment of a run in the locale ru_RU.<Charset>, compiled into a
// folder of Scratch; nothing when localedef cannot make it here.
std::optional<CliRunner::Environment> RussianLocale(const TestSupport::Scratch& scratch,
                                                    const std::string& charset) {
  const std::string name = "ru_RU." + charset;
  const std::string folder = scratch.Path(name);
  // Warnings of localedef give a non-zero status; what it made counts.
  // Appended piece by piece: a literal + string trips a false -Wrestrict of GCC 12 at -O3.
  std::string command = "localedef -c -i ru_RU -f ";
  command += charset;
  command += " '";
  command += folder;
  command += "' >/dev/null 2>&1; test -f '";
  command += folder;
  command += "/LC_CTYPE'";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  return CliRunner::Environment{
      {"LOCPATH", scratch.Dir()}, {"LC_ALL", name}, {"LANG", std::nullopt}};
}

struct LocaleCase {
  std::string charset;
  std::string fido;  // "Фидо" in that set
};

class CliLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(CliLocale, ADescriptionIsReadAndShownInTheLocalesCharacterSet) {
  const TestSupport::Scratch locales;
  const auto environment = RussianLocale(locales, GetParam().charset);
  if (!environment) GTEST_SKIP() << "localedef cannot make ru_RU." << GetParam().charset;

  const Workspace workspace(kLine);
  const auto config =
      workspace.Run({"config", "RU.FIDO", "--description", GetParam().fido}, *environment);
  EXPECT_EQ(config.status, 0) << config.err;
  EXPECT_EQ(workspace.Area(),
            "EchoArea RU.FIDO /msg/rufido -$ -$n\"" + CliFixtures::kFidoCp866 + "\" 2:5020/52\n");
  const auto show = workspace.Run({"show", "RU.FIDO"}, *environment);
  EXPECT_EQ(show.out.substr(0, show.out.find('\n')), "description: " + GetParam().fido);
}

INSTANTIATE_TEST_SUITE_P(Charsets, CliLocale,
                         ::testing::Values(LocaleCase{"KOI8-R", "\xE6\xC9\xC4\xCF"},
                                           LocaleCase{"CP1251", "\xD4\xE8\xE4\xEE"}),
                         [](const auto& param) { return param.index == 0 ? "Koi8r" : "Cp1251"; });

// A byte the set leaves undefined is no text: refused, nothing written.
TEST(CliLocaleArguments, BytesInvalidInTheCharacterSetAreRefused) {
  const TestSupport::Scratch locales;
  const auto environment = RussianLocale(locales, "CP1251");
  if (!environment) GTEST_SKIP() << "localedef cannot make ru_RU.CP1251";
  const Workspace workspace(kLine);
  const auto result = workspace.Run({"config", "RU.FIDO", "--description", "a\x98"}, *environment);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(
      result.err.rfind("velkoran-cli: config: --description: the text is not valid CP1251\n", 0),
      0u)
      << result.err;
  EXPECT_EQ(workspace.Area(), kLine);
}

}  // namespace
