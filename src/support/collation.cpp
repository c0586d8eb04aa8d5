/*
 * Produces the collation elements of a name one at a time. Next upper-cases each character and
 * gives it a class and a value. Latin-1 and Latin Extended-A letters map through two tables to a
 * base letter, with the character itself as the accent. A two-letter expansion leaves its second
 * element in pending_ for the next call.
 */
#include "support/collation.h"

#include "support/utf.h"

namespace lm {

namespace {

// Base letters of the upper-case Latin-1 letters 0xC0..0xDF; '#' marks a letter with a rule of
// its own, '*' a symbol.
constexpr char kLatin1Base[] = "AAAAAA#CEEEEIIIIDNOOOOO*OUUUUY##";
// The size checks keep each table at one entry per code of its range plus the terminating NUL.
static_assert(sizeof kLatin1Base == 33);
// Base letters of Latin Extended-A 0x100..0x17F.
constexpr char kLatinExtABase[] =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII##JJKKKLLLLLLLLLLNNNNNNNNNOOOOOO##RRRRRRSSS"
    "SSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
static_assert(sizeof kLatinExtABase == 129);

}  // namespace

bool cCollationElements::Next(uint32_t& primary, char16_t& accent) {
  // A pending second element is returned before reading on, with the same accent as the first.
  if (pending_ != 0) {
    primary = Weight(kLatinLetter, pending_);
    accent = pendingAccent_;
    pending_ = 0;
    return true;
  }
  if (pos_ >= s_.size()) return false;
  // Upper-casing first is what makes case never count.
  const char16_t c = UpperChar(s_[pos_++]);
  accent = 0;
  if (c < 0x80) {
    if (c >= u'A' && c <= u'Z') {
      primary = Weight(kLatinLetter, c);
    } else if (c >= u'0' && c <= u'9') {
      primary = Weight(kDigitClass, c);
    } else {
      primary = Weight(kSymbol, c);
    }
    return true;
  }
  // Codes 0x80 to 0xBF keep '*' and so become symbols.
  char base = '*';
  if (c >= 0xC0 && c <= 0xDF) {
    base = kLatin1Base[c - 0xC0];
    if (c == 0xC6) return Expand(u'A', u'E', c, primary, accent);
    if (c == 0xDF) return Expand(u'S', u'S', c, primary, accent);
    if (c == 0xDE) {  // thorn, a letter of its own after Z
      // 'Z' + 1 sorts this letter after every base letter A to Z within the Latin class.
      primary = Weight(kLatinLetter, u'Z' + 1);
      return true;
    }
  } else if (c >= 0x100 && c < 0x180) {
    base = kLatinExtABase[c - 0x100];
    if (c == 0x132) return Expand(u'I', u'J', c, primary, accent);
    if (c == 0x152) return Expand(u'O', u'E', c, primary, accent);
  } else if (c >= 0x180) {
    // From 0x180 on, the value is the code unit itself. These ranges, surrogate halves included,
    // count as symbols, and everything else counts as other letters.
    const bool symbol = (c >= 0x2000 && c < 0x2C00) || (c >= 0x3000 && c < 0x3040) ||
                        (c >= 0xD800 && c < 0xE000) || c >= 0xFFF0;
    primary = Weight(symbol ? kSymbol : kOtherLetter, c);
    return true;
  }
  if (base == '*') {
    primary = Weight(kSymbol, c);
  } else {
    primary = Weight(kLatinLetter, static_cast<char16_t>(base));
    // The accent is the character's own code, while a plain letter has accent 0, which is below
    // any such code.
    accent = c;
  }
  return true;
}

bool cCollationElements::Expand(char16_t first, char16_t second, char16_t c, uint32_t& primary,
                                char16_t& accent) {
  // Example for 0xC6: this call yields A with accent 0xC6, and the next call yields E with the
  // same accent.
  primary = Weight(kLatinLetter, first);
  accent = c;
  pending_ = second;
  pendingAccent_ = c;
  return true;
}

}  // namespace lm
