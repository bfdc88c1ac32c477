// Deleting message-base files needs consent: --yes, or a yes from a person at
// a terminal, asked before the area file is locked and held to afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <streambuf>

#include "CliWorkspace.h"
#include "cli/Cli.h"
#include "core/FileSys.h"
#include "support/TestSupport.h"

namespace {

using CliWorkspace::Workspace;

const std::string kAreas =
    "EchoArea RU.FIDO msgbase/RUFIDO -$ 2:5020/52\n"
    "EchoArea SU.KEEP msgbase/SUKEEP -$\n";

void WriteBases(const Workspace& workspace) {
  for (const char* name : {"RUFIDO.SQD", "RUFIDO.SQI", "SUKEEP.SQD"})
    workspace.Write(std::string("msgbase/") + name, "messages");
}

bool Exists(const Workspace& workspace, const std::string& name) {
  return FileSys::FileExists(workspace.Path(name));
}

// Without a terminal and without --yes nothing is removed, whatever comes on
// standard input; --yes deletes. Without a file to delete, nothing needs consent.
TEST(CliRemovalConsent, WithoutATerminalOnlyYesDeletes) {
  const struct {
    std::string area;
    std::vector<std::string> extra;
    std::string input;
    bool done;
  } cases[] = {
      {kAreas, {}, "n\n", false},
      {kAreas, {}, "y\n", false},
      {kAreas, {}, "", false},
      {kAreas, {"--yes"}, "n\n", true},
      // The base is another area's too: no file would go.
      {kAreas + "EchoArea SHARES ./msgbase/RUFIDO\n", {}, "n\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area + c.input);
    const Workspace workspace(c.area);
    WriteBases(workspace);
    std::vector<std::string> args{"remove-area", "RU.FIDO", "--delete-files"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto result = workspace.Run(args, {}, c.input);
    if (c.done) {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(workspace.Area(), c.area.substr(c.area.find('\n') + 1));
      continue;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "error: deleting message-base files needs --yes when no one at a terminal can be "
              "asked; nothing removed\n");
    EXPECT_EQ(workspace.Area(), c.area);
    EXPECT_TRUE(Exists(workspace, "msgbase/RUFIDO.SQD"));
    EXPECT_TRUE(Exists(workspace, "msgbase/RUFIDO.SQI"));
  }
}

// An answer typed after Meanwhile has run: what other programs do while the
// person thinks.
class LateAnswer : public std::streambuf {
 public:
  LateAnswer(std::string answer, std::function<void()> meanwhile)
      : m_answer(std::move(answer)), m_meanwhile(std::move(meanwhile)) {}

 protected:
  int_type underflow() override {
    if (m_meanwhile) std::exchange(m_meanwhile, nullptr)();
    if (m_given || m_answer.empty()) return traits_type::eof();
    m_given = true;
    setg(m_answer.data(), m_answer.data(), m_answer.data() + m_answer.size());
    return traits_type::to_int_type(m_answer.front());
  }

 private:
  std::string m_answer;
  std::function<void()> m_meanwhile;
  bool m_given = false;
};

// While the question waits, the area file is not locked: another writer gets
// through at once. The answer holds for what was shown: when the areas to
// remove or their files changed meanwhile, nothing is removed or deleted.
TEST(CliRemovalConsent, TheQuestionWaitsWithoutTheLockAndItsAnswerHoldsForWhatWasShown) {
  const std::string fidoLinked = "EchoArea RU.FIDO msgbase/RUFIDO -$ 52 99\n";
  const std::string keepLinked = "EchoArea SU.KEEP msgbase/SUKEEP -$ 99\n";
  const struct {
    const char* name;
    std::vector<std::string> meanwhile;  // another writer's command
    const char* newFile;                 // or a file that appears
    bool done;
    std::string areaAfter;
  } cases[] = {
      {"AnotherAreaEdited", {"add-link", "99", "--to", "SU.KEEP"}, nullptr, true, keepLinked},
      {"TheRemovedAreaEdited",
       {"add-link", "99", "--to", "RU.FIDO"},
       nullptr,
       false,
       fidoLinked + "EchoArea SU.KEEP msgbase/SUKEEP -$\n"},
      {"ABaseFileAppeared", {}, "msgbase/RUFIDO.SQL", false, kAreas},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Workspace workspace(kAreas);
    WriteBases(workspace);
    CliRunner::Result other;
    LateAnswer answer("y\n", [&] {
      // Without waiting for the lock: a writer that finds it held fails at once.
      if (!c.meanwhile.empty())
        other = workspace.Run(c.meanwhile, {{"VELKORAN_CLI_TEST_LOCK_WAIT_MS", "0"}});
      if (c.newFile != nullptr) workspace.Write(c.newFile, "new");
    });
    std::istream in(&answer);
    std::ostringstream out, err;
    const TestSupport::EnvironmentVariable temp("TEMP", workspace.Path("tmp").c_str());
    const TestSupport::WorkingDirectory restored(workspace.Dir());  // the run changes to it
    const int status = Cli::Run({"-C", workspace.Dir(), "remove-area", "RU.FIDO", "--delete-files"},
                                out, err, {true, &in});
    if (!c.meanwhile.empty()) {
      EXPECT_EQ(other.status, 0) << other.err;
    }
    const std::string asked =
        "warning: to delete: msgbase/RUFIDO.SQD\nwarning: to delete: msgbase/RUFIDO.SQI\n"
        "Remove 1 area(s) and delete 2 file(s)? [y/N] ";
    EXPECT_EQ(workspace.Area(), c.areaAfter);
    if (c.done) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(err.str(), asked);
      EXPECT_EQ(out.str(),
                "removed RU.FIDO\ndeleted msgbase/RUFIDO.SQD\ndeleted msgbase/RUFIDO.SQI\n");
      EXPECT_FALSE(Exists(workspace, "msgbase/RUFIDO.SQD"));
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err.str(), asked +
                               "error: The areas or their message-base files changed since the "
                               "removal was agreed to; nothing removed or deleted\n");
      EXPECT_EQ(out.str(), "");
      EXPECT_TRUE(Exists(workspace, "msgbase/RUFIDO.SQD"));
      EXPECT_TRUE(Exists(workspace, "msgbase/RUFIDO.SQI"));
    }
    EXPECT_TRUE(Exists(workspace, "msgbase/SUKEEP.SQD"));
  }
}

}  // namespace
