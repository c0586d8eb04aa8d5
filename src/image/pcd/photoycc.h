// Photo CD samples: luma at full resolution, two chroma channels at half resolution in both
// directions; the chroma interpolation to full width and the conversion of PhotoYCC to RGB.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pcd {

// Chroma of one row pair (half values) widened to full width (2 x half values): even positions
// take the sample, odd ones the mean with the next; the last two both take the last sample.
void ExpandChroma(const uint8_t* c, size_t half, uint8_t* out);

// Chroma of the row between two pairs, from the upper pair's samples c and the lower pair's d:
// the mean of the two, and between two columns the mean of all four.
void BlendChroma(const uint8_t* c, const uint8_t* d, size_t half, uint8_t* out);

// The display value of a linear level: 0 below 0, 255 above 349, else a gamma table.
uint8_t ToneOf(int32_t level);

// Converts PhotoYCC to RGB through tables of the four terms that depend on one sample each.
class cPhotoYccConverter {
 public:
  cPhotoYccConverter();

  // Red, green and blue of one pixel.
  void Convert(uint8_t y, uint8_t c1, uint8_t c2, uint8_t* rgb) const;
  // A row of count pixels into red, green, blue triples.
  void ConvertRow(const uint8_t* y, const uint8_t* c1, const uint8_t* c2, size_t count,
                  uint8_t* rgb) const;

 private:
  int32_t luma_[256];       // (1391 * Y) >> 10
  int32_t blue_[256];       // 2271 * (C1 - 156) >> 10
  int32_t red_[256];        // 1865 * (C2 - 137) >> 10
  int32_t greenBlue_[256];  // (blue * 198) >> 10
  int32_t greenRed_[256];   // (red * 521) >> 10
};

}  // namespace pcd
