#include "app/Application.h"

#include "ui/shared/CommandGuard.h"

namespace Application {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  CommandGuard::Run([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace Application
