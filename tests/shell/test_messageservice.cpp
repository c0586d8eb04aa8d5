/*
 * Checks cScriptedMessageService and InputBox. The service records every message and input request
 * and answers from queues, falling back to a default when a queue runs out. InputBox asks the
 * service for text and caps it at the given maximum and at 127 units, both in what it offers and
 * in what it returns. It never cuts a surrogate pair.
 */
#include "shell/messageservice.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageService, ScriptedServiceRecordsMessagesAndAnswersFromItsQueue) {
  cScriptedMessageService service;
  // Answers are used in order, one per message.
  service.answers = {MSG_ANSWER_NO, MSG_ANSWER_CANCEL};
  EXPECT_EQ(service.ShowMessage(u"Titel", u"Frage?", MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO),
            MSG_ANSWER_NO);
  EXPECT_EQ(service.ShowMessage(u"", u"Nochmal?", MSG_ICON_ERROR, MSG_BUTTONS_RETRY_CANCEL),
            MSG_ANSWER_CANCEL);
  // An empty queue answers as Enter would: the first button.
  EXPECT_EQ(service.ShowMessage(u"", u"Weiter?", MSG_ICON_WARNING, MSG_BUTTONS_RETRY_CANCEL),
            MSG_ANSWER_RETRY);
  ASSERT_EQ(service.messages.size(), 3u);
  EXPECT_EQ(service.messages[0].caption, u"Titel");
  EXPECT_EQ(service.messages[1].text, u"Nochmal?");
  EXPECT_EQ(service.messages[1].icon, MSG_ICON_ERROR);
  EXPECT_EQ(service.messages[2].buttons, MSG_BUTTONS_RETRY_CANCEL);
}

TEST(MessageService, InputBoxReturnsTheEnteredTextOnOkAndLeavesItOnCancel) {
  cScriptedMessageService service;
  // The second answer is a cancel. Its text is dropped and the variable keeps what it had.
  service.inputAnswers = {{true, u"*.png"}, {false, u"verworfen"}};
  std::u16string text = u"*.*";
  EXPECT_TRUE(InputBox(service, u"Titel", u"Maske:", text, 65));
  EXPECT_EQ(text, u"*.png");
  EXPECT_FALSE(InputBox(service, u"Titel", u"Maske:", text, 65));
  EXPECT_EQ(text, u"*.png");
  // Without a queued answer the box is confirmed with what it showed.
  EXPECT_TRUE(InputBox(service, u"Titel", u"Maske:", text, 65));
  EXPECT_EQ(text, u"*.png");
  ASSERT_EQ(service.inputs.size(), 3u);
  EXPECT_EQ(service.inputs[0].title, u"Titel");
  EXPECT_EQ(service.inputs[0].label, u"Maske:");
  EXPECT_EQ(service.inputs[0].text, u"*.*");
  EXPECT_EQ(service.inputs[1].text, u"*.png");
  EXPECT_EQ(service.inputs[0].maxLength, 65u);
}

TEST(MessageService, InputBoxKeepsItsLengthLimitWhateverTheServiceReturns) {
  struct cCase {
    size_t maxLength;
    size_t limit;
  };
  // 500 is capped at 127, and a maximum of 0 leaves nothing, not even the pre-filled text.
  for (const cCase c : {cCase{65, 65}, cCase{127, 127}, cCase{500, 127}, cCase{0, 0}}) {
    cScriptedMessageService service;
    service.inputAnswers = {{true, std::u16string(400, u'x')}};
    std::u16string text(300, u'a');
    ASSERT_TRUE(InputBox(service, u"T", u"L", text, c.maxLength));
    EXPECT_EQ(text, std::u16string(c.limit, u'x')) << c.maxLength;
    // The box itself was offered the limit and a pre-filled text within it.
    EXPECT_EQ(service.inputs[0].maxLength, c.limit);
    EXPECT_EQ(service.inputs[0].text, std::u16string(c.limit, u'a'));
  }
}

TEST(MessageService, InputBoxNeverCutsASurrogatePairInHalf) {
  cScriptedMessageService service;
  // 64 letters and a character outside the basic plane: the pair would straddle the limit.
  std::u16string answer(64, u'b');
  answer += u"\U0001F600";
  service.inputAnswers = {{true, answer}};
  std::u16string text;
  ASSERT_TRUE(InputBox(service, u"T", u"L", text, 65));
  // The cut comes at 64 rather than 65 units, because unit 65 would be the first half of the pair.
  EXPECT_EQ(text, std::u16string(64, u'b'));
}

}  // namespace
