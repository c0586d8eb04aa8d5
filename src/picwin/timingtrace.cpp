/*
 * Writes timing events to standard error only when the lumora.timing debug category is enabled.
 */
#include "picwin/timingtrace.h"

#include <QElapsedTimer>
#include <cstdio>

Q_LOGGING_CATEGORY(lumoraTiming, "lumora.timing", QtWarningMsg)

namespace {

const QElapsedTimer& Clock() {
  // Started on the first call, which only an enabled event makes, so the first traced event reads
  // 0.
  static const QElapsedTimer clock = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return clock;
}

}  // namespace

void TraceTiming(const char* event, const QString& details) {
  if (!lumoraTiming().isDebugEnabled()) return;
  const QByteArray text = details.toUtf8();
  std::fprintf(stderr, "%lld %s%s%s\n", static_cast<long long>(Clock().elapsed()), event,
               text.isEmpty() ? "" : " ", text.constData());
  std::fflush(stderr);
}
