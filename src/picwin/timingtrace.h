// The timing trace of the viewer for tests and benchmarks: with the logging category
// "lumora.timing" enabled (QT_LOGGING_RULES="lumora.timing=true") every event writes one line
// "<milliseconds since start> <event> <details>" to standard error. Off by default; a disabled
// category costs one check.
#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lumoraTiming)

// Writes the event when the category is enabled.
void TraceTiming(const char* event, const QString& details = QString());
