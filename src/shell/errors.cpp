/*
 * Carries every unhandled exception to one report. ReportCurrentException sorts the exception
 * being handled, Report fills a cCriticalErrorReport, and ShowCriticalError composes the text into
 * a stack buffer and passes it to the show hook. EndProcessAfterCriticalError then calls the exit
 * hook. Both hooks and the showing flag are process-wide atomics. RunGuarded wraps the run loop in
 * this path, and PlatformAllocate reaches it through the new-handler.
 */
#include "shell/errors.h"

#include <atomic>
#include <cstdlib>
#include <exception>

namespace {

constexpr const char16_t* kClosingText = u"Das Programm wird wegen eines Problems beendet.";
constexpr const char16_t* kHeadlineCritical = u"Ein kritischer Fehler ist aufgetreten.";
constexpr const char16_t* kHeadlineMemory =
    u"Es ist nicht mehr ausreichend freier Speicher vorhanden.";
constexpr const char16_t* kUnknown = u"Unbekannt";
constexpr const char16_t* kUnknownError = u"Unbekannter Fehler.";
constexpr const char16_t* kNoPlatformException =
    u"Unbekannter MFC Fehler / Exception Object nicht vefügbar.";

constexpr const char16_t* kComponentPlatform = u"MFC";
constexpr const char16_t* kComponentProgram = u"Programm";
constexpr const char16_t* kComponentLibrary = u"Standard Library";

// Searched linearly by Description; a code without a row here reads kInvalidErrorCode.
constexpr struct {
  int32_t code;
  const char16_t* text;
} kErrorTexts[] = {
    {kErrorNone, u"Kein Fehler."},
    {kErrorUnknown, u"Unbekannter Fehler."},
    {kErrorThreadStart, u"Thread Start nicht möglich."},
    {kErrorThreadStartedTwice, u"Mehrfacher Thread Start."},
    {kErrorThreadInactive, u"Ungültige Aktion auf inaktivem Thread."},
};
constexpr const char16_t* kInvalidErrorCode = u"Unbekannter Fehler / ungültiger Fehlercode.";

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Appends to a fixed buffer that always stays zero-terminated. Once a piece did not fit, the
// text is cut there and nothing more is appended.
class cBoundedText {
 public:
  // A zero size marks the text cut, so every Append returns at once and the buffer is never
  // written.
  cBoundedText(char16_t* buffer, std::size_t size) : buffer_(buffer), size_(size) {
    if (size_ > 0)
      buffer_[0] = 0;
    else
      cut_ = true;
  }

  void Append(std::u16string_view text) {
    if (cut_) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Cannot wrap, because length_ stays at most size_ - 1; the last slot is kept for the
      // terminating zero.
      const std::size_t room = size_ - 1 - length_;
      // A high surrogate followed by a low one moves as one unit, and a lone surrogate is copied
      // alone. With size 4 and two units held, room is 1, so a pair sets cut_ and the text ends
      // after those two units.
      const bool pair =
          IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
      if (room < (pair ? 2u : 1u)) {
        cut_ = true;
        break;
      }
      buffer_[length_++] = text[i];
      if (pair) buffer_[length_++] = text[++i];
    }
    // Rewritten after every call, so the buffer is zero-terminated even after a cut.
    buffer_[length_] = 0;
  }
  void Append(const char16_t* text) {
    if (text) Append(std::u16string_view(text));
  }
  void Append(char16_t c) { Append(std::u16string_view(&c, 1)); }

  std::size_t Length() const { return length_; }

 private:
  char16_t* buffer_;
  std::size_t size_;
  std::size_t length_ = 0;
  bool cut_ = false;
};

// Writes exactly digits upper-case nibbles, most significant first, and drops the bits above them;
// AppendHex(out, 0x1C, 4) gives "001C".
void AppendHex(cBoundedText& out, uint64_t value, int digits) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.Append(kDigits[(value >> shift) & 0xF]);
}

// what() texts: UTF-8, with any byte that does not begin a valid sequence read as Latin-1.
void AppendNarrow(cBoundedText& out, const char* text) {
  if (!text) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    char32_t cp = *p;
    int length = 1;
    int more = 0;
    // C0, C1 and F5 to FF are never taken as lead bytes. These bytes, stray continuation bytes and
    // ASCII each go out as their own Latin-1 value.
    if (cp >= 0xC2 && cp <= 0xDF)
      more = 1;
    else if (cp >= 0xE0 && cp <= 0xEF)
      more = 2;
    else if (cp >= 0xF0 && cp <= 0xF4)
      more = 3;
    if (more > 0) {
      // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two-, three- or four-byte
      // forms.
      char32_t value = cp & (0x3F >> more);
      int i = 1;
      // A zero byte fails the continuation test, so a sequence cut short by the terminator never
      // reads past it.
      for (; i <= more && (p[i] & 0xC0) == 0x80; ++i) value = (value << 6) | (p[i] & 0x3F);
      const char32_t minimum = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
      // Rejects overlong forms, values above U+10FFFF and encoded surrogates. cp then stays the
      // lead byte and one byte is consumed: "\xC3\xA9" gives U+00E9, but "\xC3A" gives U+00C3 and
      // then "A".
      if (i == more + 1 && value >= minimum && value <= 0x10FFFF &&
          !(value >= 0xD800 && value <= 0xDFFF)) {
        cp = value;
        length = more + 1;
      }
    }
    if (cp < 0x10000) {
      out.Append(static_cast<char16_t>(cp));
    } else {
      // Appended as one view, so the bounded text keeps both halves of the pair or neither.
      const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                                static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
      out.Append(std::u16string_view(pair, 2));
    }
    p += length;
  }
}

void CopyBounded(char16_t* buffer, std::size_t size, std::u16string_view text) {
  cBoundedText out(buffer, size);
  out.Append(text);
}

void WriteToStderr(const cCriticalErrorReport&, const char16_t* text) {
  WriteCriticalErrorText(stderr, text);
}

// nullptr is never stored here, because both setters substitute the default.
std::atomic<tShowCriticalErrorHook> showHook{&WriteToStderr};
std::atomic<tCriticalExitHook> exitHook{&QuickCriticalExit};
std::atomic<bool> showing{false};

void Report(const char16_t* headline, const char16_t* component, const char16_t* description,
            const char16_t* handler, const char16_t* extra) {
  cCriticalErrorReport report;
  report.closingText = kClosingText;
  report.headline = headline;
  report.component = component;
  report.description = description;
  report.handler = handler;
  report.extra = extra;
  ShowCriticalError(report);
}

// As the new-handler, it makes a failed operator new or PlatformAllocate throw std::bad_alloc,
// which gets the memory headline.
void ThrowOutOfMemory() {
  throw std::bad_alloc();
}

}  // namespace

cMySimpleException::cMySimpleException(std::u16string_view text) {
  CopyBounded(text_, kBufferSize, text);
}

const char16_t* cMyCodedException::Description() const {
  for (const auto& entry : kErrorTexts)
    if (entry.code == code_) return entry.text;
  return kInvalidErrorCode;
}

cPlatformException::cPlatformException(std::u16string_view message) {
  CopyBounded(message_, kBufferSize, message);
}

cExtraLine::cExtraLine(uint32_t message, uintptr_t wParam, uintptr_t lParam) {
  constexpr int kPointerDigits = 2 * sizeof(uintptr_t);
  cBoundedText out(text_, kExtraLineBufferSize);
  out.Append(u"Message: ");
  AppendHex(out, message, 8);
  out.Append(u", wParam: ");
  AppendHex(out, wParam, kPointerDigits);
  out.Append(u", lParam: ");
  AppendHex(out, lParam, kPointerDigits);
  out.Append(u"\n");
}

std::size_t ComposeCriticalErrorText(const cCriticalErrorReport& report, char16_t* buffer,
                                     std::size_t bufferSize) {
  cBoundedText out(buffer, bufferSize);
  if (report.closingText) {
    out.Append(report.closingText);
    out.Append(u"\n\n");
  }
  if (report.headline) {
    out.Append(report.headline);
    out.Append(u"\n\n");
  }
  // This label and the Komponente and Handler lines are always written, with kUnknown for a
  // missing component or handler. A missing closing text, headline, description or extra drops out
  // together with its line breaks.
  out.Append(u"Interne Fehlerbeschreibung:\n");
  if (report.description) {
    out.Append(report.description);
    out.Append(u"\n\n");
  }
  out.Append(u"Komponente: ");
  out.Append(report.component ? report.component : kUnknown);
  out.Append(u"\n");
  out.Append(u"Handler: ");
  out.Append(report.handler ? report.handler : kUnknown);
  out.Append(u"\n");
  if (report.extra) {
    out.Append(report.extra);
    out.Append(u"\n");
  }
  return out.Length();
}

void ShowCriticalError(const cCriticalErrorReport& report) {
  // Composed before the showing check, so the stderr fallback prints the same text.
  char16_t text[kCriticalErrorTextSize];
  ComposeCriticalErrorText(report, text, kCriticalErrorTextSize);
  // A report raised while another one is on screen (an event handler failing again inside the
  // message box's loop) must not open a second box; the process ends right after it anyway.
  if (showing.exchange(true)) {
    WriteToStderr(report, text);
    return;
  }
  // The destructor clears the flag on return, and also when a throwing hook unwinds the stack, so
  // a later report can be shown again.
  struct cDone {
    ~cDone() { showing.store(false); }
  } done;
  showHook.load()(report, text);
}

void ReportPlatformException(const cPlatformException* exception, const char16_t* handler,
                             const char16_t* extra) {
  char16_t description[kDescriptionBufferSize];
  if (exception)
    CopyBounded(description, kDescriptionBufferSize, exception->Message());
  else
    CopyBounded(description, kDescriptionBufferSize, kNoPlatformException);
  Report(kHeadlineCritical, kComponentPlatform, description, handler, extra);
}

void ReportPlatformException(const std::bad_alloc& exception, const char16_t* handler,
                             const char16_t* extra) {
  char16_t description[kDescriptionBufferSize];
  cBoundedText out(description, kDescriptionBufferSize);
  AppendNarrow(out, exception.what());
  Report(kHeadlineMemory, kComponentPlatform, description, handler, extra);
}

void ReportProgramException(const cMyException& exception, const char16_t* handler,
                            const char16_t* extra) {
  Report(kHeadlineCritical, kComponentProgram, exception.Description(), handler, extra);
}

void ReportLibraryException(const std::exception& exception, const char16_t* handler,
                            const char16_t* extra) {
  char16_t description[kDescriptionBufferSize];
  cBoundedText out(description, kDescriptionBufferSize);
  AppendNarrow(out, exception.what());
  Report(kHeadlineCritical, kComponentLibrary, description, handler, extra);
}

void ReportUnknownException(const char16_t* handler, const char16_t* extra) {
  Report(kHeadlineCritical, kUnknown, kUnknownError, handler, extra);
}

void ReportCurrentException(const char16_t* handler, const char16_t* extra) {
  // Valid only inside a catch block; without a current exception, the rethrow calls
  // std::terminate. std::bad_alloc derives from std::exception, so it must be caught first to get
  // the memory headline. cPlatformException and cMyException derive from neither.
  try {
    throw;
  } catch (const cPlatformException& e) {
    ReportPlatformException(&e, handler, extra);
  } catch (const std::bad_alloc& e) {
    ReportPlatformException(e, handler, extra);
  } catch (const cMyException& e) {
    ReportProgramException(e, handler, extra);
  } catch (const std::exception& e) {
    ReportLibraryException(e, handler, extra);
  } catch (...) {
    ReportUnknownException(handler, extra);
  }
}

void EndProcessAfterCriticalError() {
  exitHook.load()(kCriticalExitCode);
}

tShowCriticalErrorHook SetShowCriticalErrorHook(tShowCriticalErrorHook hook) {
  // Returns the previous hook. Because nullptr brings back WriteToStderr, the stored hook is
  // always callable.
  return showHook.exchange(hook ? hook : &WriteToStderr);
}

tCriticalExitHook SetCriticalExitHook(tCriticalExitHook hook) {
  return exitHook.exchange(hook ? hook : &QuickCriticalExit);
}

void WriteCriticalErrorText(std::FILE* stream, const char16_t* text) {
  if (!stream || !text) return;
  char chunk[256];
  std::size_t used = 0;
  auto put = [&](unsigned value) { chunk[used++] = static_cast<char>(value); };
  for (const char16_t* p = text; *p; ++p) {
    // Flushes once fewer than four bytes of room remain, so the longest UTF-8 sequence always fits
    // in the chunk.
    if (used > sizeof(chunk) - 4) {
      std::fwrite(chunk, 1, used, stream);
      used = 0;
    }
    char32_t cp = *p;
    // p[1] is within the text because *p is nonzero, so at worst it is the terminator, which is no
    // low surrogate. For example, D83D DE00 becomes U+1F600.
    if (IsHighSurrogate(*p) && IsLowSurrogate(p[1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (IsHighSurrogate(*p) || IsLowSurrogate(*p)) {
      // An unpaired surrogate is written as U+FFFD, the bytes EF BF BD.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      put(cp);
    } else if (cp < 0x800) {
      put(0xC0 | (cp >> 6));
      put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      put(0xE0 | (cp >> 12));
      put(0x80 | ((cp >> 6) & 0x3F));
      put(0x80 | (cp & 0x3F));
    } else {
      put(0xF0 | (cp >> 18));
      put(0x80 | ((cp >> 12) & 0x3F));
      put(0x80 | ((cp >> 6) & 0x3F));
      put(0x80 | (cp & 0x3F));
    }
  }
  std::fwrite(chunk, 1, used, stream);
  std::fflush(stream);
}

void QuickCriticalExit(int exitCode) {
  // std::_Exit runs no atexit handlers and does not flush streams, so the flushing happens here.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(exitCode);
}

int RunGuarded(const std::function<int()>& loop) {
  InstallOutOfMemoryHandler();
  try {
    return loop();
  } catch (...) {
    ReportCurrentException(kHandlerRun, nullptr);
  }
  // Reached only after an exception. If a test's exit hook returns, kCriticalExitCode is returned.
  EndProcessAfterCriticalError();
  return kCriticalExitCode;
}

void InstallOutOfMemoryHandler() {
  std::set_new_handler(&ThrowOutOfMemory);
}

void* PlatformAllocate(std::size_t bytes) {
  // malloc(0) may return nullptr, which the loop would treat as failure, so one byte is requested
  // instead.
  if (bytes == 0) bytes = 1;
  for (;;) {
    // Blocks of kLargestPlatformBlock bytes or more never reach malloc and count as refused.
    void* block = bytes < kLargestPlatformBlock ? std::malloc(bytes) : nullptr;
    if (block) return block;
    // As with operator new, a handler that returns is taken to have made room, and the allocation
    // is retried. The handler installed here throws std::bad_alloc instead.
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
    // No handler can make room for a block that is too large in itself.
    if (bytes >= kLargestPlatformBlock) throw std::bad_alloc();
  }
}

void PlatformFree(void* block) {
  std::free(block);
}
