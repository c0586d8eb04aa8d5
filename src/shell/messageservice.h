// Modal messages to the user, behind a small interface: the windows install a service that shows
// message boxes into the program's services (shell/services.h), tests install a scripted one, and
// without either the text goes to stderr.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Icons of a message.
enum : int {
  MSG_ICON_NONE = 0,
  MSG_ICON_ERROR = 1,
  MSG_ICON_WARNING = 2,
  MSG_ICON_INFORMATION = 3,
  MSG_ICON_QUESTION = 4,
};

// Button sets of a message.
enum : int {
  MSG_BUTTONS_OK = 0,
  MSG_BUTTONS_OK_CANCEL = 1,
  MSG_BUTTONS_YES_NO = 2,
  MSG_BUTTONS_YES_NO_CANCEL = 3,
  MSG_BUTTONS_RETRY_CANCEL = 4,
};

// The button the user chose.
enum : int {
  MSG_ANSWER_OK = 1,
  MSG_ANSWER_CANCEL = 2,
  MSG_ANSWER_RETRY = 4,
  MSG_ANSWER_YES = 6,
  MSG_ANSWER_NO = 7,
};

// The caption used when a message gives none.
inline constexpr std::u16string_view kApplicationName = u"Lumora";

// The one-line input box never takes more characters than this, whatever its caller allows.
inline constexpr size_t kInputBoxMaxChars = 127;

class cMessageService {
 public:
  virtual ~cMessageService() = default;
  // Shows a modal message and returns the answer (one of MSG_ANSWER_*). An empty caption stands
  // for the application name.
  virtual int ShowMessage(std::u16string_view caption, std::u16string_view text, int icon,
                          int buttons) = 0;
  // Shows the modal one-line input box: title, the label above the field, the field pre-filled
  // with text and limited to maxLength characters, OK and "Abbrechen". On OK text receives what
  // was entered and the result is true; on Cancel text is left alone and the result is false.
  // Callers go through InputBox() below, which keeps the length limit for every service.
  virtual bool ShowInputBox(std::u16string_view title, std::u16string_view label,
                            std::u16string& text, size_t maxLength) = 0;
};

// Writes every message to stderr and answers as a user who presses Enter would: OK, Yes or Retry.
// An input box is answered with OK and the pre-filled text.
class cStderrMessageService : public cMessageService {
 public:
  int ShowMessage(std::u16string_view caption, std::u16string_view text, int icon,
                  int buttons) override;
  bool ShowInputBox(std::u16string_view title, std::u16string_view label, std::u16string& text,
                    size_t maxLength) override;
};

// Records the messages and answers them from a queue (OK, Yes or Retry once the queue is empty).
// Input boxes are recorded apart and answered from their own queue (OK with the pre-filled text
// once it is empty).
class cScriptedMessageService : public cMessageService {
 public:
  struct cMessage {
    std::u16string caption;
    std::u16string text;
    int icon;
    int buttons;
  };
  struct cInput {
    std::u16string title;
    std::u16string label;
    std::u16string text;  // as pre-filled
    size_t maxLength;
  };
  struct cInputAnswer {
    bool ok;
    std::u16string text;
  };

  int ShowMessage(std::u16string_view caption, std::u16string_view text, int icon,
                  int buttons) override;
  bool ShowInputBox(std::u16string_view title, std::u16string_view label, std::u16string& text,
                    size_t maxLength) override;

  std::vector<cMessage> messages;
  std::deque<int> answers;
  std::vector<cInput> inputs;
  std::deque<cInputAnswer> inputAnswers;
};

// The answer a message box gives to Enter: its first button.
int DefaultAnswer(int buttons);

// The length limit of an input box: maxLength, but never above kInputBoxMaxChars.
size_t InputBoxLimit(size_t maxLength);
// Shows the one-line input box through service: the pre-filled text and the text returned are
// cut to InputBoxLimit(maxLength) characters (never inside a surrogate pair). True on OK, with
// the entered text in text; false on Cancel, text unchanged.
bool InputBox(cMessageService& service, std::u16string_view title, std::u16string_view label,
              std::u16string& text, size_t maxLength);
