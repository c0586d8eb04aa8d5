// The desktop's shared thumbnail cache (the folders normal/ and large/ ... below one thumbnails
// folder, one PNG per file named by the MD5 of the file's URI). A valid entry saves decoding the
// picture; a thumbnail built from a picture is stored for the other programs too. Any failure
// on the way is silent: the cache is a help, never a condition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image/framework/dib.h"
#include "support/filesystem.h"

// The file's URI as the desktop writes it: "file://" and the path's bytes, escaped where they
// are not plain path characters.
std::string FileUri(std::string_view nativePath);
// The cache file name of a URI: the MD5 of it in lower-case hex, then ".png".
std::string ThumbCacheFileName(std::string_view uri);
// The user's thumbnails folder: $XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails; empty when
// neither is known.
std::u16string DefaultThumbCacheFolder();

// The cache size stored for a thumbnail size: 128 (normal) up to 128, else 256 (large).
int32_t ThumbCacheStoreSize(int32_t size);

class cThumbCache {
 public:
  // folder: the thumbnails folder itself; empty switches the cache off.
  explicit cThumbCache(std::u16string folder);

  bool Enabled() const { return !folder_.empty(); }
  // The file may use the cache: it is there and lies outside the cache.
  bool Serves(std::u16string_view path) const;

  // A cached thumbnail of the file whose URI and MTime match and that is at least width x
  // height; the smallest such folder is tried first. Null when there is none.
  lm::cSharedDib Find(std::u16string_view path, const lm::cPathStat& file, int32_t width,
                      int32_t height) const;
  // Stores a thumbnail of the file, its size within the cache size's square, with the picture's
  // size. Written under a temporary name and renamed, readable by the user alone.
  void Store(std::u16string_view path, const lm::cPathStat& file, const lm::cDib& thumbnail,
             int32_t pictureWidth, int32_t pictureHeight) const;

 private:
  std::string folder_;  // native, without a trailing separator; empty when off
};
