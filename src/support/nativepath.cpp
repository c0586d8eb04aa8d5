#include "support/nativepath.h"

#include "support/paths.h"
#include "support/utf.h"

namespace lm {

bool ToNativePath(std::u16string_view path, std::string& out) {
  out.clear();
  if (!PathFits(path) || path.find(u'\0') != std::u16string_view::npos) return false;
  std::string bytes = ToUtf8(path);
  // Only a text that is exactly what the bytes read back as names them; anything else (a stray
  // surrogate, escaped bytes that form UTF-8) would act on a name that was never given.
  if (FromUtf8(bytes) != path) return false;
  out = std::move(bytes);
  return true;
}

std::u16string FromNativePath(std::string_view bytes) {
  return FromUtf8(bytes);
}

std::u16string DisplayText(std::u16string_view text) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= kEscapedByteFirst && c <= kEscapedByteLast) {
      const unsigned byte = c - 0xDC00u;
      out += u"\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      out += c;
      out += text[++i];
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out += u'\xFFFD';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace lm
