// The memory rule of the thumbnails: the size that fits a folder, its two messages and when
// they are shown, held back or repeated.
#include <gtest/gtest.h>

#include <string>

#include "background/thumbsizepolicy.h"
#include "shell/messageservice.h"
#include "shell/options.h"

namespace {

// Compared character for character with the error text the policy shows, so the policy's wording
// and this constant must change together.
constexpr char16_t kImpossible[] =
    u"Die Vorschau kann nicht erstellt werden, weil der Speicherbedarf für die Vorschaubilder zu "
    u"hoch ist!\n\nUm das Problem zu beheben, müssen Sie die Anzahl der Bilder in diesem Ordner "
    u"reduzieren.";

// Fills the reduced-size message with the picture count, the configured size (twice, as size x
// size) and the reduced size.
std::u16string ReducedText(const char16_t* count, const char16_t* size, const char16_t* reduced) {
  return std::u16string(u"Der Speicherbedarf für die Vorschaubilder dieses Ordners ist zu hoch (") +
         count + u" Bilder in der Größe " + size + u"x" + size +
         u")!\n\nDie Vorschaubilder werden deshalb in reduzierter Größe (" + reduced + u"x" +
         reduced +
         u") erstellt.\n\nUm dieses Problem dauerhaft zu beheben, müssen Sie die Anzahl der "
         u"Bilder in diesem Ordner verringern oder eine kleinere Vorschaubildgröße einstellen.";
}

// options and messages are declared before policy, so both exist when policy takes them. The
// constructor sets the size and then calls Reset, so each case starts fresh with that size.
struct cPolicyFixture {
  cPolicyFixture(int32_t size) {
    options.thumbSize = size;
    policy.Reset();
  }
  cOptions options;
  cScriptedMessageService messages;
  cThumbSizePolicy policy{options, messages};
};

}  // namespace

// The budget is 300 MiB, 314572800 bytes. 13981 * 22500 = 314572500 fits and 13982 * 22500 =
// 314595000 does not. At 300 with 20000 pictures the size falls to 80, which fits: 80 * 60 * 3 *
// 20000 = 288000000. With no pictures nothing is decided and the configured size stays.
TEST(ThumbSizePolicy, SizeForTheNumberOfPictures) {
  const struct {
    const char* name;
    int32_t size;
    int64_t count;
    int32_t status;
    int32_t effective;
    size_t messages;
  } cases[] = {
      {"fits", 100, 1000, cThumbSizePolicy::kBuild, 100, 0},
      {"20000 at 300: the largest that fits", 300, 20000, cThumbSizePolicy::kBuild, 80, 1},
      // 100 x 75 x 3 bytes: 13981 pictures take 314572500 bytes, one more is too many.
      {"last count below 300 MiB", 100, 13981, cThumbSizePolicy::kBuild, 100, 0},
      {"first count above", 100, 13982, cThumbSizePolicy::kBuild, 80, 1},
      // 50 x 37 x 3 bytes: 56679 pictures fit, 56680 do not even at the smallest size.
      {"smallest size just fits", 50, 56679, cThumbSizePolicy::kBuild, 50, 0},
      {"even 50 too large", 300, 56680, cThumbSizePolicy::kImpossible, 0, 1},
      {"no pictures", 300, 0, cThumbSizePolicy::kUndecided, 300, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cPolicyFixture f(c.size);
    f.policy.Evaluate(c.count);
    EXPECT_EQ(f.policy.Status(), c.status);
    EXPECT_EQ(f.policy.EffectiveSize(), c.effective);
    EXPECT_EQ(f.policy.ConfiguredSize(), c.size);
    EXPECT_EQ(f.messages.messages.size(), c.messages);
  }
  // With the heights the case comments give (75 for 100, 37 for 50), 50 costs 50 * 37 * 3 = 5550
  // bytes a picture, and 56680 * 5550 = 314574000 is just over the budget.
  EXPECT_EQ(ThumbBudgetBytes(100, 13981), 314572500);
  EXPECT_EQ(ThumbBudgetBytes(50, 56680), 314574000);
}

TEST(ThumbSizePolicy, ReducedSizeIsAnnouncedOnceWithOkAndCancel) {
  cPolicyFixture f(300);
  // The scripted service answers the first message with Cancel.
  f.messages.answers = {MSG_ANSWER_CANCEL};
  f.policy.Evaluate(20000);
  ASSERT_EQ(f.messages.messages.size(), 1u);
  const auto& message = f.messages.messages[0];
  EXPECT_EQ(message.text, ReducedText(u"20000", u"300", u"80"));
  EXPECT_EQ(message.buttons, MSG_BUTTONS_OK_CANCEL);
  // Cancel changes nothing: the thumbnails are built at the reduced size.
  EXPECT_EQ(f.policy.Status(), cThumbSizePolicy::kBuild);
  EXPECT_EQ(f.policy.BuildSize(), 80);
  // A refresh of the same folder says nothing new.
  f.policy.Evaluate(20000);
  EXPECT_EQ(f.messages.messages.size(), 1u);
  // A folder grown so far that only a smaller size fits says so again.
  f.policy.Evaluate(30000);
  // 30000 pictures no longer fit at 80 (432000000 bytes) but do at 60 (60 * 45 * 3 * 30000 =
  // 243000000), so a second message follows.
  ASSERT_EQ(f.messages.messages.size(), 2u);
  EXPECT_EQ(f.policy.EffectiveSize(), 60);
}

TEST(ThumbSizePolicy, NoThumbnailsIsAnErrorShownOnce) {
  cPolicyFixture f(100);
  f.policy.Evaluate(100000);
  ASSERT_EQ(f.messages.messages.size(), 1u);
  EXPECT_EQ(f.messages.messages[0].text, kImpossible);
  EXPECT_EQ(f.messages.messages[0].icon, MSG_ICON_ERROR);
  EXPECT_EQ(f.policy.Status(), cThumbSizePolicy::kImpossible);
  // BuildSize keeps the configured 100 while the status is impossible; EffectiveSize is 0 in this
  // state, as the first test shows.
  EXPECT_EQ(f.policy.BuildSize(), 100);
  f.policy.Evaluate(100000);
  EXPECT_EQ(f.messages.messages.size(), 1u);
  EXPECT_EQ(f.policy.Status(), cThumbSizePolicy::kImpossible);
  // A new folder starts afresh.
  f.policy.Reset();
  f.policy.Evaluate(500);
  EXPECT_EQ(f.policy.Status(), cThumbSizePolicy::kBuild);
  EXPECT_EQ(f.policy.EffectiveSize(), 100);
}

TEST(ThumbSizePolicy, MessagesHeldBackAtStartAreShownByTheRepeat) {
  cPolicyFixture f(300);
  // Suppression holds the message back but still reduces the size at once.
  f.policy.SetMessagesSuppressed(true);
  f.policy.Evaluate(20000);
  EXPECT_TRUE(f.messages.messages.empty());
  EXPECT_TRUE(f.policy.Deferred());
  EXPECT_EQ(f.policy.EffectiveSize(), 80);
  f.policy.SetMessagesSuppressed(false);
  // Reevaluate shows only what was held back, so a second call with nothing held back stays
  // silent.
  f.policy.Reevaluate(20000);
  ASSERT_EQ(f.messages.messages.size(), 1u);
  EXPECT_FALSE(f.policy.Deferred());
  // Nothing left to repeat.
  f.policy.Reevaluate(20000);
  EXPECT_EQ(f.messages.messages.size(), 1u);
}

TEST(ThumbSizePolicy, ChangedSettingsAreReported) {
  cPolicyFixture f(100);
  f.policy.Evaluate(10);
  // Changed turns true once thumbSize or autoRotate differs from the value in force at the last
  // Reset, and Reset turns it off again.
  EXPECT_FALSE(f.policy.Changed());
  f.options.thumbSize = 160;
  f.policy.Evaluate(10);
  EXPECT_TRUE(f.policy.Changed());
  EXPECT_EQ(f.policy.BuildSize(), 160);
  f.policy.Reset();
  EXPECT_FALSE(f.policy.Changed());
  f.options.autoRotate = 1;
  f.policy.Evaluate(10);
  EXPECT_TRUE(f.policy.Changed());
  EXPECT_TRUE(f.policy.AutoRotate());
}
