// The versions of the codec libraries the readers use, as the running program has them, for the
// program information.
#pragma once

#include <string>
#include <vector>

struct cCodecVersion {
  std::u16string library;  // "libjpeg-turbo", "libpng", "zlib", "libtiff"
  std::u16string version;  // "2.1.5"; what the library says of itself
};

// libjpeg (the version built against: the library has no run-time query), libpng, zlib and
// libtiff (as the loaded libraries report them), in this order.
std::vector<cCodecVersion> CodecLibraryVersions();
