// libtiff on a C stream the reader has opened: the library reads through client procedures and
// neither closes nor maps the stream.
#pragma once

#include <cstdio>
#include <memory>

struct tiff;

namespace lm {

// Closes the library's handle; the stream stays open.
struct cTiffCloser {
  void operator()(tiff* handle) const;
};
using cUniqueTiff = std::unique_ptr<tiff, cTiffCloser>;

// Opens the library on the stream (read only, no memory mapping, strip chopping on); null when
// the library refuses the file.
cUniqueTiff OpenTiffOnStream(FILE* stream);

}  // namespace lm
