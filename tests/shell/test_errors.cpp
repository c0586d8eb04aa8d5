/*
 * Tests the shell's critical-error reporting: the exception classes and their texts, how a report
 * is composed into a fixed-size buffer, the four report functions, the guard around the run loop,
 * the platform allocator and the real end of the process. Global operator new and delete are
 * replaced so that a test can count allocations on its own thread. The CriticalError fixture swaps
 * the show and exit hooks for CaptureShow and CaptureExit, which fill the shown and exits vectors,
 * and restores the earlier hooks afterwards. The CriticalExit tests instead leave both hooks empty
 * and watch a child process end.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/errors.h"
#include "shell/testerrors.h"
#include "support/utf.h"

// Counts the calls of operator new made on this thread while counting is on; everything else is
// passed on unchanged to the definitions that follow this program (the library's, or those of
// the sanitizer runtime, whose checks thereby stay in place).
namespace allocations {
thread_local bool counting = false;
thread_local int count = 0;

template <class Function>
Function Next(const char* name) {
  // RTLD_NEXT finds the definition that comes after this program in the lookup order, so each
  // replacement below hands the call on to the allocator that would have served it anyway.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
using tNew = void* (*)(std::size_t);
using tDelete = void (*)(void*);
using tSizedDelete = void (*)(void*, std::size_t);
}  // namespace allocations

void* operator new(std::size_t size) {
  // The static runs the lookup only once, on the first call. The count is taken before forwarding,
  // so a request is counted even if the next operator new throws.
  static const auto next = allocations::Next<allocations::tNew>("_Znwm");
  if (allocations::counting) ++allocations::count;
  return next(size);
}
void* operator new[](std::size_t size) {
  static const auto next = allocations::Next<allocations::tNew>("_Znam");
  if (allocations::counting) ++allocations::count;
  return next(size);
}
// Deallocations are not counted. Every delete form, sized ones included, is forwarded so that each
// block goes back through the allocator that gave it.
void operator delete(void* block) noexcept {
  static const auto next = allocations::Next<allocations::tDelete>("_ZdlPv");
  next(block);
}
void operator delete[](void* block) noexcept {
  static const auto next = allocations::Next<allocations::tDelete>("_ZdaPv");
  next(block);
}
void operator delete(void* block, std::size_t size) noexcept {
  static const auto next = allocations::Next<allocations::tSizedDelete>("_ZdlPvm");
  next(block, size);
}
void operator delete[](void* block, std::size_t size) noexcept {
  static const auto next = allocations::Next<allocations::tSizedDelete>("_ZdaPvm");
  next(block, size);
}

namespace {

using lm::ToUtf8;

// Fills from the last digit backwards, four bits per step. Leading places stay '0' and bits beyond
// the width are dropped, so Hex(0x111, 8) is "00000111" and Hex(0x1234, 2) is "34".
std::string Hex(uint64_t value, int digits) {
  std::string out(digits, '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = "0123456789ABCDEF"[value & 0xF];
  return out;
}
const int kPointerDigits = 2 * sizeof(uintptr_t);

// What the show hook was given, copied while the borrowed texts are alive.
struct cShown {
  std::u16string text;
  std::u16string handler, component, description;
  bool hasExtra = false;
};
// These are globals because the hooks are plain function pointers and cannot carry state. Each
// vector gets one entry per report or exit, in call order.
std::vector<cShown> shown;
std::vector<int> exits;

std::u16string OrEmpty(const char16_t* text) {
  return text ? std::u16string(text) : u"";
}

void CaptureShow(const cCriticalErrorReport& report, const char16_t* text) {
  shown.push_back({text, OrEmpty(report.handler), OrEmpty(report.component),
                   OrEmpty(report.description), report.extra != nullptr});
}
// Records the code instead of ending the process, so the test goes on after RunGuarded returns.
void CaptureExit(int code) {
  exits.push_back(code);
}

class CriticalError : public ::testing::Test {
 protected:
  // Clears what the previous test left behind and keeps the hooks that were set before, as
  // returned by the setters.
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

  // Runs body under RunGuarded and expects exactly one report and one exit with code 64.
  cShown Guarded(const std::function<int()>& body) {
    // With CaptureExit in place, the guard comes back after a caught exception and returns the
    // exit code.
    EXPECT_EQ(RunGuarded(body), kCriticalExitCode);
    EXPECT_EQ(exits, std::vector<int>{kCriticalExitCode});
    EXPECT_EQ(shown.size(), 1u);
    // Returning an empty copy keeps the caller's checks running when no report was shown, instead
    // of calling back() on an empty vector.
    return shown.empty() ? cShown{} : shown.back();
  }

 private:
  tShowCriticalErrorHook previousShow_ = nullptr;
  tCriticalExitHook previousExit_ = nullptr;
};

std::string Compose(const cCriticalErrorReport& report, std::size_t size = kCriticalErrorTextSize) {
  // The buffer is 8 units longer than the size passed and filled with '#', so writes past size
  // stay inside the vector. The checks then require the returned length to leave room for the
  // terminator at buffer[length].
  std::vector<char16_t> buffer(size + 8, u'#');
  const std::size_t length = ComposeCriticalErrorText(report, buffer.data(), size);
  EXPECT_LT(length, size);
  EXPECT_EQ(buffer[length], 0);
  return ToUtf8(std::u16string_view(buffer.data(), length));
}

// --- exception classes --------------------------------------------------------------------

TEST(CodedException, LooksUpEachCodeAndNamesUnknownOnes) {
  // Codes 0 to 4 have their own texts. The rows 5, 7, -1 and INT32_MIN show that every other code,
  // negative ones included, gets the same fallback text.
  const struct {
    int32_t code;
    const char* text;
  } kCases[] = {
      {0, "Kein Fehler."},
      {1, "Unbekannter Fehler."},
      {2, "Thread Start nicht möglich."},
      {3, "Mehrfacher Thread Start."},
      {4, "Ungültige Aktion auf inaktivem Thread."},
      {5, "Unbekannter Fehler / ungültiger Fehlercode."},
      {7, "Unbekannter Fehler / ungültiger Fehlercode."},
      {-1, "Unbekannter Fehler / ungültiger Fehlercode."},
      {INT32_MIN, "Unbekannter Fehler / ungültiger Fehlercode."},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ToUtf8(cMyCodedException(c.code).Description()), c.text) << c.code;
    EXPECT_EQ(ToUtf8(cMyThreadException(c.code).Description()), c.text) << c.code;
  }
}

TEST(CodedException, ThreadExceptionIsCaughtAsCodedAndAsProgramException) {
  // Catching by base shows that cMyThreadException is both a cMyCodedException that keeps its code
  // and a cMyException whose Description gives that code's text.
  try {
    throw cMyThreadException(3);
  } catch (const cMyCodedException& e) {
    EXPECT_EQ(e.Code(), 3);
  }
  try {
    throw cMyThreadException(2);
  } catch (const cMyException& e) {
    EXPECT_EQ(ToUtf8(e.Description()), "Thread Start nicht möglich.");
  }
}

TEST(SimpleException, KeepsAtMost511UnitsWithoutSplittingAPair) {
  const std::u16string letters = [] {
    std::u16string s;
    for (int i = 0; i < 700; ++i) s += static_cast<char16_t>(u'a' + i % 26);
    return s;
  }();
  const struct {
    std::size_t length;
    std::size_t kept;
  } kCases[] = {{0, 0}, {1, 1}, {510, 510}, {511, 511}, {512, 511}, {700, 511}};
  for (const auto& c : kCases) {
    const std::u16string text = letters.substr(0, c.length);
    const cMySimpleException e(text);
    EXPECT_EQ(std::u16string(e.Description()), text.substr(0, c.kept)) << c.length;
  }
  // A pair whose low half would be unit 512 is left out as a whole.
  std::u16string straddling = letters.substr(0, 510) + u"\U0001F600" + u"zz";
  EXPECT_EQ(std::u16string(cMySimpleException(straddling).Description()), letters.substr(0, 510));
  // 509 letters plus the pair fill exactly 511 units, so the pair stays and only the zz is cut.
  std::u16string fitting = letters.substr(0, 509) + u"\U0001F600" + u"zz";
  EXPECT_EQ(std::u16string(cMySimpleException(fitting).Description()),
            letters.substr(0, 509) + u"\U0001F600");
  EXPECT_EQ(std::u16string(cMySimpleException(static_cast<const char16_t*>(nullptr)).Description()),
            u"");
}

TEST(SimpleException, IsACopyNotABorrowedText) {
  std::u16string text = u"vorher";
  const cMySimpleException e(text.c_str());
  text.assign(u"nachher");
  EXPECT_EQ(ToUtf8(e.Description()), "vorher");
}

// --- composition --------------------------------------------------------------------------

TEST(CriticalErrorText, EmptyReportStillNamesUnknownComponentAndHandler) {
  // With every field null, only the fixed label and the two lines with Unbekannt remain. Closing
  // text, headline, description and extra leave no line, not even an empty one.
  EXPECT_EQ(Compose(cCriticalErrorReport{}),
            "Interne Fehlerbeschreibung:\nKomponente: Unbekannt\nHandler: Unbekannt\n");
}

TEST(CriticalErrorText, PutsThePiecesInOrderWithTheirSeparators) {
  cCriticalErrorReport report;
  report.closingText = u"Schluss";
  report.headline = u"Kopf";
  report.description = u"Beschreibung";
  report.component = u"Teil";
  report.handler = u"Stelle";
  report.extra = u"Zusatz\n";
  // The order is closing text, headline, label, description, component, handler, extra. Closing
  // text, headline and description are each followed by a blank line, and extra by one more
  // newline.
  EXPECT_EQ(Compose(report),
            "Schluss\n\nKopf\n\nInterne Fehlerbeschreibung:\nBeschreibung\n\n"
            "Komponente: Teil\nHandler: Stelle\nZusatz\n\n");
  report.closingText = nullptr;
  report.extra = nullptr;
  // An empty description differs from a null one: it still writes its empty line and the blank
  // line after it, which gives the three newlines below.
  report.description = u"";
  EXPECT_EQ(Compose(report),
            "Kopf\n\nInterne Fehlerbeschreibung:\n\n\nKomponente: Teil\nHandler: Stelle\n");
}

TEST(CriticalErrorText, IsCutToTheBufferOf1023Units) {
  const std::u16string longDescription(2000, u'x');
  cCriticalErrorReport report;
  report.closingText = u"Anfang";
  report.description = longDescription.c_str();
  report.component = u"Programm";
  report.handler = u"CWinApp::Run";
  const std::string text = Compose(report);
  // 1023 units with the terminator: 1022 of text.
  ASSERT_EQ(text.size(), 1022u);
  EXPECT_EQ(text,
            ("Anfang\n\nInterne Fehlerbeschreibung:\n" + std::string(2000, 'x')).substr(0, 1022));

  // Nothing that would have followed the cut is appended behind it, even when it would fit.
  report.closingText = nullptr;
  // The label takes 28 units, so 993 y's fill 1021 of the 1022 units. The pair needs two units, so
  // the cut falls before it and the last unit stays unused.
  const std::u16string straddling = std::u16string(1022 - 28 - 1, u'y') + u"\U0001F600";
  report.description = straddling.c_str();
  const std::string cutBeforePair = Compose(report);
  EXPECT_EQ(cutBeforePair, "Interne Fehlerbeschreibung:\n" + std::string(1022 - 28 - 1, 'y'));
}

TEST(CriticalErrorText, AnySmallBufferHoldsTheStartOfTheText) {
  cCriticalErrorReport report;
  report.headline = u"Kopf";
  const std::string full = "Kopf\n\nInterne Fehlerbeschreibung:\nKomponente: Unbekannt\n";
  // Size n keeps the first n - 1 units plus the terminator, so size 1 gives an empty text.
  for (std::size_t size : {1u, 2u, 5u, 7u, 20u})
    EXPECT_EQ(Compose(report, size), full.substr(0, size - 1)) << size;
  char16_t untouched = u'#';
  // Size 0 leaves no room even for the terminator, so nothing is written.
  EXPECT_EQ(ComposeCriticalErrorText(report, &untouched, 0), 0u);
  EXPECT_EQ(untouched, u'#');
}

TEST(CriticalErrorText, ExtraLineShowsMessageAndPointersInFixedWidthHex) {
  const struct {
    uint32_t message;
    uintptr_t wParam, lParam;
  } kCases[] = {
      {0, 0, 0},
      {0x111, 0x1234, 0x5678},
      {0xABCDEF12u, UINTPTR_MAX, 1},
      {0xFFFFFFFFu, static_cast<uintptr_t>(0xDEADBEEF), UINTPTR_MAX - 0xF},
  };
  // The message takes 8 uppercase hex digits and each pointer takes kPointerDigits, whatever its
  // value. The zero rows check the padding, the largest values check that nothing is cut, and the
  // whole line must fit below kExtraLineBufferSize.
  for (const auto& c : kCases) {
    const cExtraLine line(c.message, c.wParam, c.lParam);
    const std::string expected = "Message: " + Hex(c.message, 8) +
                                 ", wParam: " + Hex(c.wParam, kPointerDigits) +
                                 ", lParam: " + Hex(c.lParam, kPointerDigits) + "\n";
    EXPECT_EQ(ToUtf8(line.Text()), expected);
    EXPECT_LT(std::u16string(line.Text()).size(), kExtraLineBufferSize);
  }
}

// --- the four reports ---------------------------------------------------------------------

TEST_F(CriticalError, HandledTestExceptionInTheFrameGivesTheWholeReport) {
  try {
    // The test command throws a cMyException. It is reported here directly, with a handler name
    // and an extra line, outside RunGuarded.
    RaiseTestError(kCmdTestHandledException);
    FAIL() << "nothing thrown";
  } catch (const cMyException& e) {
    const cExtraLine line(0x111, 0x00401A2C, 0x7FF6C0DE);
    ReportProgramException(e, u"CFrameWnd::WindowProc", line.Text());
  }
  ASSERT_EQ(shown.size(), 1u);
  // The closing line comes first, then the headline, the description, component Programm, the
  // handler, and the extra line followed by one blank line.
  EXPECT_EQ(ToUtf8(shown[0].text),
            "Das Programm wird wegen eines Problems beendet.\n"
            "\n"
            "Ein kritischer Fehler ist aufgetreten.\n"
            "\n"
            "Interne Fehlerbeschreibung:\n"
            "Dieser Fehler wurde absichtlich erzeugt für Testzwecke.\n"
            "\n"
            "Komponente: Programm\n"
            "Handler: CFrameWnd::WindowProc\n"
            "Message: 00000111, wParam: " +
                Hex(0x00401A2C, kPointerDigits) + ", lParam: " + Hex(0x7FF6C0DE, kPointerDigits) +
                "\n"
                "\n");
  EXPECT_TRUE(exits.empty()) << "a report leaves ending the process to its caller";
}

TEST_F(CriticalError, PlatformReportsUseTheirMessageOrSayThereIsNone) {
  const cPlatformException withMessage(u"Gerät nicht bereit");
  // The platform report accepts a pointer, which may be null, or a std::bad_alloc. All three calls
  // name MFC as the component.
  ReportPlatformException(&withMessage, u"H", nullptr);
  ReportPlatformException(static_cast<const cPlatformException*>(nullptr), u"H", nullptr);
  ReportPlatformException(std::bad_alloc(), u"H", nullptr);
  ASSERT_EQ(shown.size(), 3u);
  const std::string tail = "Komponente: MFC\nHandler: H\n";
  EXPECT_EQ(ToUtf8(shown[0].text),
            "Das Programm wird wegen eines Problems beendet.\n\n"
            "Ein kritischer Fehler ist aufgetreten.\n\n"
            "Interne Fehlerbeschreibung:\nGerät nicht bereit\n\n" +
                tail);
  // A null exception pointer gets a fixed description in place of a message.
  EXPECT_EQ(ToUtf8(shown[1].text),
            "Das Programm wird wegen eines Problems beendet.\n\n"
            "Ein kritischer Fehler ist aufgetreten.\n\n"
            "Interne Fehlerbeschreibung:\n"
            "Unbekannter MFC Fehler / Exception Object nicht vefügbar.\n\n" +
                tail);
  // Running out of memory swaps the headline for the memory text and uses std::bad_alloc as the
  // description.
  EXPECT_EQ(ToUtf8(shown[2].text),
            "Das Programm wird wegen eines Problems beendet.\n\n"
            "Es ist nicht mehr ausreichend freier Speicher vorhanden.\n\n"
            "Interne Fehlerbeschreibung:\nstd::bad_alloc\n\n" +
                tail);
}

TEST_F(CriticalError, PlatformMessageIsKeptToItsBuffer) {
  const cPlatformException e(std::u16string(600, u'm'));
  ReportPlatformException(&e, nullptr, nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].description, std::u16string(511, u'm'));
}

TEST_F(CriticalError, UnknownReportHasFixedDescriptionAndExtraLine) {
  const cExtraLine line(5, 6, 7);
  ReportUnknownException(u"CWnd::WindowProc", line.Text());
  ASSERT_EQ(shown.size(), 1u);
  // The unknown report has a fixed description and component Unbekannt, and it appends the extra
  // line followed by a blank line.
  EXPECT_EQ(ToUtf8(shown[0].text),
            "Das Programm wird wegen eines Problems beendet.\n\n"
            "Ein kritischer Fehler ist aufgetreten.\n\n"
            "Interne Fehlerbeschreibung:\nUnbekannter Fehler.\n\n"
            "Komponente: Unbekannt\nHandler: CWnd::WindowProc\n" +
                ToUtf8(line.Text()) + "\n");
}

TEST_F(CriticalError, LibraryExceptionTextIsReadAsUtf8WithLatin1Fallback) {
  const struct {
    const char* what;
    std::u16string description;
  } kCases[] = {
      {"vector::_M_range_check", u"vector::_M_range_check"},
      {"Gr\xC3\xB6\xC3\x9F"
       "e",
       u"Größe"},  // UTF-8
      {"Gr\xF6\xDF"
       "e",
       u"Größe"},                               // Latin-1 bytes
      {"\xF0\x9F\x98\x80!", u"\U0001F600!"},    // four bytes: a pair
      {"\xC0\xAF", u"\u00C0\u00AF"},            // overlong: not UTF-8
      {"\xED\xA0\x80", u"\u00ED\u00A0\u0080"},  // encoded surrogate: not UTF-8
      {"\xE2\x82", u"\u00E2\u0082"},            // cut-off sequence
      {"\xE2\x82\xAC\xE2", u"€\u00E2"},
      {"", u""},
  };
  // The Latin-1 fallback works byte by byte, not for the whole text. In the last row the complete
  // euro sequence is decoded and only the trailing lead byte becomes U+00E2; a cut-off or overlong
  // sequence gives one character per byte.
  for (const auto& c : kCases) {
    shown.clear();
    ReportLibraryException(std::runtime_error(c.what), u"H", nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].description, c.description) << c.what;
    EXPECT_EQ(shown[0].component, u"Standard Library");
  }
}

TEST_F(CriticalError, LibraryExceptionTextIsKeptTo511Units) {
  const std::string longWhat(800, 'w');
  ReportLibraryException(std::length_error(longWhat), nullptr, nullptr);
  // 510 letters and then a character outside the basic plane: the pair does not fit.
  ReportLibraryException(std::logic_error(std::string(510, 'w') + "\xF0\x9F\x98\x80" + "w"),
                         nullptr, nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].description, std::u16string(511, u'w'));
  // The 4-byte character needs a pair at units 510 and 511, which is beyond the cap. It is dropped
  // whole, and the w after it is not appended either.
  EXPECT_EQ(shown[1].description, std::u16string(510, u'w'));
}

TEST_F(CriticalError, AReportDuringAReportGoesOnlyToStderr) {
  // The counter is static so the captureless lambda can reach it, which its conversion to the
  // hook's function pointer type requires. It is reset on entry because a static keeps its value
  // between runs.
  static int calls = 0;
  calls = 0;
  SetShowCriticalErrorHook([](const cCriticalErrorReport&, const char16_t*) {
    // Only the first call reports again from inside the hook. That inner report must bypass the
    // hook, so calls stays at 1 and the report's text appears on stderr.
    if (++calls == 1) ReportUnknownException(u"innen", nullptr);
  });
  ::testing::internal::CaptureStderr();
  ReportUnknownException(u"außen", nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(calls, 1);
  EXPECT_NE(err.find("Handler: innen\n"), std::string::npos) << err;
  // Once the first report is done, the next one is shown again.
  ReportUnknownException(u"danach", nullptr);
  // The third report reaches the hook again once the outer one has returned. At 2 the hook no
  // longer reports from inside.
  EXPECT_EQ(calls, 2);
}

TEST_F(CriticalError, ReportPathAllocatesNothing) {
  // Everything the reports need is made before counting starts; the exceptions themselves live
  // in the runtime's exception storage, not on the free store.
  const std::runtime_error library(std::string(600, 'w'));
  const cMySimpleException program(u"Programmfehler");
  const cPlatformException platform(u"Plattformfehler");
  // RunGuarded runs this body, so the guard's catch path, its report and the exit hook are counted
  // too.
  const std::function<int()> throwing = []() -> int { throw cMyCodedException(4); };
  SetShowCriticalErrorHook(nullptr);  // to stderr, as lumora-cli reports
  exits.reserve(4);                   // the test's own exit hook must not allocate either
  ::testing::internal::CaptureStderr();

  // Only the block up to counting = false is counted; what the test builds before it or checks
  // after it does not count.
  allocations::count = 0;
  allocations::counting = true;
  {
    const cExtraLine line(0x111, 1, 2);
    ReportLibraryException(library, kHandlerWindowProc, line.Text());
    ReportProgramException(program, kHandlerFrameWindowProc, line.Text());
    ReportPlatformException(&platform, kHandlerProcessWndProcException, line.Text());
    ReportPlatformException(std::bad_alloc(), kHandlerProcessWndProcException, line.Text());
    // Only RunGuarded calls the exit hook; the direct report calls leave exits untouched, which is
    // why a single 64 is expected.
    ReportUnknownException(nullptr, nullptr);
    RunGuarded(throwing);
  }
  allocations::counting = false;
  const int made = allocations::count;

  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(exits, std::vector<int>{kCriticalExitCode});
  // Both the coded exception from RunGuarded and the platform message reach stderr, so the counted
  // reports really ran.
  EXPECT_NE(err.find("Ungültige Aktion auf inaktivem Thread."), std::string::npos) << err;
  EXPECT_NE(err.find("Plattformfehler"), std::string::npos) << err;
  // The counter does see an allocation when there is one.
  allocations::counting = true;
  // A 100-unit string needs a heap buffer, so the count must rise here. This shows that a count of
  // 0 above means no allocation, not a counter that never runs.
  const std::u16string made16(100, u'x');
  allocations::counting = false;
  EXPECT_GT(allocations::count, 0);
}

// --- the run-loop guard -------------------------------------------------------------------

struct cProgramAndLibrary : cMyException, std::runtime_error {
  // Is both a program exception and a library exception, to see which catch clause of RunGuarded
  // takes it first.
  cProgramAndLibrary() : std::runtime_error("aus der Bibliothek") {}
  const char16_t* Description() const override { return u"aus dem Programm"; }
};
// Is both a platform exception and a program exception, for the same check between those two.
struct cPlatformAndProgram : cPlatformException, cMyException {
  cPlatformAndProgram() : cPlatformException(u"von der Plattform") {}
  const char16_t* Description() const override { return u"aus dem Programm"; }
};

TEST_F(CriticalError, RunLoopCatchesInItsOrder) {
  const struct {
    const char* name;
    std::function<int()> body;
    std::u16string component, description;
    bool memory;
  } kCases[] = {
      {"platform", []() -> int { throw cPlatformException(u"kaputt"); }, u"MFC", u"kaputt", false},
      {"memory", []() -> int { throw std::bad_alloc(); }, u"MFC", u"std::bad_alloc", true},
      {"array length", []() -> int { throw std::bad_array_new_length(); }, u"MFC",
       u"std::bad_array_new_length", true},
      {"platform before program", []() -> int { throw cPlatformAndProgram(); }, u"MFC",
       u"von der Plattform", false},
      {"program", []() -> int { throw cMyCodedException(2); }, u"Programm",
       u"Thread Start nicht möglich.", false},
      {"program before library", []() -> int { throw cProgramAndLibrary(); }, u"Programm",
       u"aus dem Programm", false},
      {"library", []() -> int { throw std::out_of_range("zu weit"); }, u"Standard Library",
       u"zu weit", false},
      {"integer", []() -> int { throw 13; }, u"Unbekannt", u"Unbekannter Fehler.", false},
      {"text", []() -> int { throw "Text"; }, u"Unbekannt", u"Unbekannter Fehler.", false},
  };
  // The rows give the catch order. Platform exceptions and std::bad_alloc, including
  // std::bad_array_new_length, which derives from it, go under MFC; program exceptions come next,
  // then library ones, and anything else, even an int or a string literal, goes under Unbekannt.
  // The mixed types land in the earlier clause.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    exits.clear();
    const cShown s = Guarded(c.body);
    EXPECT_EQ(s.component, c.component);
    EXPECT_EQ(s.description, c.description);
    EXPECT_EQ(s.handler, u"CWinApp::Run");
    EXPECT_FALSE(s.hasExtra);
    const std::string text = ToUtf8(s.text);
    EXPECT_EQ(
        text.find("Es ist nicht mehr ausreichend freier Speicher vorhanden.") != std::string::npos,
        c.memory)
        << text;
    EXPECT_EQ(text.find("Ein kritischer Fehler ist aufgetreten.") != std::string::npos, !c.memory)
        << text;
    const std::string ending = "Komponente: " + ToUtf8(c.component) + "\nHandler: CWinApp::Run\n";
    // std::min keeps substr in range when the text is shorter than the expected ending.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), ending.size())), ending) << text;
  }
}

TEST_F(CriticalError, RunLoopReturnsTheLoopsResultWhenNothingEscapes) {
  // Without an escaping exception the guard returns the body's value and neither shows a report
  // nor exits. An exception caught inside the body never reaches the guard.
  EXPECT_EQ(RunGuarded([] { return 7; }), 7);
  EXPECT_EQ(RunGuarded([] {
              try {
                throw cMyCodedException(1);
              } catch (const cMyException&) {
              }
              return 0;
            }),
            0);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(exits.empty());
}

TEST_F(CriticalError, TestCommandsReportAsTheyShould) {
  const struct {
    int command;
    std::u16string component, description;
    bool memory;
  } kCases[] = {
      {1101, u"MFC", u"std::bad_alloc", true},
      {1102, u"Unbekannt", u"Unbekannter Fehler.", false},
      {1104, u"Programm", u"Dieser Fehler wurde absichtlich erzeugt für Testzwecke.", false},
      {1106, u"MFC", u"", false},
  };
  // 1101 raises std::bad_alloc, 1102 something unknown, 1104 a program exception, and 1106 a
  // platform exception with an empty message. 1103 and 1105 end the process and are tested under
  // CriticalExit.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    shown.clear();
    exits.clear();
    EXPECT_TRUE(IsTestErrorCommand(c.command));
    const cShown s = Guarded([&] {
      RaiseTestError(c.command);
      return 0;
    });
    EXPECT_EQ(s.component, c.component);
    EXPECT_EQ(s.description, c.description);
    EXPECT_EQ(ToUtf8(s.text).find("nicht mehr ausreichend freier Speicher") != std::string::npos,
              c.memory);
  }
}

TEST_F(CriticalError, OtherCommandNumbersRaiseNothing) {
  // The numbers on either side of 1101 to 1106, plus 0 and a negative one, are not test commands,
  // and RaiseTestError ignores them.
  for (int command : {0, 1100, 1107, -1101}) {
    EXPECT_FALSE(IsTestErrorCommand(command)) << command;
    EXPECT_NO_THROW(RaiseTestError(command)) << command;
  }
  EXPECT_TRUE(shown.empty());
}

// --- memory -------------------------------------------------------------------------------

int handlerCalls = 0;

TEST(PlatformAllocate, GrantsOrdinaryBlocksAndRefusesHugeOnesWithBadAlloc) {
  void* block = PlatformAllocate(4096);
  ASSERT_NE(block, nullptr);
  static_cast<char*>(block)[4095] = 1;
  PlatformFree(block);
  void* empty = PlatformAllocate(0);
  EXPECT_NE(empty, nullptr);
  PlatformFree(empty);

  // With no new-handler, a refused size throws at once. The previous handler is put back at the
  // end.
  const std::new_handler previous = std::set_new_handler(nullptr);
  EXPECT_THROW(PlatformAllocate(0x7FFFEEDD), std::bad_alloc);
  EXPECT_THROW(PlatformAllocate(kLargestPlatformBlock), std::bad_alloc);
  // The new-handler is asked, as on any failed allocation; one that returns cannot help.
  handlerCalls = 0;
  std::set_new_handler([] { ++handlerCalls; });
  EXPECT_THROW(PlatformAllocate(0x7FFFEEDD), std::bad_alloc);
  // The handler is asked only once: after it returns, PlatformAllocate throws instead of retrying.
  EXPECT_EQ(handlerCalls, 1);
  InstallOutOfMemoryHandler();
  EXPECT_THROW(PlatformAllocate(SIZE_MAX), std::bad_alloc);
  std::set_new_handler(previous);
}

// --- the real end of the process ----------------------------------------------------------

class CriticalExit : public ::testing::Test {
 protected:
  // The threadsafe style runs the child as a fresh execution of the test program, so each death
  // test starts without state or threads left by earlier tests.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

int RunTestCommandWithTheRealHooks(int command) {
  // Null hooks select the real behaviour: the report goes to stderr and the exit ends the process.
  SetShowCriticalErrorHook(nullptr);
  SetCriticalExitHook(nullptr);
  return RunGuarded([command] {
    RaiseTestError(command);
    return 0;
  });
}

TEST_F(CriticalExit, EndsTheProcessWithCode64AfterTheReportOnStderr) {
  // The last argument is matched against the child's stderr, so the report must be written before
  // the process ends with 64.
  EXPECT_EXIT(RunTestCommandWithTheRealHooks(1104), ::testing::ExitedWithCode(64),
              "Interne Fehlerbeschreibung:\nDieser Fehler wurde absichtlich erzeugt für "
              "Testzwecke.\n\nKomponente: Programm\nHandler: CWinApp::Run\n");
  EXPECT_EXIT(RunTestCommandWithTheRealHooks(1101), ::testing::ExitedWithCode(64),
              "Es ist nicht mehr ausreichend freier Speicher vorhanden.");
  EXPECT_EXIT(RunTestCommandWithTheRealHooks(1102), ::testing::ExitedWithCode(64),
              "Komponente: Unbekannt");
  // A report alone does not end the process; the explicit call afterwards does, with 64.
  EXPECT_EXIT(
      {
        SetShowCriticalErrorHook(nullptr);
        SetCriticalExitHook(nullptr);
        ReportUnknownException(nullptr, nullptr);
        EndProcessAfterCriticalError();
      },
      ::testing::ExitedWithCode(64), "Handler: Unbekannt");
}

TEST_F(CriticalExit, FaultCommandsEndTheProcessWithoutTheReport) {
  // Killed by the signal, or (under the sanitizers, which catch it) ended with their failure
  // code; never the orderly 0 or the report's 64.
  const auto abnormal = [](int status) {
    if (WIFSIGNALED(status)) return true;
    return WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 64;
  };
  for (int command : {1103, 1105}) {
    SCOPED_TRACE(command);
    // The empty pattern accepts any stderr, so only the way the child ended is checked.
    EXPECT_EXIT(RunTestCommandWithTheRealHooks(command), abnormal, "");
  }
}

}  // namespace
