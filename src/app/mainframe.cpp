#include "app/mainframe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include "app/mainview.h"
#include "context/appcontext.h"
#include "display/picinfosource.h"
#include "picwin/picwindow.h"
#include "picwin/timingtrace.h"
#include "support/nativepath.h"

namespace {

// The caption holds at most this much of the path.
constexpr size_t kMaxCaptionText = 259;

cRect RectOf(const QRect& r) {
  return cRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace

cMainFrame::cMainFrame(cAppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), view_(new cMainView(context, *this)) {
  setCentralWidget(view_);
  setWindowTitle(QStringLiteral("LUMORA"));
  statusBar()->showMessage(QStringLiteral("Initialisierung"));
  connect(view_, &cMainView::PictureChanged, this, &cMainFrame::UpdateTexts);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    resize(screen->availableGeometry().size() * 3 / 4);
}

cMainFrame::~cMainFrame() = default;

bool cMainFrame::Open(const QString& path) {
  const bool opened = view_->Open(path);
  UpdateTexts();
  return opened;
}

QString cMainFrame::StatusText() const {
  return statusBar()->currentMessage();
}

cRect cMainFrame::MainWindowRect() const {
  return RectOf(frameGeometry());
}

void cMainFrame::MoveMainWindow(const cRect& rect) {
  setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void cMainFrame::ShowMainFrame() {
  show();
}

std::vector<cMonitor> cMainFrame::Monitors() const {
  std::vector<cMonitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens())
    monitors.push_back(cMonitor{RectOf(screen->geometry()), RectOf(screen->availableGeometry()),
                                screen == primary});
  return monitors;
}

void cMainFrame::FocusSubWin(cSubWin&) {
  if (cPicWindow* window = view_->CurrentPictureWindow()) {
    window->setFocus();
    window->viewport()->update();
  }
}

void cMainFrame::UpdateTexts() {
  cPicViewController& controller = view_->Controller();
  if (!view_->CurrentPictureWindow() || !controller.Slot()) {
    setWindowTitle(QStringLiteral("LUMORA"));
    statusBar()->clearMessage();
    return;
  }
  std::u16string caption = lm::DisplayText(controller.CurrentFileName());
  if (caption.size() > kMaxCaptionText) caption.resize(kMaxCaptionText);
  setWindowTitle(QStringLiteral("LUMORA - ") + QString::fromStdU16String(caption));
  const cPicInfoSource info(controller);
  QString line = QString::fromStdU16String(lm::DisplayText(info.GetInfoValue(INFO_FILE_NAME)));
  line += QStringLiteral("  ") + QString::fromStdU16String(info.GetInfoValue(INFO_POSITION));
  line += QStringLiteral("  ") + QString::fromStdU16String(info.GetInfoValue(INFO_PICTURE_SIZE));
  line += QStringLiteral("  ") + QString::fromStdU16String(info.GetInfoValue(INFO_ZOOM));
  if (line != statusBar()->currentMessage()) {
    statusBar()->showMessage(line);
    TraceTiming("status", line);
  }
}
