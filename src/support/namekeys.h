// Sort keys of names: byte strings whose plain byte order (as std::string compares them, the
// shorter first where one begins with the other) is the order of a name comparison. A list of
// many names sorts faster by its keys, each made once, than by comparing the names again and
// again. Names hold no NUL character.
#pragma once

#include <string>
#include <string_view>

namespace lm {

// Appends the key of CollateNoCase.
void AppendCollationKey(std::u16string_view name, std::string& key);
// Appends the key of CompareNamesNumeric.
void AppendNumericNameKey(std::u16string_view name, std::string& key);
// Appends the key of CompareNoCase.
void AppendNoCaseKey(std::u16string_view text, std::string& key);

}  // namespace lm
