#pragma once
// The application object: the last line of defence that keeps an exception
// from crossing the event loop (every command already runs through
// CommandGuard; this catches what an event handler of the toolkit let out).

#include <QApplication>

namespace Application {

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace Application
