// LZW decoding of one GIF image: the minimum code size byte and the data sub-blocks that follow
// it, decoded into a byte sink.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/framework/blockio.h"
#include "image/framework/picreader.h"

// Reads up to count bytes; returns how many there were.
size_t ReadGifBytes(lm::cBlockReader& in, uint8_t* target, size_t count);

// Skips data sub-blocks up to and including the terminating size byte 0, or up to the end of the
// data or a short sub-block.
void SkipGifSubBlocks(lm::cBlockReader& in);

// Decodes the image data at the reader's position into out, byte by byte. Returns GIF_OK after the
// end code (the remaining sub-blocks are skipped), after an abort, or when out stops accepting
// bytes (the remaining sub-blocks are skipped); otherwise GIF_NOT_GIF (no code size byte),
// GIF_BAD_CODE_SIZE, GIF_UNEXPECTED_END, GIF_BAD_CODE or GIF_NO_PREVIOUS. After the last two the
// rest of the data is skipped as well, so that reading can go on behind the image.
int DecodeGifLzw(lm::cBlockReader& in, lm::cBlockWriter& out, lm::cPicReaderCallback& callback);
