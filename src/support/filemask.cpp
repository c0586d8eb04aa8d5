#include "support/filemask.h"

#include "support/texts.h"
#include "support/utf.h"

namespace lm {

namespace {

bool SameLetter(char16_t a, char16_t b) {
  return a == b || UpperChar(a) == UpperChar(b);
}

// One mask without ";". Greedy matching that returns to the last "*" on a mismatch: linear in
// practice, at worst the product of the two lengths.
bool MatchesOne(std::u16string_view name, std::u16string_view mask) {
  if (mask == u"*.*") return true;
  size_t n = 0;
  size_t m = 0;
  size_t starMask = std::u16string_view::npos;
  size_t starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == u'?' || SameLetter(mask[m], name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::u16string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

}  // namespace

bool MatchesMask(std::u16string_view name, std::u16string_view mask) {
  for (;;) {
    const size_t end = mask.find(u';');
    const std::u16string_view one = TrimView(mask.substr(0, end));
    if (!one.empty() && MatchesOne(name, one)) return true;
    if (end == std::u16string_view::npos) return false;
    mask.remove_prefix(end + 1);
  }
}

}  // namespace lm
