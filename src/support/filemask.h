// File-name masks as the user types them: "*" stands for any run of characters, "?" for one
// character, letters match in either case, and several masks may be given separated by ";"
// ("*.jpg;*.png"). "*.*" matches every name, also one without a dot.
#pragma once

#include <string_view>

namespace lm {

bool MatchesMask(std::u16string_view name, std::u16string_view mask);

}  // namespace lm
