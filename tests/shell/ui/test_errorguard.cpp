/*
 * Tests that an exception thrown while a Qt event is delivered is caught by NotifyGuarded and
 * reported once, followed by one exit with kCriticalExitCode. The fixture swaps the show and exit
 * hooks for CaptureShow and CaptureExit, which append to the file-level vectors shown and exits,
 * and restores the earlier hooks in TearDown. A throwing event filter is attached to receivers
 * placed in different windows. The captured report's handler is expected to follow the window the
 * receiver belongs to, its component and description the kind of exception, and its extra field
 * the event line for window handlers. The last tests show the real message box, and check that off
 * the window thread the report goes only to stderr.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTimerEvent>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "shell/errors.h"
#include "shell/testerrors.h"
#include "shell/ui/errorguard.h"
#include "support/utf.h"

namespace {

using lm::ToUtf8;

// Writes value as exactly digits uppercase hex digits, filling from the right and dropping any
// bits above 4 * digits. For example, Hex(0x1F, 4) writes F at i = 3 and 1 at i = 2, and the two
// leading '0's stay, giving "001F".
std::string Hex(uint64_t value, int digits) {
  std::string out(digits, '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = "0123456789ABCDEF"[value & 0xF];
  return out;
}

// Builds the line the guard is expected to put into report.extra. The event type takes 8 digits;
// each address takes two digits per byte of uintptr_t, so 16 digits where pointers are 8 bytes.
// The line ends in a newline.
std::string EventLine(uint32_t type, const void* receiver, const void* event) {
  const int digits = 2 * sizeof(uintptr_t);
  return "Message: " + Hex(type, 8) +
         ", wParam: " + Hex(reinterpret_cast<uintptr_t>(receiver), digits) +
         ", lParam: " + Hex(reinterpret_cast<uintptr_t>(event), digits) + "\n";
}

// Owned copies of one report's strings, so the checks can run after the hook has returned.
// hasExtra tells a null extra apart from an empty one, since OrEmpty turns both into "".
struct cShown {
  std::string text, handler, component, description, extra;
  bool hasExtra = false;
};
// These live at file level because the hooks are plain function pointers with no context. SetUp
// clears them, and so does each loop iteration that delivers more than one event.
std::vector<cShown> shown;
std::vector<int> exits;

std::string OrEmpty(const char16_t* text) {
  return text ? ToUtf8(text) : std::string();
}

// Replaces showing the box: it only records what would have been shown. The text is converted
// without a null check, unlike the report's fields.
void CaptureShow(const cCriticalErrorReport& report, const char16_t* text) {
  shown.push_back({ToUtf8(text), OrEmpty(report.handler), OrEmpty(report.component),
                   OrEmpty(report.description), OrEmpty(report.extra), report.extra != nullptr});
}
// Records each exit code asked for. Every failing delivery is expected to leave exactly one
// kCriticalExitCode here.
void CaptureExit(int code) {
  exits.push_back(code);
}

// Two user event types that only need to be distinct: kThrowEvent makes cThrowingFilter throw, and
// kAcceptEvent is the one type that cThrowingFilter and cAnswering answer with true.
constexpr auto kThrowEvent = static_cast<QEvent::Type>(QEvent::User + 71);
constexpr auto kAcceptEvent = static_cast<QEvent::Type>(QEvent::User + 72);

// Makes any object's event handling throw, so that receivers of every kind can be tried.
class cThrowingFilter : public QObject {
 public:
  explicit cThrowingFilter(std::function<void()> raise) : raise_(std::move(raise)) {}
  // For kThrowEvent raise_ throws, so the return is not reached. Every other event except
  // kAcceptEvent is passed on to the receiver.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == kThrowEvent) raise_();
    return event->type() == kAcceptEvent;
  }

 private:
  std::function<void()> raise_;
};

// A frame that runs the test commands it receives.
class cTestFrame : public cFrameWndExc {
 protected:
  // Command events go to RaiseTestError with their command, and any other event goes to the base
  // class.
  bool event(QEvent* event) override {
    if (event->type() == cCommandEvent::kType) {
      RaiseTestError(static_cast<cCommandEvent*>(event)->Command());
      return true;
    }
    return cFrameWndExc::event(event);
  }
};

class ErrorGuard : public ::testing::Test {
 protected:
  // The previous hooks are kept so TearDown can put them back, leaving later tests with the
  // behaviour they had before.
  void SetUp() override {
    shown.clear();
    exits.clear();
    previousShow_ = SetShowCriticalErrorHook(&CaptureShow);
    previousExit_ = SetCriticalExitHook(&CaptureExit);
  }
  void TearDown() override {
    SetShowCriticalErrorHook(previousShow_);
    SetCriticalExitHook(previousExit_);
  }

  // Delivers event to receiver the way cGuardedApplication::notify() does.
  static bool Deliver(QObject* receiver, QEvent* event) {
    // NotifyGuarded runs the lambda, which calls qApp->notify. The tests expect it to return false
    // whenever something was thrown, and to pass notify's answer through otherwise.
    return NotifyGuarded(receiver, event, [&] { return qApp->notify(receiver, event); });
  }

 private:
  tShowCriticalErrorHook previousShow_ = nullptr;
  tCriticalExitHook previousExit_ = nullptr;
};

// The windows of a small program: a frame with a status bar and a guarded view holding a
// button and a timer, a dialog and a full-screen popup owned by them, and objects of no window.
struct cWindows {
  cFrameWndExc frame;
  // Members are built in declaration order, so frame exists before view takes &frame as its
  // parent, and view exists before the widgets made inside it.
  cWndExc* view = new cWndExc(&frame);
  QPushButton* button = new QPushButton(view);
  QObject* helper = new QObject(view);
  QStatusBar* statusBar = frame.statusBar();
  QDialog* dialog = new QDialog(view);
  QPushButton* dialogButton = new QPushButton(dialog);
  cWndExc* guardedInDialog = new cWndExc(dialog);
  QPushButton* buttonInGuardedInDialog = new QPushButton(guardedInDialog);
  // A window of its own (Qt::Window) that still has the frame as parent; the table expects it to
  // report with the window handler.
  cWndExc* popup = new cWndExc(&frame, Qt::Window);
  // topLevel and loose have no parent; all the objects made with new are deleted through their
  // parent chain up to frame.
  QWidget topLevel;
  QObject loose;
  // The view becomes the central widget only here, after every member exists.
  cWindows() { frame.setCentralWidget(view); }
};

// Expected handlers per receiver. The frame and its status bar get the frame handler. Anything
// inside a guarded window gets the window handler. A dialog between the receiver and the view
// makes the receiver count as having no window, but a guarded window inside that dialog counts
// again. Receivers with no window use kRun.
TEST_F(ErrorGuard, ReportsWithTheHandlerOfTheWindowTheReceiverBelongsTo) {
  cWindows w;
  const char* kFrame = "CFrameWnd::WindowProc";
  const char* kWindow = "CWnd::WindowProc";
  const char* kRun = "CWinApp::Run";
  const struct {
    const char* name;
    QObject* receiver;
    const char* handler;
  } kCases[] = {
      {"frame", &w.frame, kFrame},
      {"status bar of the frame", w.statusBar, kFrame},
      {"view", w.view, kWindow},
      {"button in the view", w.button, kWindow},
      {"helper object of the view", w.helper, kWindow},
      {"popup window of the frame", w.popup, kWindow},
      {"dialog of the view", w.dialog, kRun},
      {"button in the dialog", w.dialogButton, kRun},
      {"guarded window in the dialog", w.guardedInDialog, kWindow},
      {"button in that window", w.buttonInGuardedInDialog, kWindow},
      {"top-level widget", &w.topLevel, kRun},
      {"object of no window", &w.loose, kRun},
  };
  const struct {
    const char* name;
    std::function<void()> raise;
    const char* component;
    const char* description;
  } kThrows[] = {
      {"program", [] { throw cMySimpleException(u"im Fenster"); }, "Programm", "im Fenster"},
      {"library", [] { throw std::invalid_argument("schlecht"); }, "Standard Library", "schlecht"},
      {"other", [] { throw 13; }, "Unbekannt", "Unbekannter Fehler."},
  };
  for (const auto& t : kThrows) {
    // One filter per exception kind. It is installed and removed around each delivery, so only one
    // receiver throws at a time.
    cThrowingFilter filter(t.raise);
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(t.name) + " from " + c.name);
      shown.clear();
      exits.clear();
      c.receiver->installEventFilter(&filter);
      // The event lives on the stack, and its address is part of the expected extra line.
      QEvent event(kThrowEvent);
      EXPECT_FALSE(Deliver(c.receiver, &event));
      c.receiver->removeEventFilter(&filter);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(exits, std::vector<int>{kCriticalExitCode});
      EXPECT_EQ(shown[0].handler, c.handler);
      EXPECT_EQ(shown[0].component, t.component);
      EXPECT_EQ(shown[0].description, t.description);
      // This compares pointers, which works because the table's entries hold the very same kRun
      // pointer.
      if (c.handler == kRun) {
        EXPECT_FALSE(shown[0].hasExtra);
      } else {
        EXPECT_EQ(shown[0].extra, EventLine(kThrowEvent, c.receiver, &event));
        // Takes the last extra.size() + 1 characters of the text. For example, with 300 characters
        // of text and a 60-character extra, substr(239) gives 61 characters, which must be the
        // extra line followed by one more newline.
        EXPECT_EQ(shown[0].text.substr(shown[0].text.size() - shown[0].extra.size() - 1),
                  shown[0].extra + "\n");
      }
    }
  }
}

// Platform errors and std::bad_alloc use one fixed handler and component for every receiver, even
// the loose object, and always carry the extra line. Only the memory case adds the out-of-memory
// sentence.
TEST_F(ErrorGuard, PlatformExceptionsAreReportedAsTheFrameworkDoesForEveryReceiver) {
  cWindows w;
  const struct {
    const char* name;
    std::function<void()> raise;
    const char* description;
    bool memory;
  } kThrows[] = {
      {"platform", [] { throw cPlatformException(u"Fensterfehler"); }, "Fensterfehler", false},
      {"memory", [] { throw std::bad_alloc(); }, "std::bad_alloc", true},
  };
  for (const auto& t : kThrows) {
    cThrowingFilter filter(t.raise);
    for (QObject* receiver :
         {static_cast<QObject*>(&w.frame), static_cast<QObject*>(w.button),
          static_cast<QObject*>(w.dialogButton), static_cast<QObject*>(&w.loose)}) {
      SCOPED_TRACE(std::string(t.name) + " from " + receiver->metaObject()->className());
      shown.clear();
      exits.clear();
      receiver->installEventFilter(&filter);
      QEvent event(kThrowEvent);
      EXPECT_FALSE(Deliver(receiver, &event));
      receiver->removeEventFilter(&filter);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(exits, std::vector<int>{kCriticalExitCode});
      EXPECT_EQ(shown[0].handler, "CWinApp::ProcessWndProcException");
      EXPECT_EQ(shown[0].component, "MFC");
      EXPECT_EQ(shown[0].description, t.description);
      EXPECT_EQ(shown[0].extra, EventLine(kThrowEvent, receiver, &event));
      EXPECT_EQ(
          shown[0].text.find("Es ist nicht mehr ausreichend freier Speicher") != std::string::npos,
          t.memory);
    }
  }
}

TEST_F(ErrorGuard, ASlotOfTheViewFailingOnItsTimerIsTheViewsError) {
  cWndExc view;
  QTimer timer(&view);
  // The slot throws inside timeout, which the timer emits while handling the QTimerEvent delivered
  // to it below.
  QObject::connect(&timer, &QTimer::timeout, &view, [] { throw std::runtime_error("Takt"); });
  // The interval of 1000000 ms keeps the timer from firing by itself during the test; the event is
  // sent by hand with the timer's id.
  timer.start(1000000);
  QTimerEvent event(timer.timerId());
  // The receiver is the timer, a child of the view, so the view's window handler is expected.
  EXPECT_FALSE(Deliver(&timer, &event));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].handler, "CWnd::WindowProc");
  EXPECT_EQ(shown[0].component, "Standard Library");
  EXPECT_EQ(shown[0].description, "Takt");
  EXPECT_EQ(shown[0].extra, EventLine(QEvent::Timer, &timer, &event));
}

// With nothing thrown, Deliver returns exactly what the receiver answered, and neither hook is
// called.
TEST_F(ErrorGuard, DeliveryWithoutExceptionIsUntouched) {
  // Answers true for one event type and false for all others.
  class cAnswering : public QObject {
   public:
    bool event(QEvent* event) override { return event->type() == kAcceptEvent; }
  } receiver;
  QEvent accepted(kAcceptEvent);
  QEvent ignored(kThrowEvent);
  EXPECT_TRUE(Deliver(&receiver, &accepted));
  EXPECT_FALSE(Deliver(&receiver, &ignored));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(exits.empty());
}

// Each test command sent to cTestFrame must produce the report listed for it. The second part
// checks the whole composed text line by line.
TEST_F(ErrorGuard, TestCommandsInTheFrameReportAsTheMenuPromises) {
  cTestFrame frame;
  const struct {
    int command;
    const char* handler;
    const char* component;
    const char* description;
  } kCases[] = {
      {kCmdTestOutOfMemory, "CWinApp::ProcessWndProcException", "MFC", "std::bad_alloc"},
      {kCmdTestUnhandledException, "CFrameWnd::WindowProc", "Unbekannt", "Unbekannter Fehler."},
      {kCmdTestHandledException, "CFrameWnd::WindowProc", "Programm",
       "Dieser Fehler wurde absichtlich erzeugt für Testzwecke."},
      {kCmdTestPlatformException, "CWinApp::ProcessWndProcException", "MFC", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    shown.clear();
    exits.clear();
    cCommandEvent command(c.command);
    EXPECT_FALSE(Deliver(&frame, &command));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(exits, std::vector<int>{kCriticalExitCode});
    EXPECT_EQ(shown[0].handler, c.handler);
    EXPECT_EQ(shown[0].component, c.component);
    EXPECT_EQ(shown[0].description, c.description);
    EXPECT_EQ(shown[0].extra, EventLine(cCommandEvent::kType, &frame, &command));
  }

  // Only shown is reset here. exits keeps growing, and the next test's SetUp clears it.
  shown.clear();
  cCommandEvent command(kCmdTestHandledException);
  Deliver(&frame, &command);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Das Programm wird wegen eines Problems beendet.\n"
            "\n"
            "Ein kritischer Fehler ist aufgetreten.\n"
            "\n"
            "Interne Fehlerbeschreibung:\n"
            "Dieser Fehler wurde absichtlich erzeugt für Testzwecke.\n"
            "\n"
            "Komponente: Programm\n"
            "Handler: CFrameWnd::WindowProc\n" +
                EventLine(0x4F9, &frame, &command) + "\n");
}

// sendEvent goes through the application's notify, so the guard applies without Deliver, but only
// when qApp is a cGuardedApplication.
TEST_F(ErrorGuard, GuardedApplicationGuardsEveryEvent) {
  if (!dynamic_cast<cGuardedApplication*>(qApp))
    GTEST_SKIP() << "the test program runs a plain QApplication";
  cTestFrame frame;
  cCommandEvent command(kCmdTestUnhandledException);
  EXPECT_FALSE(QCoreApplication::sendEvent(&frame, &command));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].handler, "CFrameWnd::WindowProc");
  EXPECT_EQ(exits, std::vector<int>{kCriticalExitCode});
}

// --- the message box ----------------------------------------------------------------------

TEST(CriticalErrorBox, ShowsTheTextWithErrorIconOkAndTheApplicationNameAsCaption) {
  // The caption is expected to be the application name, so a known name is set and the old one
  // restored afterwards.
  const QString previousName = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("Lumora"));
  cCriticalErrorReport report;
  report.closingText = u"Das Programm wird wegen eines Problems beendet.";
  // Markup and non-ASCII characters in the description: the box must use Qt::PlainText, so the
  // tags appear literally.
  report.description = u"<b>kein Fettdruck</b> & Größe";
  char16_t text[kCriticalErrorTextSize];
  ComposeCriticalErrorText(report, text, kCriticalErrorTextSize);

  bool seen = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, body;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
  // A zero-delay single shot runs once the box's modal loop processes events. It records the box
  // and clicks OK. Any modal widget still open is then closed, so ShowCriticalErrorBox returns
  // even when no QMessageBox appeared.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen = true;
      icon = box->icon();
      title = box->windowTitle();
      body = box->text();
      buttons = box->standardButtons();
      format = box->textFormat();
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    }
    if (QWidget* still = QApplication::activeModalWidget()) still->close();
  });
  ::testing::internal::CaptureStderr();
  ShowCriticalErrorBox(report, text);
  const std::string err = ::testing::internal::GetCapturedStderr();
  QCoreApplication::setApplicationName(previousName);

  ASSERT_TRUE(seen);
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(title, QStringLiteral("Lumora"));
  EXPECT_EQ(body, QString::fromUtf16(text));
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(format, Qt::PlainText);
  // The report comes first; the platform plugin may add notes of its own after it.
  EXPECT_EQ(err.substr(0, ToUtf8(text).size()), ToUtf8(text));
}

TEST(CriticalErrorBox, OffTheWindowThreadTheReportGoesToStderrOnly) {
  cCriticalErrorReport report;
  report.handler = u"im Arbeitsthread";
  char16_t text[kCriticalErrorTextSize];
  ComposeCriticalErrorText(report, text, kCriticalErrorTextSize);
  ::testing::internal::CaptureStderr();
  // The call runs on a worker thread, and the future lets the test wait with a time limit instead
  // of blocking in join.
  std::packaged_task<void()> show([&] { ShowCriticalErrorBox(report, text); });
  std::future<void> done = show.get_future();
  std::thread worker(std::move(show));
  if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // A box opened on the worker thread would never be closed.
    ADD_FAILURE() << "ShowCriticalErrorBox did not return on a worker thread";
    // Aborting rather than joining, since join would wait forever on a worker stuck in a box.
    std::abort();
  }
  worker.join();
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Off the window thread the composed text is expected on stderr exactly, and no modal widget is
  // opened.
  EXPECT_EQ(err, ToUtf8(text));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
