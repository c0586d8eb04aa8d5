// The one place where the program's UTF-16 paths and the bytes the system knows them by meet.
// Linux names are bytes: what is not UTF-8 travels in the texts as lone surrogates U+DC80 to
// U+DCFF (see utf.h) and goes back as the same bytes, so every name the system gives can be
// handed back, and two different names never become one text.
#pragma once

#include <string>
#include <string_view>

namespace lm {

// The bytes of path for the system. False, with out empty, when the text names nothing the
// program may act on: a path longer than kMaxPath characters (it is refused, never cut), a text
// with a character 0 (the system would stop there), or a surrogate that stands for no byte or
// escaped bytes that would spell another name. Empty stays empty.
bool ToNativePath(std::u16string_view path, std::string& out);

// The text of a name or path the system gave.
std::u16string FromNativePath(std::string_view bytes);

// The text as a person reads it: a byte that was not UTF-8 is shown as "\xHH" (upper-case hex
// digits) and an unpaired surrogate as U+FFFD. For windows and messages only; never a path.
std::u16string DisplayText(std::u16string_view text);

}  // namespace lm
