// velkoran: the editor of the Squish echo-area configuration.

#include <iostream>
#include <optional>

#include "app/Application.h"
#include "app/ScreenshotMode.h"
#include "app/Startup.h"
#include "ui/shared/FreedMemory.h"
#include "ui/shared/MessageBoxSink.h"

int main(int argc, char** argv) {
  {
    // Answered before the application object exists: it needs a display.
    QStringList arguments;
    // Index 0 is the program's name, which is no argument.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> exitCode =
            Startup::AnswerOnTerminal(arguments, std::cout, std::cerr)) {
      return *exitCode;
    }
  }
  FreedMemory::KeepForReuse();
  Application::TApplication application(argc, argv);
  application.setDesktopFileName(QStringLiteral("velkoran"));
  // Taken afresh from the application, because Qt removes the options it handles itself; mid(1)
  // drops the program's name.
  const QStringList arguments = application.arguments().mid(1);

  const std::optional<ScreenshotMode::TRequest> screenshot = ScreenshotMode::Parse(arguments);
  // A screenshot run goes without the box sink, so no report waits for a click.
  if (!screenshot) MessageBoxSink::Install();

  return Startup::Run(application, arguments, [&](Startup::TProgram& program) {
    // The captured references stay valid, since Run returns only after the event loop ends.
    if (screenshot) ScreenshotMode::Schedule(*screenshot, program);
  });
}
