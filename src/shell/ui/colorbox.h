// Colours of the settings as the windows see them: a box that shows a colour beside the button
// that chooses it, the conversion between the settings' colour values (red in the low byte) and
// Qt colours, and the colour chooser.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <cstdint>
#include <optional>

QColor ToQColor(int32_t colorValue);
int32_t ToColorValue(const QColor& color);

// The colour chooser opened on the current colour, offering the custom colours around it
// (ChooserCustomColors). The chosen colour, or nothing when it was cancelled.
std::optional<int32_t> ChooseColor(QWidget* parent, int32_t current);

// A button that shows nothing but its colour.
class cColorBox : public QAbstractButton {
  Q_OBJECT

 public:
  explicit cColorBox(QWidget* parent = nullptr);

  void SetColor(int32_t colorValue);
  int32_t Color() const { return color_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t color_ = 0;
};
