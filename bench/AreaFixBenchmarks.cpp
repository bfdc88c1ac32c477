// The area robot at hub scale, each run timed as the process a mailer
// starts: a request touching 500 areas of a 100,000-area file (target under
// 1 s), and a netmail folder of 1,000 requests (target under 10 s).

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AreaFileGenerator.h"
#include "BenchWorkspace.h"
#include "areafix/StoredMessage.h"
#include "core/TextFile.h"
#include "core/Words.h"

namespace {

using BenchWorkspace::Workspace;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first Count tags of the generated file.
std::vector<std::string> Tags(const Workspace& workspace, std::size_t count) {
  std::vector<std::string> tags;
  for (const std::string& line : TFUnit::SplitLines(workspace.Bytes())) {
    if (tags.size() == count) break;
    // The generator writes EchoArea, so the comparison has to ignore case to find a tag; header
    // and group lines begin with a semicolon and are passed over.
    if (TFUnit::SameText(TFUnit::GetWordView(1, line), "echoarea"))
      tags.emplace_back(TFUnit::GetWordView(2, line));
  }
  return tags;
}

// Runs velkoran-cli in Workspace with Arguments (shell words); seconds taken.
double TimeProcess(const Workspace& workspace, const std::string& arguments) {
  // The directory goes into the shell command unquoted, so its path must hold no blanks. Just
  // standard output is discarded; error messages stay visible.
  const std::string command =
      std::string(VELKORAN_CLI_PATH) + " -C " + workspace.Dir() + " " + arguments + " >/dev/null";
  const auto start = std::chrono::steady_clock::now();
  // The call waits for the command to end, so the time includes starting the shell and the
  // program. A failed run is reported on stderr, yet its time is still returned.
  const int status = std::system(command.c_str());
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  if (status != 0) std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
  return taken.count();
}

// A missed target shows in the printed verdict alone; the exit status stays 0.
void Report(const char* what, double seconds, double target) {
  std::printf("%-50s %8.3f s  (target < %.0f s) %s\n", what, seconds, target,
              seconds < target ? "ok" : "MISSED");
}

void LinksFile(const Workspace& workspace) {
  // Appends, because the workspace constructor has already written the area file name and the
  // addresses to vars.ctl. The link registered here is one that no generated area has, so each
  // area asked for is a real addition.
  std::ofstream vars(workspace.Dir() + "/vars.ctl", std::ios::app);
  vars << "AreaFixFile links.af\n";
  WriteFile(workspace.Dir() + "/links.af",
            "Link " + std::string(AreaFileGenerator::kNewLink) + " pw *\n");
}

void RequestOf500Areas() {
  const Workspace workspace(100000);
  LinksFile(workspace);
  std::string request;
  for (const std::string& tag : Tags(workspace, 500)) {
    request += '+';
    request += tag;
    request += "\r\n";
  }
  WriteFile(workspace.Dir() + "/request", request);
  const double seconds =
      TimeProcess(workspace, "areafix --from " + std::string(AreaFileGenerator::kNewLink) +
                                 " --password pw < " + workspace.Dir() + "/request");
  Report("request of 500 areas, 100,000-area file", seconds, 1.0);
}

// Message i asks for area i, so each request names a different area. Sender and recipient spell
// out kNewLink and kSysAddress in numbers, and the subject carries the password written by
// LinksFile; a change in one of these places has to be made in the other too.
void FolderOf1000Requests() {
  const Workspace workspace(1000);
  LinksFile(workspace);
  const std::string folder = workspace.Dir() + "/netmail";
  std::filesystem::create_directory(folder);
  const std::vector<std::string> tags = Tags(workspace, 1000);
  for (std::size_t i = 0; i < tags.size(); ++i) {
    AreaFix::StoredMessage message;
    message.header.fromUserName = "Sysop";
    message.header.toUserName = "AreaFix";
    message.header.subject = "pw";
    message.header.origZone = message.header.destZone = 2;
    message.header.origNet = message.header.destNet = 5020;
    message.header.origNode = 9999;
    message.header.destNode = 1234;
    message.body = "\x01MSGID: 2:5020/9999 ";
    // Counting up from 10000000 gives each message its own MSGID of eight digits.
    message.body += std::to_string(10000000 + i);
    message.body += "\r+";
    message.body += tags[i];
    message.body += "\r%QUERY\r";
    WriteFile(folder + "/" + std::to_string(i + 1) + ".MSG", AreaFix::WriteStoredMessage(message));
  }
  Report("netmail folder of 1,000 requests, 1,000-area file",
         TimeProcess(workspace, "areafix --netmail netmail"), 10.0);
}

}  // namespace

int main() {
  ::setenv("TEMP", "/tmp", 1);
  RequestOf500Areas();
  FolderOf1000Requests();
  return 0;
}
