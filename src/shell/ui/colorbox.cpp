/*
 * Converts between the settings' colour values and QColor, opens the colour chooser with prepared
 * custom colours, and paints cColorBox as a filled rectangle with a frame.
 */
#include "shell/ui/colorbox.h"

#include <QColorDialog>
#include <QPainter>

#include "shell/settingsfields.h"

QColor ToQColor(int32_t colorValue) {
  // Red in bits 0-7, green in 8-15, blue in 16-23; higher bits are ignored, so 0x00FF8000 gives
  // red 0, green 128, blue 255.
  const auto value = static_cast<uint32_t>(colorValue);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

int32_t ToColorValue(const QColor& color) {
  // Converted with toRgb first, so colours held in other specs, such as HSV, are read as RGB.
  const QColor rgb = color.toRgb();
  return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) |
                              static_cast<uint32_t>(rgb.green()) << 8 |
                              static_cast<uint32_t>(rgb.blue()) << 16);
}

std::optional<int32_t> ChooseColor(QWidget* parent, int32_t current) {
  // The custom colours are set anew each time, so what the user changes there is not kept.
  const std::array<int32_t, 16> custom = ChooserCustomColors(current);
  for (int i = 0; i < static_cast<int>(custom.size()); ++i)
    QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<size_t>(i)]));
  QColorDialog dialog(ToQColor(current), parent);
  dialog.setWindowTitle(QStringLiteral("Farbe"));
  // A cancel gives no value, so the caller keeps its colour.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ToColorValue(dialog.selectedColor());
}

cColorBox::cColorBox(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void cColorBox::SetColor(int32_t colorValue) {
  color_ = colorValue;
  update();
}

QSize cColorBox::sizeHint() const {
  return {48, 22};
}

void cColorBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(color_));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
