#include "shell/ui/errorguard.h"

#include <QMessageBox>
#include <QString>
#include <QThread>

namespace {

// The handler text of the guarded window the receiver belongs to, or nullptr. The search goes
// up the parents and stops at the receiver's window: a dialog or popup is a window of its own
// even when a guarded window is its parent.
const char16_t* GuardingHandler(const QObject* receiver) {
  for (const QObject* object = receiver; object; object = object->parent()) {
    if (dynamic_cast<const cFrameWndExc*>(object)) return kHandlerFrameWindowProc;
    if (dynamic_cast<const cWndExc*>(object)) return kHandlerWindowProc;
    if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow()) break;
  }
  return nullptr;
}

}  // namespace

void ReportEventException(QObject* receiver, QEvent* event) {
  const cExtraLine line(event ? static_cast<uint32_t>(event->type()) : 0u,
                        reinterpret_cast<uintptr_t>(receiver), reinterpret_cast<uintptr_t>(event));
  try {
    throw;
  } catch (const cPlatformException& e) {
    ReportPlatformException(&e, kHandlerProcessWndProcException, line.Text());
  } catch (const std::bad_alloc& e) {
    ReportPlatformException(e, kHandlerProcessWndProcException, line.Text());
  } catch (...) {
    if (const char16_t* handler = GuardingHandler(receiver))
      ReportCurrentException(handler, line.Text());
    else
      ReportCurrentException(kHandlerRun, nullptr);
  }
  EndProcessAfterCriticalError();
}

void ShowCriticalErrorBox(const cCriticalErrorReport&, const char16_t* text) {
  WriteCriticalErrorText(stderr, text);
  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return;
  try {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromUtf16(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  } catch (...) {
    // The box could not be shown (no memory left for it): stderr has the report.
  }
}

cGuardedApplication::cGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  SetShowCriticalErrorHook(&ShowCriticalErrorBox);
  InstallOutOfMemoryHandler();
}

bool cGuardedApplication::notify(QObject* receiver, QEvent* event) {
  return NotifyGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}
