// velkoran: the editor of the Squish echo-area configuration.

#include <optional>

#include "app/Application.h"
#include "app/ScreenshotMode.h"
#include "app/Startup.h"
#include "ui/MessageBoxSink.h"

int main(int argc, char** argv) {
  Application::TApplication application(argc, argv);
  application.setDesktopFileName(QStringLiteral("velkoran"));
  const QStringList arguments = application.arguments().mid(1);

  const std::optional<ScreenshotMode::TRequest> screenshot = ScreenshotMode::Parse(arguments);
  if (!screenshot) MessageBoxSink::Install();

  return Startup::Run(application, arguments, [&](Startup::TProgram& program) {
    if (screenshot) ScreenshotMode::Schedule(*screenshot, program);
  });
}
