#include "shell/ui/updownedit.h"

#include <QLineEdit>
#include <algorithm>

#include "shell/ui/qtext.h"

cUpDownEdit::cUpDownEdit(cIntRange range, int maxLength, QWidget* parent)
    : QAbstractSpinBox(parent), range_(range) {
  lineEdit()->setMaxLength(maxLength);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setAccelerated(true);
}

void cUpDownEdit::SetText(const QString& text) {
  lineEdit()->setText(text);
}

void cUpDownEdit::stepBy(int steps) {
  // A field that does not hold a number in the range starts from the nearest end.
  const std::optional<int32_t> typed =
      ParseIntField(lm::FromQString(text()), {INT32_MIN, INT32_MAX});
  const int64_t from = range_.Clamp(typed.value_or(range_.minimum));
  const int64_t to = std::clamp<int64_t>(from + steps, range_.minimum, range_.maximum);
  SetText(lm::ToQString(FormatIntField(static_cast<int32_t>(to), range_)));
  selectAll();
}

QSize cUpDownEdit::sizeHint() const {
  // Room for the longest number the field takes and the arrows beside it.
  QSize size = QAbstractSpinBox::sizeHint();
  const int digits = std::clamp(lineEdit()->maxLength(), 2, 10);
  const int text = fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('9')));
  size.setWidth(std::max(size.width(), text + 24));
  return size;
}

QSize cUpDownEdit::minimumSizeHint() const {
  return sizeHint();
}

QAbstractSpinBox::StepEnabled cUpDownEdit::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}
