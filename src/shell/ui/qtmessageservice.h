// The message service of the window program: modal message boxes and the input box, owned by
// the main window, with German button texts.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "shell/messageservice.h"

class cQtMessageService : public cMessageService {
 public:
  explicit cQtMessageService(QWidget* owner = nullptr) : owner_(owner) {}

  void SetOwner(QWidget* owner) { owner_ = owner; }
  QWidget* Owner() const { return owner_; }

  int ShowMessage(std::u16string_view caption, std::u16string_view text, int icon,
                  int buttons) override;
  bool ShowInputBox(std::u16string_view title, std::u16string_view label, std::u16string& text,
                    size_t maxLength) override;

  // The message box ShowMessage shows, not yet shown: caption (the application name when
  // empty), icon, the buttons with their German texts, Enter on the first button and Escape on
  // Cancel, No or OK.
  static std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* owner, std::u16string_view caption,
                                                      std::u16string_view text, int icon,
                                                      int buttons);
  // The MSG_ANSWER_* of a button of a box built by BuildMessageBox; MSG_ANSWER_CANCEL for none.
  static int AnswerOf(const QMessageBox& box, const QAbstractButton* button);

 private:
  QPointer<QWidget> owner_;
};
