/*
 * Maps the shell's MSG_ICON_*, MSG_BUTTONS_* and MSG_ANSWER_* codes onto QMessageBox.
 * BuildMessageBox creates the box with German button texts and tags each button with its answer
 * code in a dynamic property. ShowMessage runs the box modally, and AnswerOf reads the tag back
 * from the clicked button. ShowInputBox wraps cInputBox and writes the edited text back only on
 * OK. Captions, message texts and labels pass through lm::DisplayText before they are shown.
 */
#include "shell/ui/qtmessageservice.h"

#include <QAbstractButton>
#include <QPushButton>

#include "shell/ui/inputbox.h"
#include "support/nativepath.h"

namespace {

// Messages name files whose names may hold bytes that are not UTF-8: they are shown readably.
QString ToQString(std::u16string_view text) {
  // Unlike lm::ToQString, this passes the text through lm::DisplayText first, so it suits captions
  // and messages but not text that is edited and handed back.
  const std::u16string shown = lm::DisplayText(text);
  return QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
}

QMessageBox::Icon IconOf(int icon) {
  switch (icon) {
    case MSG_ICON_ERROR:
      return QMessageBox::Critical;
    case MSG_ICON_WARNING:
      return QMessageBox::Warning;
    case MSG_ICON_INFORMATION:
      return QMessageBox::Information;
    case MSG_ICON_QUESTION:
      return QMessageBox::Question;
    default:
      // An unknown icon code gives a box without an icon rather than failing.
      return QMessageBox::NoIcon;
  }
}

struct cButtonRow {
  int answer;
  const char* text;
  QMessageBox::ButtonRole role;
};

// The buttons of a button set, in the order they appear; the first one is the default.
std::vector<cButtonRow> ButtonsOf(int buttons) {
  const cButtonRow ok{MSG_ANSWER_OK, "OK", QMessageBox::AcceptRole};
  const cButtonRow cancel{MSG_ANSWER_CANCEL, "Abbrechen", QMessageBox::RejectRole};
  const cButtonRow yes{MSG_ANSWER_YES, "Ja", QMessageBox::YesRole};
  const cButtonRow no{MSG_ANSWER_NO, "Nein", QMessageBox::NoRole};
  const cButtonRow retry{MSG_ANSWER_RETRY, "Wiederholen", QMessageBox::AcceptRole};
  switch (buttons) {
    case MSG_BUTTONS_OK_CANCEL:
      return {ok, cancel};
    case MSG_BUTTONS_YES_NO:
      return {yes, no};
    case MSG_BUTTONS_YES_NO_CANCEL:
      return {yes, no, cancel};
    case MSG_BUTTONS_RETRY_CANCEL:
      return {retry, cancel};
    default:
      // Any other button code falls back to a single OK button.
      return {ok};
  }
}

// The dynamic property carrying each button's MSG_ANSWER_*; BuildMessageBox writes it and AnswerOf
// reads it, so both depend on this one name.
const char* const kAnswerProperty = "lumoraAnswer";

}  // namespace

std::unique_ptr<QMessageBox> cQtMessageService::BuildMessageBox(QWidget* owner,
                                                                std::u16string_view caption,
                                                                std::u16string_view text, int icon,
                                                                int buttons) {
  auto box = std::make_unique<QMessageBox>(owner);
  box->setWindowTitle(ToQString(caption.empty() ? kApplicationName : caption));
  box->setText(ToQString(text));
  box->setIcon(IconOf(icon));
  QAbstractButton* escape = nullptr;
  bool first = true;
  for (const cButtonRow& row : ButtonsOf(buttons)) {
    QPushButton* button = box->addButton(QString::fromUtf8(row.text), row.role);
    button->setProperty(kAnswerProperty, row.answer);
    // The first button added becomes the default, so Enter answers Yes for the yes/no sets, and OK
    // or Wiederholen otherwise.
    if (first) box->setDefaultButton(button);
    first = false;
    // Escape (and closing the box) answers Cancel where there is one, else No, else OK.
    if (row.answer == MSG_ANSWER_CANCEL || (row.answer == MSG_ANSWER_NO && !escape) ||
        (row.answer == MSG_ANSWER_OK && !escape)) {
      // Traced through the sets: in Yes/No/Cancel, No takes escape first and Cancel then overrides
      // it; in Yes/No, escape stays on No; Retry never qualifies, so Retry/Cancel escapes on
      // Cancel.
      escape = button;
    }
  }
  // escape is never null here, because every set ButtonsOf returns contains Cancel, No or OK.
  box->setEscapeButton(escape);
  return box;
}

int cQtMessageService::AnswerOf(const QMessageBox& box, const QAbstractButton* button) {
  // A null button, as when exec ends without a click, or a button not in this box counts as
  // Cancel; the const_cast only serves contains(), which takes a non-const pointer.
  if (button == nullptr || !box.buttons().contains(const_cast<QAbstractButton*>(button)))
    return MSG_ANSWER_CANCEL;
  const QVariant answer = button->property(kAnswerProperty);
  // A button of the box that carries no answer property also counts as Cancel.
  return answer.isValid() ? answer.toInt() : MSG_ANSWER_CANCEL;
}

int cQtMessageService::ShowMessage(std::u16string_view caption, std::u16string_view text, int icon,
                                   int buttons) {
  std::unique_ptr<QMessageBox> box = BuildMessageBox(owner_, caption, text, icon, buttons);
  box->exec();
  // clickedButton is read while the box still exists; the unique_ptr destroys it on return.
  return AnswerOf(*box, box->clickedButton());
}

bool cQtMessageService::ShowInputBox(std::u16string_view title, std::u16string_view label,
                                     std::u16string& text, size_t maxLength) {
  // The title and label are shown through DisplayText, while the edited text below is passed raw
  // so that it can be returned unchanged.
  cInputBox box(owner_, ToQString(title.empty() ? kApplicationName : title), ToQString(label),
                // The text is edited and given back: it keeps every unit as it is.
                QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                static_cast<int>(InputBoxLimit(maxLength)));
  if (box.exec() != QDialog::Accepted) return false;
  // The caller's text is overwritten only on OK; on cancel it keeps its old value.
  text = box.Text().toStdU16String();
  return true;
}
