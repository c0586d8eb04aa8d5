/*
 * Turns each byte into itself or a three-character "%XX" escape in one pass over the input.
 */
#include "support/percentencode.h"

namespace lm {

std::string PercentEncode(std::string_view bytes, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // A 0 byte is always escaped, even when keep contains it.
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') ||
                       (byte != 0 && keep.find(c) != std::string_view::npos);
    if (plain) {
      encoded += c;
    } else {
      encoded += '%';
      // High nibble first, then low: byte 0xE9 gives "%E9" through kHex[14] and kHex[9].
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace lm
