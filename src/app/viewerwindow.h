// The viewer's main window: one picture and a status line with the reader's message.
#pragma once

#include <QMainWindow>
#include <QString>

#include "image/framework/loadpicture.h"

class cPictureWidget;

class cViewerWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit cViewerWindow(QWidget* parent = nullptr);

  // Reads the picture and shows it; the status line shows what went wrong, if anything.
  void OpenPicture(const QString& path);
  cPictureWidget* PictureWidget() const { return picture_; }
  const cPicStatus& LastStatus() const { return status_; }

 private:
  cPictureWidget* picture_;
  cPicStatus status_;
};
