/*
 * Checks the Qt message service offscreen through real dialogs: built message boxes get German
 * button texts, fitting default and escape buttons, a caption and an icon; ShowMessage turns the
 * clicked or rejected button into an answer code; and InputBox pre-fills, limits and hands back
 * the edited text. Shown dialogs block in their own event loop, so each test arms OnNextModal
 * before the blocking call. The timer then acts on the dialog from inside that loop, which ends
 * the dialog and lets the call return.
 */
#include "shell/ui/qtmessageservice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "shell/ui/inputbox.h"

namespace {

// Runs act on the next modal dialog as soon as it is shown.
void OnNextModal(std::function<void(QWidget*)> act) {
  // The timer lives on the heap and removes itself with deleteLater, because it must outlast this
  // function and keep polling every 10 ms until the following blocking call has raised its dialog.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    // A tick can come before any modal exists or before it is visible; the timer then simply waits
    // for the next tick.
    if (modal == nullptr || !modal->isVisible()) return;
    // Stopping before act keeps a later tick from acting a second time.
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// The button order in a QMessageBox follows the platform's layout, so the texts are sorted to
// compare with the sorted expectations.
QStringList ButtonTexts(const QMessageBox& box) {
  QStringList texts;
  for (QAbstractButton* button : box.buttons()) texts << button->text();
  texts.sort();
  return texts;
}

TEST(QtMessageService, MessageBoxesHaveGermanButtonsCaptionAndIcon) {
  struct cCase {
    int buttons;
    QStringList texts;  // sorted
    QString defaultText;
    QString escapeText;
  };
  const cCase cases[] = {
      {MSG_BUTTONS_OK, {"OK"}, "OK", "OK"},
      {MSG_BUTTONS_OK_CANCEL, {"Abbrechen", "OK"}, "OK", "Abbrechen"},
      {MSG_BUTTONS_YES_NO, {"Ja", "Nein"}, "Ja", "Nein"},
      {MSG_BUTTONS_YES_NO_CANCEL, {"Abbrechen", "Ja", "Nein"}, "Ja", "Abbrechen"},
      {MSG_BUTTONS_RETRY_CANCEL, {"Abbrechen", "Wiederholen"}, "Wiederholen", "Abbrechen"},
  };
  for (const cCase& c : cases) {
    // An empty title must give the caption "Lumora", and the error icon used in every case must
    // map to QMessageBox::Critical.
    auto box = cQtMessageService::BuildMessageBox(nullptr, u"", u"Text", MSG_ICON_ERROR, c.buttons);
    EXPECT_EQ(ButtonTexts(*box), c.texts) << c.buttons;
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), c.defaultText);
    ASSERT_NE(box->escapeButton(), nullptr);
    EXPECT_EQ(box->escapeButton()->text(), c.escapeText);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Lumora"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
  }
  auto warning = cQtMessageService::BuildMessageBox(nullptr, u"Eigener Titel", u"Ä\nö",
                                                    MSG_ICON_WARNING, MSG_BUTTONS_OK);
  EXPECT_EQ(warning->windowTitle(), QStringLiteral("Eigener Titel"));
  EXPECT_EQ(warning->text(), QStringLiteral("Ä\nö"));
  EXPECT_EQ(warning->icon(), QMessageBox::Warning);
}

TEST(QtMessageService, ShowMessageReturnsTheButtonTheUserClicked) {
  QWidget owner;
  cQtMessageService service(&owner);
  OnNextModal([&owner](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &owner);
    for (QAbstractButton* button : box->buttons())
      if (button->text() == QStringLiteral("Nein")) button->click();
  });
  EXPECT_EQ(service.ShowMessage(u"", u"Wirklich?", MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO_CANCEL),
            MSG_ANSWER_NO);

  // Rejecting the box, as Escape would, must yield MSG_ANSWER_CANCEL even though a retry button is
  // offered.
  OnNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(service.ShowMessage(u"", u"Nochmal?", MSG_ICON_ERROR, MSG_BUTTONS_RETRY_CANCEL),
            MSG_ANSWER_CANCEL);
}

TEST(QtMessageService, InputBoxIsPrefilledLimitedAndReturnsTheEditedText) {
  cQtMessageService service;
  OnNextModal([](QWidget* modal) {
    auto* box = qobject_cast<cInputBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Wechsel Dateinamensmaske"));
    EXPECT_EQ(box->Label()->text(), QStringLiteral("Neue Dateinamensmaske angeben:"));
    EXPECT_EQ(box->Edit()->text(), QStringLiteral("*.*"));
    EXPECT_EQ(box->Edit()->maxLength(), 65);
    QStringList texts;
    for (QPushButton* button : box->findChildren<QPushButton*>()) texts << button->text();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Abbrechen", "OK"}));
    box->Edit()->setText(QStringLiteral("*.jpg"));
    box->accept();
  });
  // text is read and written: it pre-fills the field and takes the edited text only when the box
  // is accepted.
  std::u16string text = u"*.*";
  EXPECT_TRUE(
      InputBox(service, u"Wechsel Dateinamensmaske", u"Neue Dateinamensmaske angeben:", text, 65));
  EXPECT_EQ(text, u"*.jpg");

  OnNextModal([](QWidget* modal) {
    auto* box = qobject_cast<cInputBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Edit()->maxLength(), 127);  // never more than the box allows
    box->Edit()->setText(QStringLiteral("verworfen"));
    box->reject();
  });
  // A requested limit of 1000 is cut to 127, and a rejected box returns false and leaves text at
  // its last accepted value despite the typed "verworfen".
  EXPECT_FALSE(InputBox(service, u"Optionen", u"Optionen für alle Bilder:", text, 1000));
  EXPECT_EQ(text, u"*.jpg");
}

}  // namespace
