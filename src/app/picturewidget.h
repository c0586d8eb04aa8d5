// Shows one stored picture, centred, scaled down to fit when it is larger than the widget.
#pragma once

#include <QWidget>

#include "image/framework/dib.h"

class cPictureWidget : public QWidget {
  Q_OBJECT

 public:
  explicit cPictureWidget(QWidget* parent = nullptr);

  void SetPicture(lm::cSharedDib dib);
  const lm::cSharedDib& Picture() const { return dib_; }
  // Where the picture lands in a widget of the given size.
  static QRect PlaceInto(const QSize& picture, const QRect& area);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  lm::cSharedDib dib_;
};
