// libtiff on a C stream the reader has opened: the library reads through client procedures and
// neither closes nor maps the stream.
#pragma once

#include <cstdio>

struct tiff;

namespace lm {

// Opens the library on the stream (read only, no memory mapping, strip chopping on); null when
// the library refuses the file.
tiff* OpenTiffOnStream(FILE* stream);

}  // namespace lm
