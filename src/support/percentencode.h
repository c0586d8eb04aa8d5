// Percent-encoding of the bytes of a path, as URIs and the desktop's files want it.
#pragma once

#include <string>
#include <string_view>

namespace lm {

// Every byte but ASCII letters, digits and the characters of keep becomes "%XX" (upper-case hex).
std::string PercentEncode(std::string_view bytes, std::string_view keep);

}  // namespace lm
