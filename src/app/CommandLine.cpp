#include "app/CommandLine.h"

#include <algorithm>
#include <array>

namespace CommandLine {
namespace {

struct TOption {
  const char* name;
  bool takesValue;
};

// The screenshot mode's options (see ScreenshotMode.h); only with --screenshot.
constexpr std::array<TOption, 11> kScreenshotOptions = {{{"--select", true},
                                                         {"--select-all", false},
                                                         {"--find", true},
                                                         {"--filter", false},
                                                         {"--sort", false},
                                                         {"--size", true},
                                                         {"--menu", true},
                                                         {"--links", false},
                                                         {"--link", true},
                                                         {"--dialog", true},
                                                         {"--type", true}}};

// The options QApplication takes out of the command line itself, with one or
// two dashes.
constexpr std::array<TOption, 18> kQtOptions = {{{"platform", true},
                                                 {"platformpluginpath", true},
                                                 {"platformtheme", true},
                                                 {"plugin", true},
                                                 {"qwindowgeometry", true},
                                                 {"qwindowicon", true},
                                                 {"qwindowtitle", true},
                                                 {"session", true},
                                                 {"display", true},
                                                 {"geometry", true},
                                                 {"style", true},
                                                 {"stylesheet", true},
                                                 {"reverse", false},
                                                 {"widgetcount", false},
                                                 {"nograb", false},
                                                 {"dograb", false},
                                                 {"sync", false},
                                                 {"qmljsdebugger", true}}};

template <std::size_t N>
const TOption* Find(const std::array<TOption, N>& options, const QString& name) {
  const auto found = std::find_if(options.begin(), options.end(), [&](const TOption& option) {
    return name == QLatin1String(option.name);
  });
  return found == options.end() ? nullptr : &*found;
}

// Qt's option of that argument ("-style", "--style", "-style=fusion").
const TOption* QtOption(const QString& argument, bool& valueAttached) {
  if (!argument.startsWith(QLatin1Char('-'))) return nullptr;
  QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
  const qsizetype equals = name.indexOf(QLatin1Char('='));
  valueAttached = equals >= 0;
  if (valueAttached) name.truncate(equals);
  const TOption* option = Find(kQtOptions, name);
  return option != nullptr && (option->takesValue || !valueAttached) ? option : nullptr;
}

}  // namespace

bool IsUninstallSwitch(const QString& argument) {
  return argument == QStringLiteral("-u") || argument == QStringLiteral("-U") ||
         argument == QStringLiteral("-uninstall") || argument == QStringLiteral("--uninstall");
}

TParsed Parse(const QStringList& arguments) {
  TParsed parsed;
  bool screenshot = false;
  QString screenshotOption;  // one given without --screenshot
  auto fail = [&](const QString& error) {
    if (parsed.error.isEmpty()) parsed.error = error;
  };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const bool hasNext = i + 1 < arguments.size();
    bool valueAttached = false;
    if (IsUninstallSwitch(argument)) {
      parsed.uninstall = true;
      // It removes the settings: never together with anything that may be a typo.
      if (arguments.size() > 1) fail(argument + QStringLiteral(" takes no other arguments"));
    } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
      parsed.help = true;
    } else if (argument == QStringLiteral("--version")) {
      parsed.version = true;
    } else if (argument == QStringLiteral("-C") || argument == QStringLiteral("--directory")) {
      if (!hasNext) fail(argument + QStringLiteral(" needs a folder"));
      if (hasNext) parsed.directory = arguments[++i];
    } else if (argument.startsWith(QStringLiteral("--directory="))) {
      parsed.directory = argument.mid(12);
    } else if (argument.startsWith(QStringLiteral("-C"))) {
      parsed.directory = argument.mid(2);
    } else if (argument == QStringLiteral("--screenshot")) {
      screenshot = true;
      if (!hasNext) fail(QStringLiteral("--screenshot needs a file"));
      ++i;
    } else if (const TOption* option = Find(kScreenshotOptions, argument)) {
      if (screenshotOption.isEmpty()) screenshotOption = argument;
      if (option->takesValue && !hasNext) fail(argument + QStringLiteral(" needs a value"));
      if (option->takesValue) ++i;
    } else if (const TOption* qt = QtOption(argument, valueAttached)) {
      if (qt->takesValue && !valueAttached && !hasNext) {
        fail(argument + QStringLiteral(" needs a value"));
      }
      if (qt->takesValue && !valueAttached) ++i;
    } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
      fail(QStringLiteral("unknown option ") + argument);
    } else {
      fail(QStringLiteral("unexpected argument ") + argument);
    }
  }
  if (!screenshot && !screenshotOption.isEmpty()) {
    fail(screenshotOption + QStringLiteral(" needs --screenshot"));
  }
  return parsed;
}

void PrintUsage(std::ostream& out) {
  out << "usage: velkoran [-C DIR]\n"
         "       velkoran -u | --help | --version\n\n"
         "The editor of the Squish area file named in vars.ctl, which it reads from\n"
         "the working folder; when that has none, from the folder of the last start\n"
         "that read one, else it asks for the folder.\n\n"
         "  -C DIR, --directory DIR  start in DIR (also -CDIR, --directory=DIR)\n"
         "  -u, --uninstall          remove the editor's settings and end; alone\n"
         "                           (also -U, -uninstall)\n"
         "  -h, --help               this text\n"
         "  --version                the program's version\n\n"
         "A picture of the window instead of a session (scripts/screenshots.sh):\n"
         "  --screenshot FILE        save the main window to FILE once shown, and end\n"
         "  --select TAG,TAG...      with these areas selected (of the link window\n"
         "                           with --links)\n"
         "  --select-all             with every area selected\n"
         "  --find TEXT              typed into the find field over the area list\n"
         "  --filter, --sort         with the filter view, with the links sorted\n"
         "  --size WxH               at this size\n"
         "  --menu NAME              with the menu open: File1, Edit1, View1, Help1\n"
         "                           or PopupMenu1\n"
         "  --links [--link ADDR]    the link window, ADDR chosen\n"
         "  --dialog NAME            the dialog NAME (fmAddLinks, fmAreaconfig, ...)\n"
         "  --type TEXT              typed into the dialog's field\n\n"
         "Qt's own options are taken too: -platform, -platformpluginpath,\n"
         "-platformtheme, -plugin, -qwindowgeometry, -qwindowicon, -qwindowtitle,\n"
         "-session, -display, -geometry, -style, -stylesheet, -qmljsdebugger (each\n"
         "with a value), -reverse, -widgetcount, -nograb, -dograb and -sync.\n\n"
         "velkoran-cli runs the same commands from a shell; see velkoran(1).\n";
}

}  // namespace CommandLine
