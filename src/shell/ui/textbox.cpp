/*
 * A modal dialog with a plain-text label, a read-only text area that does not wrap lines, and a
 * default Schließen button. The text area is sized from the text's widest line. TextBox builds the
 * dialog on the stack and waits until it is closed.
 */
#include "shell/ui/textbox.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The width of the widest line in the edit's font, at most 100 characters of it.
int TextWidth(const QPlainTextEdit& edit, const QString& text) {
  const QFontMetrics metrics(edit.font());
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line.left(100)));
  return widest;
}

}  // namespace

cTextBox::cTextBox(QWidget* parent, const QString& title, const QString& label, const QString& text,
                   bool fixedFont)
    : QDialog(parent),
      label_(new QLabel(this)),
      text_(new QPlainTextEdit(this)),
      close_(new QPushButton(QStringLiteral("Schließen"), this)) {
  setWindowTitle(title);
  label_->setTextFormat(Qt::PlainText);
  label_->setText(label);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The font is set before the measuring below, because TextWidth and the line spacing both read
  // the edit's font.
  if (fixedFont) text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QString plain = text;
  // Line ends become "\n" before the text is shown and measured, so no line is measured with a
  // trailing "\r".
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(plain);
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  // Wide enough for the lines (a scroll bar and the frame beside them), and a good many of them.
  const int width = TextWidth(*text_, plain) + 4 * text_->frameWidth() + 40;
  // Example: a widest line of 600 pixels with a frame width of 1 gives 600 + 4 + 40 = 644; the
  // width is capped at 1000, and the height is 20 line spacings.
  text_->setMinimumSize(std::min(width, 1000), QFontMetrics(text_->font()).lineSpacing() * 20);
}

void TextBox(QWidget* parent, const QString& title, const QString& label, const QString& text,
             bool fixedFont) {
  cTextBox box(parent, title, label, text, fixedFont);
  box.exec();
}
