/*
 * Chooses and opens the reader for a picture file. An extension is cut to kMaxExtension characters
 * and lowered, then looked up first in the user table (guarded by mappingLock) and then in
 * kBuiltIn; CreateReader turns the resulting type into a reader. OpenPictureFile runs the steps in
 * order: create, attach the callback, open, read the header, check IsReadable, and on success hand
 * the reader and its formats to the caller. When the header is refused on the first attempt,
 * SniffType checks the file's first bytes, and if they name another type, one more attempt follows
 * with it.
 */
#include "image/framework/readerfactory.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "image/bmp/bmpreader.h"
#include "image/gif/gifreader.h"
#include "image/jpeg/jpegreader.h"
#include "image/pcd/pcdreader.h"
#include "image/pcx/pcxreader.h"
#include "image/png/pngreader.h"
#include "image/testpattern/testreader.h"
#include "image/tiff/tiffreader.h"
#include "support/utf.h"

namespace {

// Both stored and looked-up extensions are cut to this length, so two extensions that agree in
// their first 27 characters get the same type.
constexpr size_t kMaxExtension = 27;

struct cTypeEntry {
  int type;
  const char16_t* extension;
};

// Searched in this order. "*bmq*" and "*rdi*" never match a real extension: those types are
// reached only through the user mapping.
constexpr cTypeEntry kBuiltIn[] = {
    {FT_GIF, u"gif"},       {FT_BMP, u"bmp"},          {FT_PCX, u"pcx"},  {FT_JPEG, u"jpg"},
    {FT_JPEG, u"jpeg"},     {FT_JPEG, u"jpe"},         {FT_JPEG, u"pic"}, {FT_PCD, u"pcd"},
    {FT_TIFF, u"tif"},      {FT_TIFF, u"tiff"},        {FT_PNG, u"png"},  {FT_BMQ, u"*bmq*"},
    {FT_RIFFDIB, u"*rdi*"}, {FT_TEST, u"lumora_test"},
};

struct cUserEntry {
  int type;
  std::u16string extension;
};

// The mapping is set up from the configuration before pictures are read, but readers on other
// threads look it up, so it is guarded.
std::mutex mappingLock;
// Created on first call; every use below holds mappingLock while touching it.
std::vector<cUserEntry>& UserTable() {
  static std::vector<cUserEntry> table;
  return table;
}

// The key both tables are compared with: the first kMaxExtension characters, passed through
// lm::ToLower.
std::u16string NormalizeExtension(std::u16string_view extension) {
  return lm::ToLower(extension.substr(0, kMaxExtension));
}

}  // namespace

// Only GIF, PCD and TIFF readers take an option from options. FT_NONE and unknown types give null,
// which OpenPictureFile reports as unsupported.
std::unique_ptr<pic_cPicFileReader> CreateReader(int type, const cReaderOptions& options) {
  switch (type) {
    case FT_GIF:
      return std::make_unique<pic_cGIFFileReader>(options.gifOption);
    case FT_BMP:
      return std::make_unique<pic_cBMPFileReader>();
    case FT_PCX:
      return std::make_unique<pic_cPCXFileReader>();
    case FT_JPEG:
      return std::make_unique<pic_cJPGFileReader>();
    case FT_PCD:
      return std::make_unique<pic_cPCDFileReader>(options.pcdOption);
    case FT_TIFF:
      return std::make_unique<pic_cTIFFFileReader>(options.tiffOption);
    case FT_BMQ:
      return std::make_unique<pic_cBMQFileReader>();
    case FT_RIFFDIB:
      return std::make_unique<pic_cMMMFileReader>();
    case FT_PNG:
      return std::make_unique<pic_cPNGFileReader>();
    case FT_TEST:
      return std::make_unique<pic_cTestFileReader>();
    default:
      return nullptr;
  }
}

int TypeOfExtension(std::u16string_view extension) {
  const std::u16string key = NormalizeExtension(extension);
  {
    std::lock_guard<std::mutex> lock(mappingLock);
    // User entries are searched first, so a mapping overrides a built-in extension. The lock ends
    // before the kBuiltIn scan, which reads constant data only.
    for (const auto& entry : UserTable())
      if (entry.extension == key) return entry.type;
  }
  for (const auto& entry : kBuiltIn)
    if (key == entry.extension) return entry.type;
  return FT_NONE;
}

int TypeOfPath(std::u16string_view path) {
  // The last dot counts: "a.b.png" gives "png"; a path without a dot gives an empty extension.
  const size_t dot = path.rfind(u'.');
  return TypeOfExtension(dot == std::u16string_view::npos ? std::u16string_view{}
                                                          : path.substr(dot + 1));
}

void MapExtension(std::u16string_view extension, std::u16string_view likeExtension) {
  int type = FT_NONE;
  if (!likeExtension.empty()) {
    // Resolved before the lock at 245 is taken: TypeOfExtension locks mappingLock itself, and
    // std::mutex is not recursive. An unknown likeExtension leaves the table unchanged.
    type = TypeOfExtension(likeExtension);
    if (type == FT_NONE) return;
  }
  const std::u16string key = NormalizeExtension(extension);
  std::lock_guard<std::mutex> lock(mappingLock);
  auto& table = UserTable();
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it->extension != key) continue;
    // With an empty likeExtension the entry is erased; with none present, one of type FT_NONE is
    // added, which hides the built-in type. Example: the first MapExtension("gif", u"") makes
    // "gif" give FT_NONE; a second one erases that entry, and "gif" gives FT_GIF again.
    if (type != FT_NONE)
      it->type = type;
    else
      table.erase(it);
    return;
  }
  table.push_back({type, key});
}

void ClearExtensionMapping() {
  std::lock_guard<std::mutex> lock(mappingLock);
  UserTable().clear();
}

int SniffType(FILE* stream) {
  if (!stream) return FT_NONE;
  const long position = std::ftell(stream);
  unsigned char head[16] = {};
  size_t n = 0;
  // Up to 16 bytes from the file start. A short file sets end-of-file, which clearerr resets; the
  // old position is restored only when ftell could report it.
  if (std::fseek(stream, 0, SEEK_SET) == 0) n = std::fread(head, 1, sizeof head, stream);
  std::clearerr(stream);
  if (position >= 0) std::fseek(stream, position, SEEK_SET);
  // A signature matches only when at least its length was read.
  auto starts = [&](const char* sig, size_t len) {
    return n >= len && std::memcmp(head, sig, len) == 0;
  };
  if (starts("BM", 2)) return FT_BMP;
  if (starts("GIF8", 4)) return FT_GIF;
  if (starts("II", 2) || starts("MM", 2)) return FT_TIFF;
  if (starts("\x89PNG", 4)) return FT_PNG;
  if (starts("\xFF\xD8", 2)) return FT_JPEG;
  return FT_NONE;
}

cOpenedPicture OpenPictureFile(std::u16string_view path, lm::cPicReaderCallback* callback,
                               pic_cMetaDataWriter* metaSink, const cReaderOptions& options) {
  cOpenedPicture result;
  if (path.empty()) {
    result.status.Set(cPicStatus::kHostError,
                      u"Bildanzeige nicht möglich\r\nDatei nicht verfügbar");
    return result;
  }
  int type = TypeOfPath(path);
  // At most two passes: retry is set only when attempt is 1.
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<pic_cPicFileReader> reader;
    if (type != FT_NONE) reader = CreateReader(type, options);
    if (!reader) {
      result.status.Set(cPicStatus::kHostError,
                        u"Bildanzeige nicht möglich\r\nDateityp nicht unterstützt");
      return result;
    }
    reader->SetCallback(callback);
    if (callback) callback->Trace(u"Open File", path);
    const bool opened = reader->Open(path);
    const bool headerRead = opened && reader->ReadHeader();
    if (headerRead && reader->IsReadable()) {
      if (metaSink) reader->ReadMetaData(metaSink);
      result.status = reader->Status();
      result.outputFormat = reader->OutputFormat();
      result.storedFormat = reader->FileFormat();
      result.type = type;
      result.reader = std::move(reader);
      return result;
    }
    bool retry = false;
    // A retry happens only when the file opened but the header was refused. It must sniff before
    // Close at 320, while the reader's stream is still open.
    if (opened && !headerRead && attempt == 1) {
      const int sniffed = SniffType(reader->Stream());
      if (sniffed != FT_NONE && sniffed != type) {
        retry = true;
        type = sniffed;
      }
    }
    if (opened) reader->Close();
    // The failed reader's status and stored format are reported; a second attempt overwrites them,
    // and type stays FT_NONE in the result.
    result.status = reader->Status();
    result.storedFormat = reader->FileFormat();
    if (!retry) return result;
  }
}
