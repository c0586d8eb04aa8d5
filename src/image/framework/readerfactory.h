// Choosing and opening the reader for a picture file: the format table, the user's extension
// mapping, the signature sniffing and the opening procedure with its one retry.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "image/framework/picreader.h"

// Format types of the reader table.
enum : int {
  FT_NONE = 0,
  FT_GIF = 1,
  FT_BMP = 2,
  FT_PCX = 3,
  FT_JPEG = 4,
  FT_PCD = 5,
  FT_TIFF = 6,
  FT_BMQ = 7,
  FT_RIFFDIB = 8,
  FT_PNG = 9,
  FT_TEST = 10,
};

// A new reader for the type, or null when there is none (yet) or memory is short.
std::unique_ptr<pic_cPicFileReader> CreateReader(int type, const cReaderOptions& options);

// The type of an extension: the user mapping first, then the built-in table; 0 if unknown.
int TypeOfExtension(std::u16string_view extension);
// The type by everything after the last "." of the path.
int TypeOfPath(std::u16string_view path);
// The configuration option "ft": makes extension read like likeExtension (empty: switched off),
// or removes the user's entry again.
void MapExtension(std::u16string_view extension, std::u16string_view likeExtension);
// Forgets every user mapping.
void ClearExtensionMapping();

// The type a file's first bytes announce; the stream position is kept.
int SniffType(FILE* stream);

// The result of opening a picture file: the reader (null on failure) and what it reported.
struct cOpenedPicture {
  std::unique_ptr<pic_cPicFileReader> reader;
  cPicStatus status;
  cPicFormat outputFormat;
  fileFormat storedFormat;  // as stored in the file
  int type = FT_NONE;       // the type that was finally read with
};

// Opens a picture: chooses the reader by extension, reads the header, and retries once with the
// type the file's signature announces when the first reader refused the header.
cOpenedPicture OpenPictureFile(std::u16string_view path, lm::cPicReaderCallback* callback,
                               pic_cMetaDataWriter* metaSink,
                               const cReaderOptions& options = cReaderOptions{});
