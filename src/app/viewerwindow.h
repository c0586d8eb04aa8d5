// The viewer's main window: the picture window over the display pipeline, walking the folder of
// the picture it was opened with; the title names the file, the status line tells about it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "display/memorybudget.h"
#include "display/picviewcontroller.h"
#include "display/screenpaint.h"
#include "platform/volumes.h"

struct cAppContext;
class cFolderListing;
class cFileWinNameServer;
class cPicWindow;

class cViewerWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit cViewerWindow(cAppContext& context, QWidget* parent = nullptr);
  ~cViewerWindow() override;

  // Opens a picture (its folder is walked from it on) or a folder (from its first picture).
  // False when the path is neither.
  bool Open(const QString& path);

  cPicWindow* PictureWindow() const { return picture_; }
  cPicViewController& Controller() { return *controller_; }
  // The status line as shown.
  QString StatusText() const;

 private:
  void UpdateTexts();

  cAppContext& context_;
  cScreenPaintContext paintContext_;
  cMemoryBudget budget_;
  std::unique_ptr<cPicViewController> controller_;
  cPicWindow* picture_;
  cSystemVolumes volumes_;
  std::unique_ptr<cFolderListing> listing_;
  std::unique_ptr<cFileWinNameServer> server_;
};
