#include "app/viewerwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include "app/picturewidget.h"
#include "support/nativepath.h"
#include "support/paths.h"

cViewerWindow::cViewerWindow(QWidget* parent) : QMainWindow(parent), picture_(new cPictureWidget) {
  setWindowTitle(QStringLiteral("Lumora"));
  setCentralWidget(picture_);
  statusBar();
}

void cViewerWindow::OpenPicture(const QString& path) {
  const cLoadResult result = LoadPicture(path.toStdU16String());
  status_ = result.status;
  picture_->SetPicture(result.dib);

  // A name with bytes that are not UTF-8 is shown readably ("\xE4").
  const std::u16string name = lm::DisplayText(lm::FileNamePart(path.toStdU16String()));
  QString line = QString::fromStdU16String(name);
  if (!result.status.description.empty())
    line += QStringLiteral("  –  ") + QString::fromStdU16String(result.status.description);
  if (result.dib)
    line += QStringLiteral("  –  %1 x %2").arg(result.dib->Width()).arg(result.dib->Height());
  if (result.status.code != 0) {
    QString message = QString::fromStdU16String(result.status.message);
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" – "));
    line += QStringLiteral("  –  ") + message;
  }
  statusBar()->showMessage(line);

  // Open at the picture's size where the screen allows it.
  if (result.dib && result.dib->header()) {
    QSize wanted(result.dib->Width(), result.dib->Height() + statusBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted.expandedTo(QSize(480, 320)));
  }
}
