// File names are bytes: every byte string the system gives comes back as the same bytes, two
// different ones never become one text, and a text that names no bytes is refused.
#include "support/nativepath.h"

#include <gtest/gtest.h>

#include <string>

#include "support/paths.h"
#include "support/utf.h"

namespace {

TEST(NativePath, EveryByteStringComesBackUnchangedAndStaysDistinct) {
  const std::string names[] = {
      "/bilder/D\xe4.bmp",          // Latin-1
      "/bilder/D\xef\xbf\xbd.bmp",  // the replacement character, spelled in UTF-8
      "/bilder/D\xc3\xa4.bmp",      // "Dä.bmp" in UTF-8
      "/bilder/\xc3(\xe2\x82",      // a sequence broken off twice
      "/bilder/\xed\xa0\x80.jpg",   // a surrogate spelled in UTF-8 is no character
      "/bilder/\xc0\xaf.jpg",       // an overlong "/"
      "/bilder/\xf4\x90\x80\x80",   // beyond U+10FFFF
      "/bilder/\xff\xfe\x80",
  };
  std::u16string texts[std::size(names)];
  for (size_t i = 0; i < std::size(names); ++i) {
    texts[i] = lm::FromNativePath(names[i]);
    std::string back;
    ASSERT_TRUE(lm::ToNativePath(texts[i], back)) << i;
    EXPECT_EQ(back, names[i]) << i;
    EXPECT_EQ(lm::ToUtf8(texts[i]), names[i]) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(texts[i], texts[j]) << i << " " << j;
  }
  EXPECT_EQ(texts[0], u"/bilder/D\xDCE4.bmp");
  EXPECT_EQ(texts[2], u"/bilder/D\u00e4.bmp");
}

TEST(NativePath, TextsThatNameNoBytesOrDoNotFitAreRefused) {
  const std::u16string refused[] = {
      u"/a/\xD800.jpg",               // a lone high surrogate
      u"/a/\xDC41.jpg",               // a low surrogate that stands for no byte above 0x7F
      u"/a/D\xDCC3\xDCA4.jpg",        // escaped bytes that would spell "ä" and so another name
      std::u16string(u"/a/b\0c", 6),  // the system would stop at the 0
      u"/" + std::u16string(lm::kMaxPath, u'x'),  // one beyond the limit: refused, never cut
  };
  for (const std::u16string& text : refused) {
    std::string out = "alt";
    EXPECT_FALSE(lm::ToNativePath(text, out));
    EXPECT_TRUE(out.empty());
  }
  std::string out;
  EXPECT_TRUE(lm::ToNativePath(u"/" + std::u16string(lm::kMaxPath - 1, u'x'), out));
  EXPECT_EQ(out.size(), lm::kMaxPath);
}

TEST(NativePath, DisplayTextShowsEscapedBytesReadably) {
  EXPECT_EQ(lm::DisplayText(lm::FromNativePath("D\xe4 und D\xc3\xa4.bmp")),
            u"D\\xE4 und D\u00e4.bmp");
  EXPECT_EQ(lm::DisplayText(u"a\xD800z \U0001F600"), u"a\uFFFDz \U0001F600");
}

}  // namespace
