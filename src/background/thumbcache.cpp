/*
 * Maps a file to its entry in the shared cache through the MD5 of its file URI, and reads or
 * writes that entry. Find searches the size folders smallest first and accepts a PNG only when its
 * URI and MTime texts match the file. Store writes a PNG carrying those texts into normal or large
 * through a temporary file. Serves refuses relative paths and paths inside the cache.
 */
#include "background/thumbcache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "background/thumbcachepng.h"
#include "support/filehandle.h"
#include "support/nativepath.h"
#include "support/percentencode.h"
#include "support/regularfile.h"
#include "support/replacefile.h"

namespace {

struct cCacheFolder {
  const char* name;
  int32_t size;
};
constexpr cCacheFolder kFolders[] = {
    {"normal", 128}, {"large", 256}, {"x-large", 512}, {"xx-large", 1024}};

constexpr char kSoftware[] = "Lumora";

// The modification time as whole seconds in decimal. The same string is written as Thumb::MTime
// and compared on reading, so an entry stops matching once its file changes.
std::string Seconds(const lm::cPathStat& file) {
  return std::to_string(static_cast<long long>(file.modified));
}

}  // namespace

std::string FileUri(std::string_view nativePath) {
  // The characters GLib leaves unescaped in a file URI, so that other programs find our entries.
  return "file://" + lm::PercentEncode(nativePath, "-_.!~*'()/$&+,=:@");
}

std::string ThumbCacheFileName(std::string_view uri) {
  const QByteArray hash = QCryptographicHash::hash(
      QByteArray(uri.data(), static_cast<qsizetype>(uri.size())), QCryptographicHash::Md5);
  return hash.toHex().toStdString() + ".png";
}

std::u16string DefaultThumbCacheFolder() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return {};
  return (cache + QStringLiteral("/thumbnails")).toStdU16String();
}

int32_t ThumbCacheStoreSize(int32_t size) {
  // For example, 100 gives 128, while 129 and 1000 give 256.
  return size <= 128 ? 128 : 256;
}

cThumbCache::cThumbCache(std::u16string folder) {
  // A folder that cannot be converted to a native path leaves folder_ empty, which switches the
  // cache off. Trailing slashes are cut, except for a lone "/".
  if (folder.empty() || !lm::ToNativePath(folder, folder_)) folder_.clear();
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool cThumbCache::Serves(std::u16string_view path) const {
  std::string native;
  // With folder_ "/c/thumbnails", the path "/c/thumbnails/large/x.png" is refused, while
  // "/c/thumbnailsX/a" passes because of the check for the '/' after the prefix.
  if (!Enabled() || !lm::ToNativePath(path, native) || native.empty() || native[0] != '/')
    return false;
  // A thumbnail of a thumbnail would feed the cache with itself.
  return !(native.size() > folder_.size() && native.compare(0, folder_.size(), folder_) == 0 &&
           native[folder_.size()] == '/');
}

lm::cSharedDib cThumbCache::Find(std::u16string_view path, const lm::cPathStat& file,
                                 int32_t width, int32_t height) const {
  std::string native;
  if (!Serves(path) || !lm::ToNativePath(path, native)) return nullptr;
  const cThumbPngKey key{FileUri(native), Seconds(file)};
  const std::string name = ThumbCacheFileName(key.uri);
  for (const cCacheFolder& folder : kFolders) {
    // Folders smaller than the larger requested side are skipped: for 200 x 150, normal (128) is
    // passed over and large (256) is tried first.
    if (folder.size < std::max(width, height)) continue;
    lm::cUniqueFile stream =
        lm::OpenRegularFileStream(lm::FromNativePath(folder_ + '/' + folder.name + '/' + name));
    if (!stream) continue;
    std::vector<cPngText> texts;
    lm::cSharedDib dib = ReadThumbPng(stream.Get(), key, texts);
    // A matching PNG that is smaller than asked for falls through to the next, larger folder.
    if (dib && dib->Width() >= width && dib->Height() >= height) return dib;
  }
  return nullptr;
}

void cThumbCache::Store(std::u16string_view path, const lm::cPathStat& file,
                        const lm::cDib& thumbnail, int32_t pictureWidth,
                        int32_t pictureHeight) const {
  std::string native;
  if (!Serves(path) || !lm::ToNativePath(path, native)) return;
  const int32_t side = std::max(thumbnail.Width(), thumbnail.Height());
  const char* subfolder = side <= 128 ? "normal" : "large";
  const std::string folder = folder_ + '/' + subfolder;
  // The thumbnails folder and its subfolders are the user's alone.
  ::mkdir(folder_.c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);

  const std::string uri = FileUri(native);
  const std::vector<cPngText> texts = {
      {"Thumb::URI", uri},
      {"Thumb::MTime", Seconds(file)},
      {"Thumb::Size", std::to_string(file.size)},
      {"Thumb::Image::Width", std::to_string(pictureWidth)},
      {"Thumb::Image::Height", std::to_string(pictureHeight)},
      {"Software", kSoftware},
  };
  const std::string name = ThumbCacheFileName(uri);
  std::string temporary;
  // A result of mkdir is not checked; a folder that is still missing shows up here as a file that
  // cannot be created, and Store returns.
  lm::cUniqueFd fd = lm::CreateTemporaryFile(folder, name, 0600, temporary);
  if (!fd.IsOpen()) return;
  lm::cUniqueFile stream(::fdopen(fd.Get(), "wb"));
  if (!stream) {
    ::unlink(temporary.c_str());
    return;
  }
  // After fdopen the stream owns the descriptor, so the fd wrapper lets go of it instead of
  // closing it a second time.
  fd.Release();
  const bool written = WriteThumbPng(stream.Get(), thumbnail, texts);
  const bool closed = stream.Close();
  // Any failing step deletes the temporary file, and an entry already stored under the name stays
  // as it was.
  if (!written || !closed || ::rename(temporary.c_str(), (folder + '/' + name).c_str()) != 0)
    ::unlink(temporary.c_str());
}
