// The commands of the "Kritischen Fehler erzeugen" test menu: each raises one kind of error on
// request, so that the critical-error report and the end of the process can be tried out.
#pragma once

enum : int {
  kCmdTestOutOfMemory = 1101,         // "Zu wenig Speicher"
  kCmdTestUnhandledException = 1102,  // "Unbehandelte Ausnahme"
  kCmdTestStackOverflow = 1103,       // "Stacküberlauf"
  kCmdTestHandledException = 1104,    // "Behandelte Ausnahme"
  kCmdTestDivideByZero = 1105,        // "Teilen durch 0"
  kCmdTestPlatformException = 1106,   // "MFC Ausnahme"
};

// True for the six command numbers above.
bool IsTestErrorCommand(int command);

// Performs the test command; does nothing for any other number.
//   1101: one allocation of 2147479261 bytes through PlatformAllocate, which fails with
//         std::bad_alloc (the platform's memory exception).
//   1102: throws the integer 13.
//   1104: throws cMySimpleException "Dieser Fehler wurde absichtlich erzeugt für Testzwecke.".
//   1106: throws the framework's user exception, a cPlatformException without a message.
//   1103, 1105: end the process the way a processor fault would (SIGSEGV for a stack overflow,
//         SIGFPE for an integer division by zero), without the critical-error report. The
//         signals are raised rather than provoked: an endless recursion or a division by zero
//         is undefined behaviour that the compiler may remove or turn into anything.
void RaiseTestError(int command);
