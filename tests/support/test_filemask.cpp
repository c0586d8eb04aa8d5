/*
 * Checks lm::MatchesMask against a table of names and masks, and against a many-star mask on a
 * long name. The cases show several things: matching ignores case, including ä against Ä; masks
 * are split at semicolons, with spaces allowed after them; ? takes exactly one character; and an
 * empty mask, or one holding only separators, matches nothing.
 */
#include "support/filemask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileMask, MatchesNamesAsTheUserExpects) {
  struct cCase {
    std::u16string_view name;
    std::u16string_view mask;
    bool matches;
  };
  const cCase cases[] = {
      {u"Bild.jpg", u"*.*", true},
      {u"README", u"*.*", true},  // "*.*" means every file
      {u"Bild.JPG", u"*.jpg", true},
      {u"Bild.jpeg", u"*.jpg", false},
      {u"Bild.png", u"*.jpg", false},
      {u"Bild.png", u"*.jpg; *.png", true},
      {u"Bild1.png", u"Bild?.png", true},
      {u"Bild10.png", u"Bild?.png", false},
      {u"Ärger.gif", u"ä*", true},
      {u"abc", u"*", true},
      {u"", u"*", true},
      {u"abc", u"", false},
      {u"abc", u";;", false},
      {u"aXbXc", u"a*b*c", true},
      {u"aXbX", u"a*b*c", false},
      {u"a.b.c", u"*.c", true},
      {u"mississippi", u"*sip*", true},
  };
  for (const cCase& c : cases) {
    EXPECT_EQ(lm::MatchesMask(c.name, c.mask), c.matches)
        << std::string(c.name.begin(), c.name.end()) << " / "
        << std::string(c.mask.begin(), c.mask.end());
  }
}

TEST(FileMask, ManyStarsOnALongNameFinishQuickly) {
  // The greedy matcher never backtracks exponentially.
  const std::u16string name(5000, u'a');
  // Ten stars before a final b, tried on 5000 a's: a matcher that tries every split would take far
  // too long before failing.
  const std::u16string mask = u"*a*a*a*a*a*a*a*a*a*a*b";
  EXPECT_FALSE(lm::MatchesMask(name, mask));
  EXPECT_TRUE(lm::MatchesMask(name + u"b", mask));
}

}  // namespace
