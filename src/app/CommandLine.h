#pragma once
// The editor's command line, checked as a whole before anything runs: its
// own options, those of the screenshot mode and those Qt takes. An unknown
// option or a stray argument is a usage error, so that a typo never runs
// another action (a mistyped option once wiped the settings).

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

namespace CommandLine {

struct TParsed {
  bool help = false;
  bool version = false;
  bool uninstall = false;
  std::optional<QString> directory;
  QString error;  // empty when the command line is good
};

TParsed Parse(const QStringList& arguments);

// -u, -U, -uninstall or --uninstall exactly.
bool IsUninstallSwitch(const QString& argument);

// The usage, every option with it.
void PrintUsage(std::ostream& out);

// The exit status of wrong usage.
inline constexpr int kUsageError = 2;

}  // namespace CommandLine
