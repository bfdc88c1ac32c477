// Start-up settings from vars.ctl and the environment: every check, its
// report and whether the program goes on; the list of the system's addresses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "core/IoError.h"
#include "core/SelfVar.h"
#include "support/TestSupport.h"

namespace {

using SelfVar::StartResult;
using TestSupport::EnvironmentVariable;
using TestSupport::ReportRecorder;
using TestSupport::Scratch;
using TestSupport::WorkingDirectory;
using Lines = std::vector<std::string>;

// Starts with a blank because the rows append it directly to the report text.
const std::string kSender = " [Unit Squish, proc ReadVarsFromCTL]";

// A workspace with an area file, a links file and a message-base folder,
// run from inside it with TEMP set.
class VarsCtlTest : public testing::Test {
 protected:
  // TEMP is given the path of tmp before that folder exists; the body creates it. TMPDIR is unset
  // so that a value from the machine running the tests cannot affect the result.
  VarsCtlTest()
      : m_cwd(m_scratch.Dir()),
        m_temp("TEMP", m_scratch.Path("tmp").c_str()),
        m_tmpdir("TMPDIR", nullptr) {
    // The empty file is there for its folder, since TempDir has to name an existing one.
    m_scratch.Write("tmp/.keep", "");
    m_scratch.Write("squish.cfg", "EchoArea RU.FIDO msgbase/rufido\r\n");
    m_scratch.Write("links.cfg", "link 2:5020/2\r\n");
    m_scratch.Write("msgbase/rufido.sqd", "");
  }

  // Members are built in this order, and the ones below need the scratch folder's path, so it must
  // stay first. Destruction runs in reverse, so the folder goes last.
  Scratch m_scratch;
  WorkingDirectory m_cwd;
  EnvironmentVariable m_temp;
  EnvironmentVariable m_tmpdir;
};

// Rows that end the program leave out the four settings, which are compared only after Continue.
struct StartCase {
  const char* name;
  std::string varsCtl;
  StartResult result;
  Lines reports;
  // The settings afterwards (when the program goes on).
  const char* areaFile = "";
  const char* echoPath = "";
  const char* linksFile = "";
  const char* sysAddress = "";
};

TEST_F(VarsCtlTest, ReadVarsFromCtlChecksEverySetting) {
  // Its row has a second AreaFile line naming an existing file, which shows that a bad first line
  // is not made good by a later one.
  const std::string areaFileMissing =
      "File nope.cfg does not exists!\r\nCheck file name in Vars.ctl" + kSender;
  const StartCase cases[] = {
      {"all settings",
       "AreaFile squish.cfg\r\nEchoPath msgbase\r\nLinksFile links.cfg\r\nAddress 2:5020/1\r\n",
       StartResult::Continue,
       {},
       "squish.cfg",
       "msgbase",
       "links.cfg",
       "2:5020/1"},
      {"keywords in any case, comments skipped, the first line counts",
       "; AreaFile nope.cfg\n  ;AREAFILE nope.cfg\n\n   \n  AREAFILE squish.cfg  \n"
       "areafile links.cfg\nechopath msgbase\n\taddress 2:5020/1\nAddress 2:5020/2\n",
       StartResult::Continue,
       {},
       "squish.cfg",
       "msgbase",
       "",
       "2:5020/1"},
      {"unknown lines ignored",
       "Sysop Somebody\nAreaFile squish.cfg extra words\nAddress 2:5020/1\n",
       StartResult::Continue,
       {},
       "squish.cfg",
       "",
       "",
       "2:5020/1"},
      {"point and domain cut",
       "AreaFile squish.cfg\nAddress 9:999/1.5@fidonet\n",
       StartResult::Continue,
       {},
       "squish.cfg",
       "",
       "",
       "9:999/1"},
      {"a domain with a dot is cut whole",
       "AreaFile squish.cfg\nAddress 9:999/1@fido.net\n",
       StartResult::Continue,
       {},
       "squish.cfg",
       "",
       "",
       "9:999/1"},
      {"an unvalidated address",
       "AreaFile squish.cfg\nAddress not-an-address\n",
       StartResult::Continue,
       {},
       "squish.cfg",
       "",
       "",
       "not-an-address"},
      {"no AreaFile line",
       "Address 2:5020/1\n",
       StartResult::EndProgram,
       {"Variable \"AreaFile\" not found in Vars.ctl" + kSender}},
      {"a tab separates keyword and value",
       "AreaFile\tsquish.cfg\nAddress\t 2:5020/1\n",
       StartResult::Continue,
       {},
       "squish.cfg",
       "",
       "",
       "2:5020/1"},
      {"AreaFile only commented out",
       ";AreaFile squish.cfg\nAddress 2:5020/1\n",
       StartResult::EndProgram,
       {"Variable \"AreaFile\" not found in Vars.ctl" + kSender}},
      {"AreaFile names no file",
       "AreaFile nope.cfg\nAreaFile squish.cfg\nAddress 2:5020/1\n",
       StartResult::EndProgram,
       {areaFileMissing}},
      {"AreaFile names a folder",
       "AreaFile msgbase\nAddress 2:5020/1\n",
       StartResult::EndProgram,
       {"File msgbase does not exists!\r\nCheck file name in Vars.ctl" + kSender}},
      {"AreaFile without a value takes the keyword as its last word",
       "AreaFile\nAddress 2:5020/1\n",
       StartResult::EndProgram,
       {"File AreaFile does not exists!\r\nCheck file name in Vars.ctl" + kSender}},
      {"EchoPath names no folder: reported, start goes on",
       "AreaFile squish.cfg\nEchoPath nobase\nAddress 2:5020/1\n",
       StartResult::Continue,
       {"Directory nobase does not exists!\r\nCheck directory name in Vars.ctl" + kSender},
       "squish.cfg",
       "",
       "",
       "2:5020/1"},
      {"EchoPath names a file",
       "AreaFile squish.cfg\nEchoPath squish.cfg\nAddress 2:5020/1\n",
       StartResult::Continue,
       {"Directory squish.cfg does not exists!\r\nCheck directory name in Vars.ctl" + kSender},
       "squish.cfg",
       "",
       "",
       "2:5020/1"},
      {"LinksFile names no file",
       "AreaFile squish.cfg\nLinksFile nolinks.cfg\nAddress 2:5020/1\n",
       StartResult::EndProgram,
       {"File nolinks.cfg does not exists!\r\nCheck file name in Vars.ctl" + kSender}},
      {"no Address line",
       "AreaFile squish.cfg\n;Address 2:5020/1\n",
       StartResult::EndProgram,
       {"Variable \"Address\" not found in Vars.ctl" + kSender}},
      {"a missing EchoPath and no Address: two reports",
       "AreaFile squish.cfg\nEchoPath nobase\n",
       StartResult::EndProgram,
       {"Directory nobase does not exists!\r\nCheck directory name in Vars.ctl" + kSender,
        "Variable \"Address\" not found in Vars.ctl" + kSender}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings are globals that outlive a row. Without the reset, "msgbase" from the first row
    // could still be there when a later one expects an empty EchoPath.
    SelfVar::ResetGlobals();
    m_scratch.Write("vars.ctl", c.varsCtl);
    // A new recorder for each row, so that reports of earlier rows are not compared again.
    ReportRecorder reports;
    EXPECT_EQ(SelfVar::ReadVarsFromCTL(), c.result);
    EXPECT_EQ(reports.Lines(), c.reports);
    if (c.result == StartResult::Continue) {
      // Comes from TEMP and not from vars.ctl, so it is the same for every row.
      EXPECT_EQ(SelfVar::TempDir, m_scratch.Path("tmp"));
      EXPECT_EQ(SelfVar::AreaFile, c.areaFile);
      EXPECT_EQ(SelfVar::EchoPath, c.echoPath);
      EXPECT_EQ(SelfVar::LinksFile, c.linksFile);
      EXPECT_EQ(SelfVar::SysAddress, c.sysAddress);
    }
  }
}

// The fixture writes no vars.ctl, so the file is missing without further setup.
TEST_F(VarsCtlTest, AMissingVarsCtlEndsTheProgramFirst) {
  EnvironmentVariable noTemp("TEMP", nullptr);  // would be the next report
  ReportRecorder reports;
  EXPECT_EQ(SelfVar::ReadVarsFromCTL(), StartResult::EndProgram);
  EXPECT_EQ(reports.Lines(), Lines{"Can't open Vars.CTL" + kSender});
}

TEST_F(VarsCtlTest, TempDirIsTheFirstExistingOfTempTmpdirAndTheSystemFolder) {
  // The table holds c_str() pointers into these strings, so they must outlive the loop and stay
  // unchanged.
  const std::string temp = m_scratch.Path("tmp");
  m_scratch.Write("tmpdir/.keep", "");
  const std::string tmpdir = m_scratch.Path("tmpdir");
  const std::string withSeparator = temp + "/";
  const std::string missing = m_scratch.Path("missing");
  // An existing folder other than /tmp, so a result taken from the argument can be told from a
  // fixed path.
  const std::string system = m_scratch.Path("msgbase");
  // A null pointer stands for an unset variable and "" for one set to nothing; both are passed
  // over, as is a path that does not exist. With TEMP missing and TMPDIR present, the result is
  // tmpdir. When all three fail there is no value at all, rather than an empty path.
  const struct {
    const char* temp;
    const char* tmpdir;
    std::string system;
    std::optional<std::string> tempDir;  // nothing: no folder at all
  } cases[] = {
      {temp.c_str(), tmpdir.c_str(), system, temp},
      {nullptr, tmpdir.c_str(), system, tmpdir},
      {"", tmpdir.c_str(), system, tmpdir},
      {missing.c_str(), tmpdir.c_str(), system, tmpdir},
      {withSeparator.c_str(), nullptr, system, withSeparator},  // used as it is
      {nullptr, nullptr, system, system},
      {missing.c_str(), missing.c_str(), system, system},
      {nullptr, nullptr, missing, std::nullopt},
      {"", "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    // Null is replaced by a text because a std::string must not be built from a null pointer.
    SCOPED_TRACE(std::string(c.temp ? c.temp : "(unset)") + " " +
                 (c.tmpdir ? c.tmpdir : "(unset)") + " " + c.system);
    // Set before the call, because FindTempDir takes only the system folder as an argument and
    // reads both variables itself.
    EnvironmentVariable tempVariable("TEMP", c.temp);
    EnvironmentVariable tmpdirVariable("TMPDIR", c.tmpdir);
    EXPECT_EQ(SelfVar::FindTempDir(c.system), c.tempDir);
  }
}

TEST_F(VarsCtlTest, AStartWithNeitherVariableUsesTheSystemFolder) {
  m_scratch.Write("vars.ctl", "AreaFile squish.cfg\nAddress 2:5020/1\n");
  // TMPDIR is already unset by the fixture, so this leaves only the system folder.
  EnvironmentVariable noTemp("TEMP", nullptr);
  ReportRecorder reports;
  EXPECT_EQ(SelfVar::ReadVarsFromCTL(), StartResult::Continue);
  EXPECT_TRUE(reports.Lines().empty());
  // Needs a /tmp folder on the machine, since only an existing folder is accepted.
  EXPECT_EQ(SelfVar::TempDir, "/tmp");
}

TEST_F(VarsCtlTest, VarsCtlIsFoundWhateverTheCaseOfItsName) {
  // Each name is removed at the end of its turn. If VARS.CTL stayed, it would win over the two
  // later names by byte order and they would not be tested.
  for (const char* name : {"VARS.CTL", "Vars.ctl", "vArS.cTl"}) {
    SCOPED_TRACE(name);
    // Otherwise AreaFile from the previous name could satisfy the check without the new file being
    // read.
    SelfVar::ResetGlobals();
    const std::string path = m_scratch.Write(name, "AreaFile squish.cfg\nAddress 2:5020/1.3\n");
    ReportRecorder reports;
    EXPECT_EQ(SelfVar::ReadVarsFromCTL(), StartResult::Continue);
    EXPECT_TRUE(reports.Lines().empty());
    EXPECT_EQ(SelfVar::AreaFile, "squish.cfg");
    // The point .3 stays here, while SysAddress is stored without it.
    EXPECT_EQ(SelfVar::FillComboByAKAs(), Lines{"2:5020/1.3"});
    ::unlink(path.c_str());
  }
}

TEST_F(VarsCtlTest, TheFirstNameInByteOrderWins) {
  // Capitals come before small letters in byte order: "VARS.CTL" and "Vars.ctl" share the V, then
  // A (65) comes before a (97), and "vars.ctl" is last. The winner is written last, so the order
  // of creation does not help it. Each file has its own address, which shows which one was read;
  // links.cfg exists, so a wrong choice shows up as a wrong value and not as a missing file.
  m_scratch.Write("vars.ctl", "AreaFile links.cfg\nAddress 3:3/3\n");
  m_scratch.Write("Vars.ctl", "AreaFile links.cfg\nAddress 2:2/2\n");
  m_scratch.Write("VARS.CTL", "AreaFile squish.cfg\nAddress 1:1/1\n");
  ReportRecorder reports;
  EXPECT_EQ(SelfVar::ReadVarsFromCTL(), StartResult::Continue);
  EXPECT_EQ(SelfVar::AreaFile, "squish.cfg");
  EXPECT_EQ(SelfVar::SysAddress, "1:1/1");
  // The list looks for the file on its own and must settle on the same one as ReadVarsFromCTL.
  EXPECT_EQ(SelfVar::FillComboByAKAs(), Lines{"1:1/1"});
}

TEST_F(VarsCtlTest, FillComboByAkasListsEveryAddressWithItsPoint) {
  m_scratch.Write("vars.ctl",
                  "Address 9:999/1.5@fidonet\r\n"
                  "; Address 1:1/1\r\n"
                  "AreaFile squish.cfg\r\n"
                  "  address 2:5020/1\r\n"
                  "Address\r\n"
                  "ADDRESS 2:5020/1.7@fido.net trailing\r\n"
                  "Address\t3:3/3\r\n"
                  "Address 9:999/1@");
  ReportRecorder reports;
  // Entries keep the order of the file, and an address with and without its point counts as two.
  // The parentheses around Lines are needed, as the macro would otherwise split its arguments at
  // the commas inside the braces.
  EXPECT_EQ(SelfVar::FillComboByAKAs(),
            (Lines{"9:999/1.5", "2:5020/1", "2:5020/1.7", "3:3/3", "9:999/1"}));
  EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(VarsCtlTest, FillComboByAkasWithoutVarsCtlReportsAndGivesNothing) {
  ReportRecorder reports;
  EXPECT_TRUE(SelfVar::FillComboByAKAs().empty());
  // The sender names this function, so kSender does not fit here.
  EXPECT_EQ(reports.Lines(), Lines{"Can't open Vars.CTL [Unit Squish, func FillComboByAKAs]"});
}

TEST_F(VarsCtlTest, AnUnreadableVarsCtlIsAnIoErrorNamingPathAndReason) {
  if (TestSupport::PermissionsIgnored()) GTEST_SKIP() << "root reads files whatever their mode";
  const std::string path = m_scratch.Write("vars.ctl", "AreaFile squish.cfg\nAddress 2:5020/1\n");
  // An assertion, so that the test stops here if the mode could not be changed.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  ReportRecorder reports;
  try {
    SelfVar::ReadVarsFromCTL();
    FAIL() << "no error";
  } catch (const Basic::IoError& e) {
    // The path is the bare file name, because the file is opened relative to the working directory
    // and not by its full path.
    EXPECT_EQ(std::string(e.what()), "Cannot open vars.ctl: Permission denied");
  }
  // The failure leaves as an exception only; "Can't open Vars.CTL" is kept for a missing file.
  EXPECT_TRUE(reports.Lines().empty());
  // The file itself is left as it was.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  // The mode had to be set back first, since at mode 0 the file could not be read here either.
  EXPECT_EQ(m_scratch.Read("vars.ctl"), "AreaFile squish.cfg\nAddress 2:5020/1\n");
}

}  // namespace
