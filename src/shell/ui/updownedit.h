// An edit field for a number with an up-down control beside it. The arrows and the arrow keys
// step the number within its range; typing is free, so that a value outside the range reaches
// the check of the page that owns the field, which names the range.
#pragma once

#include <QAbstractSpinBox>
#include <QString>

#include "shell/settingsfields.h"

class cUpDownEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  cUpDownEdit(cIntRange range, int maxLength, QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const { return text(); }
  // Selects the whole text, for a field the focus returns to after a message.
  void SelectAll() { selectAll(); }

  void stepBy(int steps) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  StepEnabled stepEnabled() const override;

 private:
  cIntRange range_;
};
