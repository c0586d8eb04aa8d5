#include "support/namekeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/texts.h"
#include "support/utf.h"

namespace {

using Compare = int (*)(std::u16string_view, std::u16string_view);
using Append = void (*)(std::u16string_view, std::string&);

struct cKeyedComparison {
  const char* name;
  Compare compare;
  Append append;
};

const cKeyedComparison kComparisons[] = {
    {"CollateNoCase", lm::CollateNoCase, lm::AppendCollationKey},
    {"CompareNamesNumeric", lm::CompareNamesNumeric, lm::AppendNumericNameKey},
    {"CompareNoCase", lm::CompareNoCase, lm::AppendNoCaseKey},
};

int Sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

std::string KeyOf(const cKeyedComparison& c, std::u16string_view name) {
  std::string key = "prefix kept";  // the key is appended, never assigned
  c.append(name, key);
  EXPECT_EQ(key.compare(0, 11, "prefix kept"), 0);
  return key.substr(11);
}

// The order of the keys must be the order of the comparison, equal names included.
void ExpectSameOrder(const cKeyedComparison& c, std::u16string_view a, std::u16string_view b) {
  const int byKeys = Sign(KeyOf(c, a).compare(KeyOf(c, b)));
  EXPECT_EQ(byKeys, Sign(c.compare(a, b)))
      << c.name << ": \"" << lm::ToUtf8(a) << "\" vs \"" << lm::ToUtf8(b) << "\"";
}

// Names that meet every rule of the comparisons: numbers of every length with and without
// leading zeros, text against a number or the end, case, accents, letters that expand ("ß",
// "Æ", "Ĳ"), symbols below and above U+0080, letters of other scripts, surrogates.
const std::u16string kNames[] = {
    u"",
    u"a",
    u"A",
    u"b",
    u"1",
    u"01",
    u"001",
    u"0",
    u"00",
    u"10",
    u"9",
    u"Bild2",
    u"Bild10",
    u"bild02",
    u"Bild",
    u"Bild 2",
    u"Bild-2",
    u"Bild_2",
    u"Bild2a",
    u"Bild2A",
    u"Bild02a",
    u"a1b2",
    u"a01b2",
    u"a1b02",
    u"a1b",
    u"a1",
    u"a",
    u"_a",
    u"-1",
    u"1a",
    u"1_",
    u"ä",
    u"Ä",
    u"ae",
    u"Æ",
    u"AE",
    u"ß",
    u"ss",
    u"SS",
    u"Straße",
    u"Strasse",
    u"Strase",
    u"Ĳ",
    u"ij",
    u"Þ",
    u"z",
    u"α",
    u"Ω",
    u"€",
    u"€1",
    u"a€",
    u"😀",
    u"a😀1",
    u"é",
    u"e",
    u"f",
    u"x.jpg",
    u"x.JPG",
    u"x.jpeg",
    u"x",
    u"x.",
    u".x",
    u"foto007",
    u"foto7",
    u"foto7.jpg",
    u"foto007.jpg",
    u"12345678901234567890",
    u"12345678901234567891",
    u"000000000000000000001",
    u"1 2",
    u"1  2",
    u"1.5",
    u"1,5",
    u"Ü1",
    u"u1",
};

TEST(NameKeys, OrderOfEveryPairIsTheOrderOfTheComparison) {
  for (const cKeyedComparison& c : kComparisons) {
    for (const auto& a : kNames) {
      for (const auto& b : kNames) ExpectSameOrder(c, a, b);
    }
  }
}

// Random names over a small alphabet meet the rare cases often: runs of zeros, equal numbers of
// different length, text that differs only in case or accent behind equal numbers.
TEST(NameKeys, RandomNamesAgreeWithTheComparisons) {
  const std::u16string alphabet = u"0000112999aAbBäÄßsS _.-Æe€αΩ";
  std::mt19937 random(20261215);
  std::uniform_int_distribution<size_t> length(0, 9);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  const auto name = [&] {
    std::u16string s;
    for (size_t n = length(random); n > 0; --n) s += alphabet[pick(random)];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::u16string a = name();
    // Half the pairs share a beginning, so that the later runs decide.
    std::u16string b = name();
    if (round % 2) b = a.substr(0, a.size() / 2) + b;
    for (const cKeyedComparison& c : kComparisons) ExpectSameOrder(c, a, b);
    if (HasFailure()) return;
  }
}

TEST(NameKeys, SortingByKeysGivesTheNumberAwareOrder) {
  std::vector<std::u16string> names = {u"Bild10.jpg", u"bild2.jpg", u"Bild1.jpg",
                                       u"Bild02.jpg", u"Äpfel.jpg", u"Apfel.jpg"};
  std::vector<std::pair<std::string, std::u16string>> keyed;
  for (const auto& n : names) {
    std::string key;
    lm::AppendNumericNameKey(n, key);
    keyed.emplace_back(key, n);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::u16string> sorted;
  for (const auto& k : keyed) sorted.push_back(k.second);
  EXPECT_EQ(sorted, (std::vector<std::u16string>{u"Apfel.jpg", u"Äpfel.jpg", u"Bild1.jpg",
                                                 u"Bild02.jpg", u"bild2.jpg", u"Bild10.jpg"}));
}

}  // namespace
