// Opening files for reading: only regular files. A FIFO would block the open (or the first read)
// until some other program writes, and a device may never end; neither is a picture, a script or
// a settings file. The type is checked without blocking before the open, and again on the open
// descriptor, so a name swapped in between cannot slip through.
#pragma once

#include <cerrno>
#include <string_view>

#include "support/filehandle.h"

namespace lm {

// What OpenRegularFile reports for a name that is there but is neither a file nor a folder.
inline constexpr int kNotRegularFile = ENODEV;

// Opens path for reading. On failure the result is closed and *error (when given) is ENOENT for a
// name that is missing or that ToNativePath refuses, EISDIR for a folder, kNotRegularFile for a
// FIFO, device or socket, else the system's error number.
cUniqueFd OpenRegularFile(std::u16string_view path, int* error = nullptr);

// The same as a stream (binary mode, "rb").
cUniqueFile OpenRegularFileStream(std::u16string_view path, int* error = nullptr);

}  // namespace lm
