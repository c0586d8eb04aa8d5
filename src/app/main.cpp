// lumora: the picture viewer.
#include <QApplication>
#include <QDir>

#include "app/viewerwindow.h"
#include "shell/errors.h"
#include "shell/ui/errorguard.h"

int main(int argc, char** argv) {
  cGuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumora"));
  const QStringList arguments = QApplication::arguments();
  const QString path = arguments.size() > 1
                           ? arguments.at(1)
                           : QDir(QApplication::applicationDirPath()).filePath("sample.bmp");
  cViewerWindow window;
  window.OpenPicture(path);
  window.show();
  return RunGuarded([] { return QApplication::exec(); });
}
