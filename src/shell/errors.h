// The program's own exceptions and the critical-error report.
//
// An exception that nobody handled where it arose ends in one place: a modal report that says
// what failed and where it was caught, then the process ends at once with exit code 64. The
// report path allocates nothing beyond fixed buffers on the stack, so it still works when the
// memory is exhausted.
//
// Platform exceptions are std::bad_alloc (memory exhausted) and cPlatformException (any other
// failure of the window framework layer); their reports name the component "MFC", the name the
// program has always used for its framework layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <string_view>

// ---------------------------------------------------------------------------------------------
// Exceptions (thrown by value, caught by reference).

// Base of the program's own exceptions: every one has a wide, zero-terminated description.
class cMyException {
 public:
  virtual ~cMyException() = default;
  virtual const char16_t* Description() const = 0;
};

// An exception with a text of its own, copied at construction into a fixed buffer: at most
// 511 units are kept (a surrogate pair is never split at the cut).
class cMySimpleException : public cMyException {
 public:
  static constexpr std::size_t kBufferSize = 512;

  explicit cMySimpleException(std::u16string_view text);
  explicit cMySimpleException(const char16_t* text)
      : cMySimpleException(text ? std::u16string_view(text) : std::u16string_view()) {}

  const char16_t* Description() const override { return text_; }

 private:
  char16_t text_[kBufferSize];
};

// An exception identified by an error code; the description comes from the code table, and a
// code that is not in the table reads "Unbekannter Fehler / ungültiger Fehlercode.".
class cMyCodedException : public cMyException {
 public:
  explicit cMyCodedException(int32_t code) : code_(code) {}

  int32_t Code() const { return code_; }
  const char16_t* Description() const override;

 private:
  int32_t code_;
};

// Thrown by the worker-thread and future code; same codes, same texts.
class cMyThreadException : public cMyCodedException {
 public:
  using cMyCodedException::cMyCodedException;
};

// Error codes of cMyCodedException.
enum : int32_t {
  kErrorNone = 0,
  kErrorUnknown = 1,
  kErrorThreadStart = 2,
  kErrorThreadStartedTwice = 3,
  kErrorThreadInactive = 4,
};

// A failure of the window framework layer. Its message is kept in a fixed buffer like the text
// of cMySimpleException; a default-constructed one has an empty message (the framework's
// "user" exception: the user has been told already, the operation is abandoned).
class cPlatformException {
 public:
  static constexpr std::size_t kBufferSize = 512;

  cPlatformException() : cPlatformException(std::u16string_view()) {}
  explicit cPlatformException(std::u16string_view message);

  virtual ~cPlatformException() = default;
  virtual const char16_t* Message() const { return message_; }

 private:
  char16_t message_[kBufferSize];
};

// ---------------------------------------------------------------------------------------------
// The critical-error report.

// Six optional texts, all borrowed; nullptr means absent.
struct cCriticalErrorReport {
  const char16_t* closingText = nullptr;
  const char16_t* headline = nullptr;
  const char16_t* handler = nullptr;
  const char16_t* component = nullptr;
  const char16_t* description = nullptr;
  const char16_t* extra = nullptr;
};

// Buffer sizes in UTF-16 units, the terminating zero included.
inline constexpr std::size_t kCriticalErrorTextSize = 1023;
inline constexpr std::size_t kDescriptionBufferSize = 512;
inline constexpr std::size_t kExtraLineBufferSize = 119;

// The process exit code after a critical-error report.
inline constexpr int kCriticalExitCode = 64;

// Where a report was caught.
inline constexpr const char16_t* kHandlerRun = u"CWinApp::Run";
inline constexpr const char16_t* kHandlerFrameWindowProc = u"CFrameWnd::WindowProc";
inline constexpr const char16_t* kHandlerWindowProc = u"CWnd::WindowProc";
inline constexpr const char16_t* kHandlerProcessWndProcException =
    u"CWinApp::ProcessWndProcException";

// The line that names the event being delivered when the exception came: the event type as
// eight upper-case hexadecimal digits, then two pointer-sized values (the window side passes
// the receiver's and the event's address) as zero-padded upper-case hexadecimal of pointer
// width, ending in "\n":
//   "Message: 0000000C, wParam: 000055D0C0FFEE10, lParam: 00007FFC0DDBA118\n"
class cExtraLine {
 public:
  cExtraLine(uint32_t message, uintptr_t wParam, uintptr_t lParam);
  const char16_t* Text() const { return text_; }

 private:
  char16_t text_[kExtraLineBufferSize];
};

// Composes the report text into buffer (bufferSize units including the terminating zero; a
// longer text is cut, never splitting a surrogate pair). Returns the length written.
std::size_t ComposeCriticalErrorText(const cCriticalErrorReport& report, char16_t* buffer,
                                     std::size_t bufferSize);

// Composes the text (kCriticalErrorTextSize) and hands it to the show hook. While one report is
// being shown, a second one only goes to stderr.
void ShowCriticalError(const cCriticalErrorReport& report);

// The four reports. Each fills a report, shows it and returns; the caller then ends the process
// with EndProcessAfterCriticalError(). handler and extra may be nullptr.
//
// A platform exception: its message is the description; std::bad_alloc gets the headline about
// memory and its what() text. Without an exception object the description says so.
void ReportPlatformException(const cPlatformException* exception, const char16_t* handler,
                             const char16_t* extra);
void ReportPlatformException(const std::bad_alloc& exception, const char16_t* handler,
                             const char16_t* extra);
// One of ours: its description.
void ReportProgramException(const cMyException& exception, const char16_t* handler,
                            const char16_t* extra);
// A standard-library exception: what() read as UTF-8 (a byte that does not begin a valid
// sequence is taken as Latin-1), at most 511 units.
void ReportLibraryException(const std::exception& exception, const char16_t* handler,
                            const char16_t* extra);
// Anything else.
void ReportUnknownException(const char16_t* handler, const char16_t* extra);

// Reports the exception being handled (call only inside a catch block) in the order platform
// exception, cMyException, standard-library exception, anything else.
void ReportCurrentException(const char16_t* handler, const char16_t* extra);

// Ends the process with kCriticalExitCode through the exit hook. The real hook never returns;
// a test's hook may, and then so does this.
void EndProcessAfterCriticalError();

// ---------------------------------------------------------------------------------------------
// Hooks. The window program shows a message box; without a hook of its own the report goes to
// stderr. Both setters return the hook they replace; nullptr restores the default. Unlike the
// services of the program's context these two are process-wide: a critical error is reported
// where no context reaches (an allocation that fails anywhere, an exception that escapes the run
// loop), with nothing allocated on the way.

using tShowCriticalErrorHook = void (*)(const cCriticalErrorReport& report, const char16_t* text);
using tCriticalExitHook = void (*)(int exitCode);

tShowCriticalErrorHook SetShowCriticalErrorHook(tShowCriticalErrorHook hook);
tCriticalExitHook SetCriticalExitHook(tCriticalExitHook hook);

// The default show hook: writes the text as UTF-8 to stream, without allocating.
void WriteCriticalErrorText(std::FILE* stream, const char16_t* text);

// The default exit: flushes the standard streams and ends the process at once. No atexit
// handler, no static destructor, no window closing, no saving of settings.
[[noreturn]] void QuickCriticalExit(int exitCode);

// ---------------------------------------------------------------------------------------------
// The run loop under the error handling: runs loop and returns its result. An exception that
// escapes it is reported with the handler "CWinApp::Run" and no extra line, and the process
// ends with kCriticalExitCode (or, when a test's exit hook returns, RunGuarded returns
// kCriticalExitCode). Installs the out-of-memory handler first.
int RunGuarded(const std::function<int()>& loop);

// ---------------------------------------------------------------------------------------------
// Memory.

// Makes a failed allocation throw std::bad_alloc, which takes the platform-exception path.
void InstallOutOfMemoryHandler();

// The framework layer's allocation of one large block. A request of kLargestPlatformBlock bytes
// or more fails like an allocation the system refuses (new-handler, then std::bad_alloc): a
// 32-bit address space could never hold such a block, and with overcommitted memory the
// system would grant it only to fail later when the pages are touched.
inline constexpr std::size_t kLargestPlatformBlock = 0x7FFF0000;
void* PlatformAllocate(std::size_t bytes);
void PlatformFree(void* block);
