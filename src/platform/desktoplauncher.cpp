#include "platform/desktoplauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "platform/desktopentry.h"
#include "platform/terminal.h"
#include "support/utf.h"

#ifdef LUMORA_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#endif

namespace {

// A name that is not UTF-8 is held with escaped bytes, which no QString can carry to the system
// unchanged: such a text would name another file, so it is never handed on.
bool CarriesEscapedBytes(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) {
    return c >= lm::kEscapedByteFirst && c <= lm::kEscapedByteLast;
  });
}

QString ToQ(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

#ifdef LUMORA_HAVE_DBUS
// Asks the file manager that offers the freedesktop FileManager1 interface (Nautilus, Dolphin,
// Nemo, Thunar, ...) to show the file selected. False when no such file manager is there or the
// session bus cannot be reached; the call itself is not waited for.
bool ShowItemsOverDBus(const QUrl& file) {
  static const QString kService = QStringLiteral("org.freedesktop.FileManager1");
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  bool available = bus.interface()->isServiceRegistered(kService).value();
  if (!available) {
    const QDBusReply<QStringList> names =
        bus.interface()->call(QStringLiteral("ListActivatableNames"));
    available = names.isValid() && names.value().contains(kService);
  }
  if (!available) return false;
  QDBusMessage message =
      QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/FileManager1"),
                                     kService, QStringLiteral("ShowItems"));
  message << QStringList{file.toString()} << QString();
  return bus.send(message);
}
#endif

}  // namespace

bool cDesktopLauncher::StartProgram(const cProgramCall& call, std::u16string_view workingFolder) {
  if (call.program.empty() || CarriesEscapedBytes(call.program) ||
      CarriesEscapedBytes(workingFolder))
    return false;
  QStringList arguments;
  for (const std::u16string& argument : call.arguments) {
    if (CarriesEscapedBytes(argument)) return false;
    arguments << ToQ(argument);
  }
  return QProcess::startDetached(ToQ(call.program), arguments, ToQ(workingFolder));
}

bool cDesktopLauncher::OpenWithDefaultApplication(std::u16string_view path) {
  if (path.empty() || CarriesEscapedBytes(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(path)));
}

bool cDesktopLauncher::ShowInFileManager(std::u16string_view folder, std::u16string_view file) {
  if (CarriesEscapedBytes(folder) || CarriesEscapedBytes(file)) return false;
#ifdef LUMORA_HAVE_DBUS
  if (!file.empty() && ShowItemsOverDBus(QUrl::fromLocalFile(ToQ(file)))) return true;
#endif
  return !folder.empty() && QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(folder)));
}

std::u16string cDesktopLauncher::FindTerminal() {
  return FindTerminalProgram([](std::u16string_view name) {
    return QStandardPaths::findExecutable(ToQ(name)).toStdU16String();
  });
}

std::optional<cEditorCall> cDesktopLauncher::FindTextEditor(std::u16string_view path) {
  return FindTextEditorCall(path);
}

std::u16string cDesktopLauncher::OwnProgram() {
  return QCoreApplication::applicationFilePath().toStdU16String();
}
