/*
 * Turns PhotoYCC samples into 8-bit RGB: fixed-point lookup tables add the chroma terms to luma,
 * and a tone table maps the resulting linear level to a display value. Half-width chroma rows are
 * first widened by ExpandChroma or, when a following row pair exists, averaged with it by
 * BlendChroma. The converter builds its tables once in the constructor and then converts whole
 * rows whose three inputs have equal length.
 */
#include "image/pcd/photoycc.h"

namespace pcd {

namespace {

// Display values of the linear levels 0 ... 349: a gamma curve that rises steeply from black
// and saturates gently towards white.
constexpr uint8_t kTone[350] = {
    0,   1,   2,   4,   5,   6,   7,   8,   9,   11,  12,  13,  14,  15,  16,  17,  18,  18,  19,
    20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,
    39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  53,  54,  55,  56,
    57,  58,  59,  60,  61,  62,  63,  64,  65,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,
    75,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  84,  85,  86,  87,  88,  89,  90,  91,
    92,  92,  93,  94,  95,  96,  97,  98,  99,  99,  100, 101, 102, 103, 104, 105, 106, 106, 107,
    108, 109, 110, 111, 112, 113, 114, 114, 115, 116, 117, 118, 119, 120, 121, 122, 122, 123, 124,
    125, 126, 127, 128, 129, 129, 130, 131, 132, 133, 134, 135, 136, 136, 137, 138, 139, 140, 141,
    142, 142, 143, 144, 145, 146, 147, 148, 148, 149, 150, 151, 152, 153, 153, 154, 155, 156, 157,
    158, 158, 159, 160, 161, 162, 163, 164, 165, 165, 166, 167, 168, 169, 170, 171, 172, 172, 173,
    174, 175, 176, 177, 178, 178, 179, 180, 181, 182, 182, 183, 184, 185, 186, 186, 187, 188, 189,
    190, 191, 192, 193, 194, 195, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 204, 205, 206,
    207, 208, 209, 210, 210, 211, 212, 213, 214, 215, 216, 216, 217, 218, 219, 220, 221, 221, 222,
    223, 224, 225, 225, 226, 227, 228, 228, 229, 230, 230, 231, 232, 232, 233, 234, 235, 235, 236,
    237, 237, 238, 239, 239, 240, 240, 241, 241, 242, 242, 243, 243, 243, 244, 244, 245, 245, 246,
    246, 246, 247, 247, 248, 248, 249, 249, 249, 249, 250, 250, 250, 250, 250, 251, 251, 251, 251,
    252, 252, 252, 252, 252, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 253, 254, 254,
    254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255};

}  // namespace

// Levels below 0 become 0 and levels past the table's last entry become 255, so any sum of table
// terms is safe to pass.
uint8_t ToneOf(int32_t level) {
  if (level < 0) return 0;
  if (level >= static_cast<int32_t>(sizeof kTone)) return 255;
  return kTone[level];
}

// out needs 2 * half bytes. Each sample is copied and followed by its mean with the next one, and
// the last sample is doubled. For example, {10, 20, 30} gives {10, 15, 20, 25, 30, 30}.
void ExpandChroma(const uint8_t* c, size_t half, uint8_t* out) {
  if (half == 0) return;
  for (size_t j = 0; j + 1 < half; ++j) {
    out[2 * j] = c[j];
    out[2 * j + 1] = static_cast<uint8_t>((c[j] + c[j + 1]) >> 1);
  }
  out[2 * half - 2] = out[2 * half - 1] = c[half - 1];
}

// Like ExpandChroma, but each sample is first averaged with the matching sample of d. Odd
// positions average four samples, and the last pair is the mean of the two final samples.
void BlendChroma(const uint8_t* c, const uint8_t* d, size_t half, uint8_t* out) {
  if (half == 0) return;
  for (size_t j = 0; j + 1 < half; ++j) {
    out[2 * j] = static_cast<uint8_t>((c[j] + d[j]) >> 1);
    out[2 * j + 1] = static_cast<uint8_t>((c[j] + d[j] + c[j + 1] + d[j + 1]) >> 2);
  }
  out[2 * half - 2] = out[2 * half - 1] = static_cast<uint8_t>((c[half - 1] + d[half - 1]) >> 1);
}

// All shifts of negative terms are arithmetic: they round towards minus infinity.
cPhotoYccConverter::cPhotoYccConverter() {
  // The products are divided by 1024 through the shift. For example, luma_[255] = 354705 >> 10 =
  // 346, which stays within the tone table. red_ runs from -250 at 0 to 214 at 255.
  for (int32_t v = 0; v < 256; ++v) {
    luma_[v] = (1391 * v) >> 10;
    blue_[v] = (2271 * v - 354276) >> 10;
    red_[v] = (1865 * v - 255505) >> 10;
    greenBlue_[v] = (blue_[v] * 198) >> 10;
    greenRed_[v] = (red_[v] * 521) >> 10;
  }
}

void cPhotoYccConverter::Convert(uint8_t y, uint8_t c1, uint8_t c2, uint8_t* rgb) const {
  // The first output channel uses c2, the third uses c1, and the middle one subtracts both. Sums
  // outside the tone table are clamped by ToneOf.
  const int32_t l = luma_[y];
  rgb[0] = ToneOf(l + red_[c2]);
  rgb[1] = ToneOf(l - greenBlue_[c1] - greenRed_[c2]);
  rgb[2] = ToneOf(l + blue_[c1]);
}

void cPhotoYccConverter::ConvertRow(const uint8_t* y, const uint8_t* c1, const uint8_t* c2,
                                    size_t count, uint8_t* rgb) const {
  // rgb receives 3 * count bytes, one triple for each sample.
  for (size_t i = 0; i < count; ++i, rgb += 3) Convert(y[i], c1[i], c2[i], rgb);
}

}  // namespace pcd
