// The headers in front of a bitmap's pixels: the file header of each wrapping (ordinary BMP,
// "modified" BMP without a checked signature, a DIB inside a RIFF container) and the info header
// of every version with its colour masks.
#pragma once

#include <cstdint>
#include <cstdio>

// Compression kinds of the info header.
enum : uint32_t {
  kBmpCompNone = 0,
  kBmpCompRle8 = 1,
  kBmpCompRle4 = 2,
  kBmpCompBitFields = 3,
  kBmpCompJpeg = 4,
  kBmpCompPng = 5,
};

// The header fields as stored.
struct cBmpHeader {
  // The file header.
  uint32_t pixelOffset = 0;  // 0: the pixels follow without seeking
  // The info header.
  uint32_t size = 0;
  int version = 0;     // 0 while not understood; 2 ... 6
  int32_t width = 0;   // as stored
  int32_t height = 0;  // as stored: negative for top-down rows
  int32_t bits = 0;
  uint32_t compression = kBmpCompNone;
  uint32_t colorsUsed = 0;  // palette entries stored; 0: all 2^bits
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
};

// The file header of each wrapping, read at the start of the file. Each returns a status code
// of the BMP reader; signatureSeen tells whether the wrapping was recognised, so that it can be
// named even when the rest of the header is bad.
int ReadBmpFileHeader(FILE* stream, cBmpHeader& header, bool& signatureSeen);
int ReadBmqFileHeader(FILE* stream, cBmpHeader& header);
int ReadRiffFileHeader(FILE* stream, cBmpHeader& header, bool& signatureSeen);

// Reads the info header that follows the file header (12 bytes, 16 ... 40, 52, 56, 64, or 108 and
// more), and the masks that follow a 40-byte header of bit-field pixels; sets the version only when
// the header was understood. Returns a status code of the BMP reader.
int ReadBmpInfoHeader(FILE* stream, cBmpHeader& header);
