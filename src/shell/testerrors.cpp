#include "shell/testerrors.h"

#include <csignal>
#include <cstdlib>

#include "shell/errors.h"

namespace {

[[noreturn]] void EndLikeAFault(int signal) {
  std::raise(signal);
  // Someone caught the signal and returned: the process still must not go on.
  std::abort();
}

}  // namespace

bool IsTestErrorCommand(int command) {
  return command >= kCmdTestOutOfMemory && command <= kCmdTestPlatformException;
}

void RaiseTestError(int command) {
  switch (command) {
    case kCmdTestOutOfMemory: {
      constexpr std::size_t kHugeRequest = 0x7FFFEEDD;  // 2147479261 bytes
      void* block = PlatformAllocate(kHugeRequest);
      PlatformFree(block);  // not reached: no such block is ever granted
      break;
    }
    case kCmdTestUnhandledException:
      throw 13;
    case kCmdTestHandledException:
      throw cMySimpleException(u"Dieser Fehler wurde absichtlich erzeugt für Testzwecke.");
    case kCmdTestPlatformException:
      throw cPlatformException();
    case kCmdTestStackOverflow:
      EndLikeAFault(SIGSEGV);
    case kCmdTestDivideByZero:
      EndLikeAFault(SIGFPE);
    default:
      break;
  }
}
