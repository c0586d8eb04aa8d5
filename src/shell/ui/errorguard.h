// The window side of the error handling: guarded event delivery, the window bases that opt in
// to it, and the critical-error message box.
//
// Every event goes through cGuardedApplication::notify(). An exception that leaves the handler
// is reported there and the process ends with exit code 64:
// - a platform exception (cPlatformException, std::bad_alloc), whatever the receiver, with the
//   handler "CWinApp::ProcessWndProcException" and the event line;
// - any other exception, when the receiver is a cFrameWndExc or a cWndExc, or lies inside one
//   within the same window (its child widgets, its timers and other child objects: their
//   signals run the handlers of the window that owns them), with "CFrameWnd::WindowProc" or
//   "CWnd::WindowProc" (the nearest of the two wins) and the event line;
// - any other exception elsewhere (dialogs, menus, objects of no window) as the run loop
//   reports it: "CWinApp::Run", no event line. It is reported right there rather than left to
//   unwind through Qt's event loop, which does not support that.
// The event line reads the event type where a message number would stand, the receiver's
// address as wParam and the event's address as lParam.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

#include "shell/errors.h"

// Base of the windows whose event handlers are guarded ("CWnd::WindowProc").
class cWndExc : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
};

// Base of the main frame, guarded as well ("CFrameWnd::WindowProc").
class cFrameWndExc : public QMainWindow {
  Q_OBJECT

 public:
  using QMainWindow::QMainWindow;
};

// A command (menu, tool bar, accelerator) sent to the frame as an event, so that its handler
// runs inside the frame's guarded delivery wherever the command came from; a menu's own event
// belongs to no guarded window.
class cCommandEvent : public QEvent {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 0x111);

  explicit cCommandEvent(int command) : QEvent(kType), command_(command) {}
  int Command() const { return command_; }

 private:
  int command_;
};

// Reports the exception being handled (call only inside a catch block) that came from
// delivering event to receiver, and ends the process.
void ReportEventException(QObject* receiver, QEvent* event);

// Delivers an event through deliver() under the guard described above. Returns what deliver()
// returned, or false when an exception was reported (only seen when a test's exit hook
// returns).
template <class Deliver>
bool NotifyGuarded(QObject* receiver, QEvent* event, Deliver&& deliver) {
  try {
    return deliver();
  } catch (...) {
    ReportEventException(receiver, event);
  }
  return false;
}

// The show hook of the window program: writes the report to stderr, then shows it in a modal
// message box with the error icon, an OK button and the application's name as caption. Off
// the window thread, or without a QApplication, only stderr gets it.
void ShowCriticalErrorBox(const cCriticalErrorReport& report, const char16_t* text);

// The application object of the window program: guarded event delivery. Construction installs
// ShowCriticalErrorBox as the show hook and the out-of-memory handler.
class cGuardedApplication : public QApplication {
  Q_OBJECT

 public:
  cGuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
