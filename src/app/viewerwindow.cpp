/*
 * Shows the pictures of one folder in a main window. The constructor builds the display pipeline
 * (memory budget, controller, and paint context with its busy image) and one picture window as the
 * central widget. Open reads and sorts the folder into a listing, wraps it in a name server and
 * attaches the picture window to it. The window's PictureChanged and Painted signals both refresh
 * the title and the status line. The picture window must be deactivated before the listing and
 * server it reads are replaced or destroyed.
 */
#include "app/viewerwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include "browse/filewinnameserver.h"
#include "browse/folderlisting.h"
#include "context/appcontext.h"
#include "display/busyimage.h"
#include "display/picinfosource.h"
#include "picwin/picwindow.h"
#include "platform/location.h"
#include "support/filesystem.h"
#include "support/nativepath.h"
#include "support/paths.h"

namespace {

// The caption holds at most this much of the path.
constexpr size_t kMaxCaptionText = 259;

}  // namespace

// The controller receives references to budget_ and paintContext_, which are declared before
// controller_ and so are already constructed.
cViewerWindow::cViewerWindow(cAppContext& context, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      budget_(context.settings.globalOptions.memoryLimitMb),
      controller_(std::make_unique<cPicViewController>(context.settings.pictureOptions,
                                                       context.settings.globalOptions, budget_,
                                                       paintContext_)) {
  const cBusyImage busy = MakeBusyImage();
  paintContext_.SetBusyImage(busy.image, busy.mask);
  picture_ = new cPicWindow(*controller_, paintContext_, context.settings.pictureOptions, false);
  setCentralWidget(picture_);
  setWindowTitle(QStringLiteral("LUMORA"));
  // The first call creates the status bar, so it exists before any message is shown.
  statusBar();
  connect(picture_, &cPicWindow::PictureChanged, this, &cViewerWindow::UpdateTexts);
  connect(picture_, &cPicWindow::Painted, this, &cViewerWindow::UpdateTexts);
  // Without a primary screen the window keeps Qt's default size; otherwise it takes three quarters
  // of the available area.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    resize(screen->availableGeometry().size() * 3 / 4);
}

cViewerWindow::~cViewerWindow() {
  // The readers stop before the listing their name server walks goes.
  picture_->Deactivate(true);
}

bool cViewerWindow::Open(const QString& path) {
  std::u16string target = path.toStdU16String();
  lm::MakeFullPath(target);
  const bool folder = lm::FolderExists(target);
  const std::u16string folderPath = folder ? target : lm::DirectoryPart(target);
  const std::optional<cLocation> location = cLocation::FromPath(folderPath);
  // A path with no location returns false before anything is torn down, so the current picture
  // stays shown.
  if (!location) return false;
  // The window stops reading first, and the server goes before the listing it refers to is
  // replaced.
  picture_->Deactivate(true);
  server_.reset();
  listing_ = std::make_unique<cFolderListing>(context_.settings.globalOptions, volumes_);
  listing_->ReadFolder(*location);
  // The pictures are walked in the folder window's sort order.
  const cOptions& options = context_.settings.globalOptions;
  // A sort key of zero or below falls back to sorting by name.
  listing_->SortList(options.fileSortKey > 0 ? options.fileSortKey : SORT_NAME,
                     options.fileSortDescending != 0);
  server_ = std::make_unique<cFileWinNameServer>(*listing_);
  // A folder, or a file not found among the pictures, starts the walk at index 0.
  int index = 0;
  if (!folder) {
    for (int i = 0; i < listing_->ViewSize(eFolderView::kPictures); ++i) {
      if (listing_->FullPath(*listing_->Entry(eFolderView::kPictures, i)) == target) {
        index = i;
        break;
      }
    }
  }
  // When nothing from the index on can be shown, the window stays deactivated and only the status
  // message changes.
  if (!server_->FirstShowableFrom(index)) {
    statusBar()->showMessage(QStringLiteral("Keine Bilder in %1")
                                 .arg(QString::fromStdU16String(lm::DisplayText(folderPath))));
    return false;
  }
  picture_->AttachFresh(server_.get());
  picture_->setFocus();
  UpdateTexts();
  return true;
}

QString cViewerWindow::StatusText() const {
  return statusBar()->currentMessage();
}

void cViewerWindow::UpdateTexts() {
  const std::u16string& path = controller_->CurrentFileName();
  std::u16string caption = lm::DisplayText(path);
  // Long paths are cut to kMaxCaptionText UTF-16 units.
  if (caption.size() > kMaxCaptionText) caption.resize(kMaxCaptionText);
  setWindowTitle(QStringLiteral("LUMORA - ") + QString::fromStdU16String(caption));
  // Without a slot only the title changes; the status line keeps its last text.
  if (!controller_->Slot()) return;
  const cPicInfoSource info(*controller_);
  QString line = QString::fromStdU16String(lm::DisplayText(info.GetInfoValue(INFO_FILE_NAME)));
  line += QStringLiteral("  ") + QString::fromStdU16String(info.GetInfoValue(INFO_POSITION));
  line += QStringLiteral("  ") + QString::fromStdU16String(info.GetInfoValue(INFO_PICTURE_SIZE));
  line += QStringLiteral("  ") + QString::fromStdU16String(info.GetInfoValue(INFO_ZOOM));
  statusBar()->showMessage(line);
}
