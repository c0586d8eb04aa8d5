// The PNG files of the desktop's shared thumbnail cache: a small 8-bit RGB picture with text
// chunks that say which file it shows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image/framework/dib.h"

struct cPngText {
  std::string key;
  std::string value;
};

// What a cached thumbnail must name to be read at all: its Thumb::URI and Thumb::MTime.
struct cThumbPngKey {
  std::string uri;
  std::string mtime;
};

// The value of key among texts; null when there is none.
const std::string* FindPngText(const std::vector<cPngText>& texts, const std::string& key);

// Reads a cached thumbnail into a 24-bit bitmap (transparency laid onto white) when its text
// chunks name key's URI and MTime; texts receives every text chunk. Null for any other file, a
// damaged one, or one larger than 4096 pixels on a side.
lm::cSharedDib ReadThumbPng(std::FILE* stream, const cThumbPngKey& key,
                            std::vector<cPngText>& texts);

// Writes a 24-bit bitmap as an 8-bit RGB PNG with the text chunks before the pixels. False when
// the picture is not 24-bit or the library fails.
bool WriteThumbPng(std::FILE* stream, const lm::cDib& dib, const std::vector<cPngText>& texts);
