#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/SafeWrite.h"

int main(int argc, char** argv) {
  // TEST ONLY: the black-box tests make every safe rewrite fail after this
  // many bytes, as a full file system would. Nothing else sets it.
  if (const char* failAfter = std::getenv("VELKORAN_CLI_TEST_FAIL_WRITE_AFTER")) {
    SafeWrite::TestFaults().failWriteAfterBytes = std::strtoull(failAfter, nullptr, 10);
  }
  // Text for the terminal is converted to the locale's character set.
  std::setlocale(LC_CTYPE, "");
  std::ios::sync_with_stdio(false);
  const CliSession::Terminal terminal{::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1,
                                      &std::cin};
  const int status =
      Cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, terminal);
  std::cout.flush();
  return std::cout.good() ? status : Cli::kFailed;
}
