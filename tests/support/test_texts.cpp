/*
 * Checks the UTF-16 text helpers: bounded copying, appending, formatting and code-page conversion,
 * trimming and blank search, quoting, upper-casing, and the comparisons used to sort names and
 * paths. Bounds count a terminator, so a bound of n keeps at most n - 1 characters. The ordering
 * tests demand a strict total order, checking every pair both ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/texts.h"
#include "support/utf.h"

namespace {

std::string Show(std::u16string_view text) {
  return lm::ToUtf8(text);
}

TEST(TextsBounded, CopyAndAppendKeepRoomForTheTerminator) {
  std::u16string dst = u"keep";
  // Bound 4 keeps three characters, since one place is held for the terminator; bound 0 has no
  // room even for that and changes nothing.
  lm::CopyBounded(dst, u"abcdef", 0);
  EXPECT_EQ(dst, u"keep");
  lm::CopyBounded(dst, u"abcdef", 1);
  EXPECT_EQ(dst, u"");
  lm::CopyBounded(dst, u"abcdef", 4);
  EXPECT_EQ(dst, u"abc");
  lm::CopyBounded(dst, u"abcdef", 7);
  EXPECT_EQ(dst, u"abcdef");
  // Appending counts what is there: abcdef has 6, so bound 9 leaves room for two more, gh; at 8
  // characters no further text fits.
  lm::AppendBounded(dst, u"ghij", 9);
  EXPECT_EQ(dst, u"abcdefgh");
  lm::AppendBounded(dst, u"xyz", 9);
  EXPECT_EQ(dst, u"abcdefgh");
  lm::AppendBounded(dst, u"xyz", 0);
  EXPECT_EQ(dst, u"abcdefgh");
}

TEST(TextsBounded, FormatCutsToTheBoundAndConvertsUtf8) {
  std::u16string dst;
  // Arguments are UTF-8; the result counts UTF-16 units of the converted text, 33 here.
  EXPECT_EQ(lm::FormatBounded(dst, 100, "%s hat %d Bilder (%.1f MB)",
                              lm::ToUtf8(u"Ordner \"Ä\"").c_str(), 12, 2.5),
            33u);
  EXPECT_EQ(dst, u"Ordner \"Ä\" hat 12 Bilder (2.5 MB)");
  EXPECT_EQ(lm::FormatBounded(dst, 6, "%d", 123456789), 5u);
  EXPECT_EQ(dst, u"12345");
  // A character beyond 16 bits is not cut in half.
  EXPECT_EQ(lm::FormatBounded(dst, 3, "a%s", lm::ToUtf8(u"\U0001F600").c_str()), 1u);
  EXPECT_EQ(dst, u"a");
  // Bound 4 leaves three units, enough for 'a' and the two-unit pair, while bound 3 left only two.
  EXPECT_EQ(lm::FormatBounded(dst, 4, "a%s", lm::ToUtf8(u"\U0001F600").c_str()), 3u);
  EXPECT_EQ(dst, u"a\U0001F600");
  EXPECT_EQ(lm::FormatBounded(dst, 0, "%s", "x"), 0u);
  EXPECT_EQ(dst, u"");
  // Longer than the first attempt's buffer.
  const std::string longText(1000, 'x');
  EXPECT_EQ(lm::FormatBounded(dst, 2000, "%s!", longText.c_str()), 1001u);
  EXPECT_EQ(lm::FormatShort(dst, "%s", longText.c_str()), 127u);
  EXPECT_EQ(dst, std::u16string(127, u'x'));
}

TEST(TextsTrim, RemovesControlCharactersAndSpaces) {
  struct Case {
    std::u16string text;
    const char16_t* left;
    const char16_t* right;
    const char16_t* both;
  };
  // Tabs, line ends and \x01 count as blanks; a no-break space does not.
  const Case cases[] = {
      {u" \t a b \r\n", u"a b \r\n", u" \t a b", u"a b"},
      {std::u16string(u"\x01x\x20", 3), u"x ", u"\x01x", u"x"},
      {u"  \t ", u"", u"", u""},
      {u"", u"", u"", u""},
      {u"\u00A0x\u00A0", u"\u00A0x\u00A0", u"\u00A0x\u00A0", u"\u00A0x\u00A0"},  // not a blank
      {std::u16string(u"\0x", 2), std::u16string(u"\0x", 2).c_str(), u"", u""},
  };
  for (const Case& c : cases) {
    std::u16string left = c.text, right = c.text, both = c.text;
    lm::TrimLeft(left);
    lm::TrimRight(right);
    lm::Trim(both);
    if (c.text.size() == 2 && c.text[0] == 0) {
      // A character 0 is no blank: nothing goes.
      EXPECT_EQ(left, c.text);
      EXPECT_EQ(right, c.text);
      EXPECT_EQ(both, c.text);
      continue;
    }
    EXPECT_EQ(left, c.left) << Show(c.text);
    EXPECT_EQ(right, c.right) << Show(c.text);
    EXPECT_EQ(both, c.both) << Show(c.text);
    EXPECT_EQ(lm::TrimView(c.text), c.both) << Show(c.text);
  }
}

TEST(TextsSearch, BlanksNthCharLastChar) {
  const std::u16string_view text = u"  ab cd\te";
  // Both return an index: the first non-blank or blank from the given start, or the length when
  // there is none, also for a start past the end.
  EXPECT_EQ(lm::SkipBlanks(text), 2u);
  EXPECT_EQ(lm::FindBlank(text), 0u);
  EXPECT_EQ(lm::FindBlank(text, 2), 4u);
  EXPECT_EQ(lm::SkipBlanks(text, 4), 5u);
  EXPECT_EQ(lm::FindBlank(text, 5), 7u);
  EXPECT_EQ(lm::FindBlank(u"abc"), 3u);
  EXPECT_EQ(lm::SkipBlanks(u"   "), 3u);
  EXPECT_EQ(lm::SkipBlanks(u"ab", 10), 2u);

  const std::u16string_view path = u"a/b/c/d";
  // FindNthChar counts from 1; a count of 0 or too large a count gives npos.
  EXPECT_EQ(lm::FindNthChar(path, u'/', 1), 1u);
  EXPECT_EQ(lm::FindNthChar(path, u'/', 3), 5u);
  EXPECT_EQ(lm::FindNthChar(path, u'/', 4), std::u16string_view::npos);
  EXPECT_EQ(lm::FindNthChar(path, u'/', 0), std::u16string_view::npos);
  EXPECT_EQ(lm::LastChar(path), u'd');
  EXPECT_EQ(lm::LastChar(u""), 0);
}

TEST(TextsEdit, RemoveFirstReplaceQuote) {
  std::u16string s = u"abcdef";
  lm::RemoveFirstChars(s, 2);
  EXPECT_EQ(s, u"cdef");
  lm::RemoveFirstChars(s, 10);
  EXPECT_EQ(s, u"");
  s = u"a\\b\\c";
  lm::ReplaceChar(s, u'\\', u'/');
  EXPECT_EQ(s, u"a/b/c");
  EXPECT_EQ(lm::Quote(u"C D"), u"\"C D\"");
  EXPECT_EQ(lm::Quote(u""), u"\"\"");
  struct Case {
    const char16_t* text;
    const char16_t* unquoted;
  };
  // Unquote takes off at most one quote at each end, each on its own, so an unmatched quote also
  // goes and a doubled pair keeps its inner quotes.
  const Case cases[] = {{u"\"a b\"", u"a b"}, {u"\"a", u"a"},          {u"a\"", u"a"},
                        {u"\"", u""},         {u"\"\"", u""},          {u"a", u"a"},
                        {u"", u""},           {u"\"\"x\"\"", u"\"x\""}};
  for (const Case& c : cases) {
    std::u16string text = c.text;
    lm::Unquote(text);
    EXPECT_EQ(text, c.unquoted) << Show(c.text);
  }
}

TEST(TextsCase, UpperCharCoversLatinGreekCyrillic) {
  const std::u16string lower = u"azäöüàþÿœšžıſαωςάώабяёџｚßµ1!";
  const std::u16string upper = u"AZÄÖÜÀÞŸŒŠŽISΑΩΣΆΏАБЯЁЏＺßΜ1!";
  // Upper-casing maps one unit to one unit, so lengths match; ß stays, while ı, ſ and final sigma
  // map to I, S and Σ.
  ASSERT_EQ(lower.size(), upper.size());
  EXPECT_EQ(lm::ToUpper(lower), upper);
  EXPECT_EQ(lm::ToUpper(upper), upper);
  EXPECT_EQ(lm::UpperChar(0xF7), 0xF7);  // division sign
  EXPECT_EQ(lm::UpperChar(0xD7), 0xD7);  // multiplication sign
}

TEST(TextsCompare, StartsWithExactAndIgnoringCase) {
  EXPECT_TRUE(lm::StartsWith(u"/script", u"/scr"));
  EXPECT_FALSE(lm::StartsWith(u"/Script", u"/scr"));
  EXPECT_FALSE(lm::StartsWith(u"/s", u"/scr"));
  EXPECT_TRUE(lm::StartsWith(u"x", u""));
  EXPECT_TRUE(lm::StartsWithNoCase(u"ÄRGER", u"ärg"));
  EXPECT_TRUE(lm::StartsWithNoCase(u"/Zoom:3", u"/ZOOM"));
  EXPECT_FALSE(lm::StartsWithNoCase(u"/Zo", u"/ZOOM"));
  EXPECT_FALSE(lm::StartsWithNoCase(u"/Zuum", u"/ZOOM"));
}

TEST(TextsCompare, CompareNoCaseGivesTheCharacterDifference) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int result;
  };
  const Case cases[] = {
      {u"abc", u"ABC", 0},   {u"Äpfel", u"äPFEL", 0},   {u"abc", u"abd", 'C' - 'D'},
      {u"ab", u"abc", -'c'},  // the end against a character: the plain difference
      {u"abC", u"ab", 'C'},  {u"a_", u"aB", '_' - 'B'},  // after upper-casing: '_' (0x5F) above 'B'
      {u"", u"", 0},         {u"ß", u"SS", 0xDF - 'S'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lm::CompareNoCase(c.a, c.b), c.result) << Show(c.a) << " " << Show(c.b);
    EXPECT_EQ(lm::CompareNoCase(c.b, c.a), -c.result) << Show(c.a) << " " << Show(c.b);
  }
}

TEST(TextsCompare, CompareNoCaseNLooksAtNCharacters) {
  EXPECT_EQ(lm::CompareNoCaseN(u"abcX", u"ABCY", 3), 0);
  // Only the first n characters count: at 3 the texts match, at 4 X and Y differ by -1; a shorter
  // text ends early as in CompareNoCase.
  EXPECT_EQ(lm::CompareNoCaseN(u"abcX", u"ABCY", 4), 'x' - 'y');
  EXPECT_EQ(lm::CompareNoCaseN(u"ab", u"AB", 10), 0);
  EXPECT_EQ(lm::CompareNoCaseN(u"a", u"ab", 2), -'b');
  EXPECT_EQ(lm::CompareNoCaseN(u"Ä", u"ä", 1), 0);
  EXPECT_EQ(lm::CompareNoCaseN(u"x", u"y", 0), 0);
}

// Checks that each text sorts strictly before the next, in both directions.
void ExpectAscending(int (*compare)(std::u16string_view, std::u16string_view),
                     const std::vector<std::u16string>& order) {
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t k = 0; k < order.size(); ++k) {
      // Exactly -1, 0 or 1 is demanded, so these functions give the sign alone, not a character
      // difference.
      const int expected = i < k ? -1 : (i > k ? 1 : 0);
      EXPECT_EQ(compare(order[i], order[k]), expected)
          << Show(order[i]) << " against " << Show(order[k]);
    }
  }
}

TEST(TextsCollate, OrdersNamesAsAUserExpects) {
  // Blanks and punctuation come before digits, and digits before letters; digits compare one by
  // one, so 10 precedes 9. A marked letter sorts as its base letter, and the mark only breaks a
  // tie, so Mädchen falls between Madchen and Madel. ß sorts after ss but before sz.
  ExpectAscending(lm::CollateNoCase,
                  {u"",        u" x",      u"_a",    u"~",      u"0",       u"10",     u"9",
                   u"a",       u"ä",       u"ab",    u"Äb",     u"Aeb",     u"Æc",     u"B",
                   u"Madchen", u"Mädchen", u"Madel", u"Strase", u"Strasse", u"Straße", u"Strasz",
                   u"Zebra",   u"Þ",       u"α",     u"а"});
}

TEST(TextsCollate, IgnoresCaseEntirely) {
  EXPECT_EQ(lm::CollateNoCase(u"Bild", u"bILD"), 0);
  EXPECT_EQ(lm::CollateNoCase(u"ÄRGER", u"ärger"), 0);
  EXPECT_EQ(lm::CollateNoCase(u"STRASSE", u"strasse"), 0);
  EXPECT_EQ(lm::CollateNoCase(u"ΑΒΓ", u"αβγ"), 0);
}

TEST(TextsNumericNames, DigitRunsCompareByValue) {
  // clang-format off
  ExpectAscending(lm::CompareNamesNumeric,
                  {u"", u"0", u"1", u"007", u"7", u"9", u"10", u"a", u"a1", u"A2", u"a02b",
                   u"a2c", u"a10", u"Bild", u"Bild2", u"Bild10", u"Bild 2", u"bild 10",
                   u"IMG_9.jpg", u"IMG_0010.jpg", u"n123456789012345678901",
                   u"n123456789012345678902", u"x1y2", u"x1y10", u"x01z"});
  // clang-format on
}

TEST(TextsNumericNames, TieOnlyDecidesAtTheEnd) {
  EXPECT_EQ(lm::CompareNamesNumeric(u"a007", u"a7"), -1);
  EXPECT_EQ(lm::CompareNamesNumeric(u"a7", u"a007"), 1);
  EXPECT_EQ(lm::CompareNamesNumeric(u"a7", u"A7"), 0);
  EXPECT_EQ(lm::CompareNamesNumeric(u"a07b", u"a7c"), -1);  // the text behind decides
  EXPECT_EQ(lm::CompareNamesNumeric(u"a7b", u"a07c"), -1);
  EXPECT_EQ(lm::CompareNamesNumeric(u"a07b1", u"a7b01"), -1);  // the first tie counts
  // On a tie of value the run with more leading zeros comes first, so a00 precedes a0.
  EXPECT_EQ(lm::CompareNamesNumeric(u"a0", u"a00"), 1);
}

TEST(TextsPaths, FileComesBeforeTheContentsOfASiblingFolder) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool numeric;
    int result;
  };
  // Paths compare component by component, so x sorts before xy, whatever follows the slash. In one
  // folder a file comes before a subfolder's contents. Components equal but for case pass to the
  // next one. With numeric set, a tie of value between folder names decides before their contents
  // do.
  const Case cases[] = {
      {u"/a/b.jpg", u"/a/c.jpg", false, -1},
      {u"/a/z.jpg", u"/a/b/x.jpg", false, -1},
      {u"/a/z.jpg", u"/a/b/x.jpg", true, -1},
      {u"/a/b", u"/a/b/c", false, -1},
      {u"/a/B/y", u"/a/b/x", false, 1},  // equal folders: the next component decides
      {u"/a/B/x", u"/a/b/x", false, 0},
      {u"/a/b/x", u"/a/b/x", true, 0},
      {u"/p/Bild10.jpg", u"/p/Bild9.jpg", true, 1},
      {u"/p/Bild10.jpg", u"/p/Bild9.jpg", false, -1},
      {u"/p/f10/a.jpg", u"/p/f9/z.jpg", true, 1},
      {u"/p/f7/z.jpg", u"/p/f007/a.jpg", true, 1},  // equal values but different names
      {u"/p/Ärger/x", u"/p/Bach/x", false, -1},
      {u"/p/x/a", u"/p/xy/a", false, -1},
      {u"rel/a", u"rel/b", false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lm::ComparePaths(c.a, c.b, c.numeric), c.result) << Show(c.a) << " " << Show(c.b);
    EXPECT_EQ(lm::ComparePaths(c.b, c.a, c.numeric), -c.result) << Show(c.a) << " " << Show(c.b);
  }
}

TEST(TextsCodePages, AnsiAndOemMapTheirCharacters) {
  EXPECT_EQ(lm::AnsiToWide("\x80\x81\xE4\x9F\xA0z"), u"€\u0081ä\u0178\u00A0z");
  EXPECT_EQ(lm::WideToAnsi(u"€ä\u0100\U0001F600\u2500x"),
            "\x80\xE4??"
            "?x");
  // Characters the page lacks become '?'; a surrogate pair is one '?', and each unpaired half is
  // its own '?'.
  EXPECT_EQ(lm::WideToAnsi(u"\xD800x\xDC00"), "?x?");  // unpaired halves
  EXPECT_EQ(lm::WideToOem(u"Ää€ß─█ÿ\u00A0"), "\x8E\x84?\xE1\xC4\xDB\x98\xFF");
  EXPECT_EQ(lm::OemCharToWide(0x9F), u'\u0192');
  EXPECT_EQ(lm::OemCharToWide(0xD5), u'\u0131');
  EXPECT_EQ(lm::WideCharToOem(u'€'), -1);
  EXPECT_EQ(lm::WideCharToAnsi(u'\u2591'), -1);
  EXPECT_EQ(lm::WideCharToAnsi(u'\u0081'), 0x81);
}

TEST(TextsCodePages, EveryByteSurvivesTheRoundTrip) {
  // Every byte must map to a character that maps back to it, so neither table has two bytes on one
  // character.
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(lm::WideCharToAnsi(lm::AnsiCharToWide(static_cast<unsigned char>(b))), b);
    EXPECT_EQ(lm::WideCharToOem(lm::OemCharToWide(static_cast<unsigned char>(b))), b);
  }
}

TEST(TextsCodePages, BoundedConversionFailsWhenTheTextDoesNotFit) {
  std::u16string wide = u"old";
  // The bound counts a terminator: 3 characters fit in 4 and 4 do not, and a failed conversion
  // leaves the target empty; a bound of 0 fails even for empty text.
  EXPECT_TRUE(lm::AnsiToWide(wide, "abc", 4));
  EXPECT_EQ(wide, u"abc");
  EXPECT_FALSE(lm::AnsiToWide(wide, "abcd", 4));
  EXPECT_EQ(wide, u"");
  std::string narrow = "old";
  EXPECT_TRUE(lm::WideToAnsi(narrow, u"ä\U0001F600", 3));  // the pair is one '?'
  EXPECT_EQ(narrow, "\xE4?");
  EXPECT_FALSE(lm::WideToAnsi(narrow, u"abc", 3));
  EXPECT_EQ(narrow, "");
  narrow = "old";
  EXPECT_FALSE(lm::WideToOem(narrow, u"", 0));
  EXPECT_EQ(narrow, "");
  EXPECT_TRUE(lm::WideToOem(narrow, u"ü", 2));
  EXPECT_EQ(narrow, "\x81");
}

}  // namespace
