// Replacing a file whole: the new content is written beside the old file under a temporary name,
// made durable, and renamed over it. A failed or interrupted write leaves the old file as it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lm {

// The temporary name beside path that WriteFileReplacing writes to.
std::u16string ReplacementPath(std::u16string_view path);

// write creates and fills the file it is given (the temporary one) and says whether all went
// well; then the file is flushed to the disk and renamed over path. False when anything failed;
// the temporary file is removed then and path is untouched.
bool WriteFileReplacing(std::u16string_view path,
                        const std::function<bool(std::u16string_view file)>& write);

// The same with the bytes of the new file.
bool WriteFileReplacing(std::u16string_view path, std::string_view bytes);

}  // namespace lm
