/*
 * Builds the busy hourglass from its character art. Each letter's position in the ink table is
 * both the palette entry it fills and the 4-bit index written into the image. The mask is drawn in
 * the same pass, with a set bit wherever the art shows background, so image and mask match pixel
 * for pixel.
 */
#include "display/busyimage.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 48;

// '.' background, K outline, B and D wood, G glass, W its highlight, S sand, Y sand in shade.
// clang-format off
constexpr const char* kArt[kHeight] = {
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    ".KBBBBBBBBBBBBBBBBBBBBBBBBBBBBK.",
    ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
    ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    "...KBK...KGGGGGGGGGGGGK...KBK...",
    "...KBK..KGGGGGGGGGGGGGGK..KBK...",
    "...KBK.KGWGGGGGGGGGGGGGGK.KBK...",
    "...KBK.KGWGGGGGGGGGGGGGGK.KBK...",
    "...KBK.KGWGGGGGGGGGGGGGGK.KBK...",
    "...KBK.KGWGGGGGGGGGGGGGGK.KBK...",
    "...KBK.KGWGGGGGGGGGGGGGGK.KBK...",
    "...KBK..KGGGGGGGGGGGGGGK..KBK...",
    "...KBK..KGGGGGGGGGGGGGGK..KBK...",
    "...KBK...KSSSSSSSSSSSSK...KBK...",
    "...KBK...KSSSSSSSSSSSSK...KBK...",
    "...KBK....KSSSSSSSSSSK....KBK...",
    "...KBK....KSSSSSSSSSSK....KBK...",
    "...KBK.....KSSSSSSSSK.....KBK...",
    "...KBK......KSSSSSSK......KBK...",
    "...KBK......KSSSSSSK......KBK...",
    "...KBK.......KSSSSK.......KBK...",
    "...KBK........KSSK........KBK...",
    "...KBK........KSSK........KBK...",
    "...KBK........KSSK........KBK...",
    "...KBK........KSSK........KBK...",
    "...KBK.......KGSSGK.......KBK...",
    "...KBK......KGGSSGGK......KBK...",
    "...KBK......KGGSSGGK......KBK...",
    "...KBK.....KGGGSSGGGK.....KBK...",
    "...KBK....KGGGGSSGGGGK....KBK...",
    "...KBK....KGGGGSSGGGGK....KBK...",
    "...KBK...KGGGGGSSGGGGGK...KBK...",
    "...KBK...KGGGGGSSGGGGGK...KBK...",
    "...KBK..KGGGGGGSSGGGGGGK..KBK...",
    "...KBK..KGGGGSSSSSSGGGGK..KBK...",
    "...KBK.KSSSSSSSSSSSSSSSSK.KBK...",
    "...KBK.KSYSSSSSSSSSSSSSSK.KBK...",
    "...KBK.KSYSSSSSSSSSSSSSSK.KBK...",
    "...KBK.KSYSSSSSSSSSSSSSSK.KBK...",
    "...KBK.KSYSSSSSSSSSSSSSSK.KBK...",
    "...KBK..KSSSSSSSSSSSSSSK..KBK...",
    "...KBK...KSSSSSSSSSSSSK...KBK...",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    ".KBBBBBBBBBBBBBBBBBBBBBBBBBBBBK.",
    ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
    ".KDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
};
// clang-format on

struct cInk {
  // The letter that stands for this ink in kArt.
  char key;
  // The palette colour of the letter.
  uint8_t red, green, blue;
};

// Palette index = position; the background takes index 0 (black), so that OR leaves the
// screen as it is there.
constexpr cInk kInks[] = {{'.', 0x00, 0x00, 0x00}, {'K', 0x00, 0x00, 0x00}, {'B', 0xC8, 0x96, 0x5A},
                          {'D', 0x6E, 0x3C, 0x19}, {'G', 0xB4, 0xDC, 0xF0}, {'W', 0xFF, 0xFF, 0xFF},
                          {'S', 0xE6, 0xC3, 0x5A}, {'Y', 0xB4, 0x8C, 0x32}};

// A letter not in the table falls back to index 0, the background.
uint8_t InkIndex(char key) {
  for (uint8_t i = 0; i < sizeof kInks / sizeof kInks[0]; ++i)
    if (kInks[i].key == key) return i;
  return 0;
}

// RGBQUAD holds blue, green and red in that order, then a zero byte.
void SetQuad(lm::RGBQUAD& q, uint8_t red, uint8_t green, uint8_t blue) {
  q = lm::RGBQUAD{blue, green, red, 0};
}

}  // namespace

cBusyImage MakeBusyImage() {
  auto image = std::make_shared<lm::cDib>(kWidth, kHeight, 4);
  auto mask = std::make_shared<lm::cDib>(kWidth, kHeight, 1);
  // If either bitmap has no header, both are returned null.
  if (!image->header() || !mask->header()) return {};
  for (size_t i = 0; i < sizeof kInks / sizeof kInks[0]; ++i)
    SetQuad(image->palette()[i], kInks[i].red, kInks[i].green, kInks[i].blue);
  // Mask index 0 is black and index 1 is white, so every set bit marks background that stays.
  SetQuad(mask->palette()[0], 0x00, 0x00, 0x00);
  SetQuad(mask->palette()[1], 0xFF, 0xFF, 0xFF);
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* pixels = image->DisplayRow(y);
    uint8_t* keep = mask->DisplayRow(y);
    // Rows are cleared because the pixels are ORed in afterwards. This also leaves any padding
    // past the 32 pixels at zero.
    std::memset(pixels, 0, static_cast<size_t>(image->RowStride()));
    std::memset(keep, 0, static_cast<size_t>(mask->RowStride()));
    for (int x = 0; x < kWidth; ++x) {
      const char key = kArt[y][x];
      // Two pixels share a byte, with the even x in the high nibble. In the first row, '.' at x =
      // 0 and 'K' at x = 1 give byte 0 the value 0x01.
      pixels[x / 2] |= static_cast<uint8_t>(InkIndex(key) << ((x & 1) ? 0 : 4));
      // One bit per pixel, most significant bit first. For example, x = 9 sets 0x40 in byte 1.
      if (key == '.') keep[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return cBusyImage{std::move(image), std::move(mask)};
}
