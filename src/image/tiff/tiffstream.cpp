/*
 * Lets libtiff read a C stream that the caller has already opened. OpenTiffOnStream passes the
 * FILE* to the library as the client handle, and the callbacks below read, seek and measure that
 * stream. Close, Map and Unmap do nothing, so the stream stays the caller's and must outlive the
 * returned handle.
 */
#include "image/tiff/tiffstream.h"

#include <sys/types.h>
#include <tiffio.h>

#include <limits>

namespace lm {

namespace {

FILE* StreamOf(thandle_t handle) {
  return static_cast<FILE*>(handle);
}

tmsize_t Read(thandle_t handle, void* data, tmsize_t size) {
  // A non-positive size returns 0 before the cast, because the cast would turn a negative size
  // into a huge size_t.
  if (size <= 0) return 0;
  return static_cast<tmsize_t>(std::fread(data, 1, static_cast<size_t>(size), StreamOf(handle)));
}

tmsize_t Write(thandle_t handle, void* data, tmsize_t size) {
  if (size <= 0) return 0;
  return static_cast<tmsize_t>(std::fwrite(data, 1, static_cast<size_t>(size), StreamOf(handle)));
}

constexpr toff_t kSeekFailed = static_cast<toff_t>(-1);

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  // The library asks for offset -1 when its own offset arithmetic has overflowed.
  if (offset == kSeekFailed || offset > static_cast<toff_t>(std::numeric_limits<off_t>::max()))
    return kSeekFailed;
  FILE* stream = StreamOf(handle);
  if (fseeko(stream, static_cast<off_t>(offset), whence) != 0) return kSeekFailed;
  const off_t position = ftello(stream);
  return position < 0 ? kSeekFailed : static_cast<toff_t>(position);
}

// The stream belongs to the reader.
int Close(thandle_t) {
  return 0;
}

toff_t Size(thandle_t handle) {
  FILE* stream = StreamOf(handle);
  const off_t position = ftello(stream);
  // Measures the stream by seeking to the end and then back to the saved position; any failure
  // reports size 0.
  if (position < 0 || fseeko(stream, 0, SEEK_END) != 0) return 0;
  const off_t end = ftello(stream);
  fseeko(stream, position, SEEK_SET);
  return end < 0 ? 0 : static_cast<toff_t>(end);
}

int Map(thandle_t, void**, toff_t*) {
  return 0;
}

void Unmap(thandle_t, void*, toff_t) {}

}  // namespace

void cTiffCloser::operator()(tiff* handle) const {
  // Closing a read-only handle does no I/O.
  TIFFClose(handle);
}

cUniqueTiff OpenTiffOnStream(FILE* stream) {
  // A null stream gives a null handle without calling the library.
  if (!stream) return nullptr;
  return cUniqueTiff(
      TIFFClientOpen("Unknown", "rmC", stream, Read, Write, Seek, Close, Size, Map, Unmap));
}

}  // namespace lm
