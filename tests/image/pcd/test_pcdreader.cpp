// The Photo CD reader: packs built here with known luma and chroma in each of the three base
// resolutions, with and without the lead-in, in every orientation; the chroma interpolation and
// the PhotoYCC conversion; cut, refused and aborted readings; and the one public sample pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "../linecapture.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "image/pcd/pcdreader.h"
#include "image/pcd/photoycc.h"
#include "support/utf.h"

using namespace lmtest;
using readertest::cReading;

namespace {

using cBytes = std::vector<uint8_t>;

const std::u16string kNotPcd = u"Kein gültiges PCD-Format";
const std::u16string kDamaged = u"PCD-Datei defekt";

constexpr size_t kOrientationPos = 0x2F84B;

struct cResolution {
  int width, height;
  size_t offset;
};
constexpr cResolution kRes[3] = {{192, 128, 0x2000}, {384, 256, 0xB800}, {768, 512, 0x30000}};

// Samples of one resolution: luma per pixel, the two chroma channels per 2 x 2 block.
struct cSamples {
  int width = 0, height = 0;
  std::vector<uint8_t> y, c1, c2;

  cSamples(int w, int h)
      : width(w), height(h), y(static_cast<size_t>(w) * h), c1(y.size() / 4), c2(y.size() / 4) {}
  uint8_t& Y(int x, int row) { return y[static_cast<size_t>(row) * width + x]; }
  uint8_t Y(int x, int row) const { return y[static_cast<size_t>(row) * width + x]; }
  // Chroma sample j of row pair k.
  uint8_t C1(int j, int k) const { return c1[static_cast<size_t>(k) * width / 2 + j]; }
  uint8_t C2(int j, int k) const { return c2[static_cast<size_t>(k) * width / 2 + j]; }
};

using cFill = std::function<void(int x, int row, uint8_t& y)>;
using cChromaFill = std::function<void(int j, int k, uint8_t& c1, uint8_t& c2)>;

cSamples MakeSamples(int resolution, const cFill& luma, const cChromaFill& chroma) {
  cSamples s(kRes[resolution].width, kRes[resolution].height);
  for (int row = 0; row < s.height; ++row)
    for (int x = 0; x < s.width; ++x) luma(x, row, s.Y(x, row));
  for (int k = 0; k < s.height / 2; ++k)
    for (int j = 0; j < s.width / 2; ++j) {
      const size_t i = static_cast<size_t>(k) * s.width / 2 + j;
      chroma(j, k, s.c1[i], s.c2[i]);
    }
  return s;
}

// Luma and chroma that differ from place to place, so that a sample taken from the wrong
// position shows.
cSamples PatternSamples(int resolution) {
  return MakeSamples(
      resolution,
      [](int x, int row, uint8_t& y) { y = static_cast<uint8_t>(40 + (x * 3 + row * 5) % 180); },
      [](int j, int k, uint8_t& c1, uint8_t& c2) {
        c1 = static_cast<uint8_t>(60 + (j * 7 + k * 3) % 150);
        c2 = static_cast<uint8_t>(50 + (j * 2 + k * 11) % 170);
      });
}

// A pack with the signature behind the lead-in (or at 0 without it), the orientation byte and
// the samples of every resolution given.
struct cPack {
  int orientation = 0;
  bool leadIn = true;
  const cSamples* resolutions[3] = {nullptr, nullptr, nullptr};

  cBytes Bytes() const {
    size_t size = kOrientationPos + 1;
    for (int r = 0; r < 3; ++r)
      if (resolutions[r])
        size = std::max(
            size, kRes[r].offset + static_cast<size_t>(kRes[r].width) * kRes[r].height * 3 / 2);
    cBytes file(size, 0);
    std::memcpy(&file[2048], "PCD_IPI", 7);
    file[kOrientationPos] = static_cast<uint8_t>(orientation);
    for (int r = 0; r < 3; ++r) {
      const cSamples* s = resolutions[r];
      if (!s) continue;
      uint8_t* out = &file[kRes[r].offset];
      const size_t w = static_cast<size_t>(s->width);
      for (int k = 0; k < s->height / 2; ++k) {
        std::memcpy(out, &s->y[2 * k * w], 2 * w);
        std::memcpy(out + 2 * w, &s->c1[k * w / 2], w / 2);
        std::memcpy(out + 2 * w + w / 2, &s->c2[k * w / 2], w / 2);
        out += 3 * w;
      }
    }
    if (!leadIn) file.erase(file.begin(), file.begin() + 2048);
    return file;
  }
};

cReading Read(const cBytes& bytes, int option = 4, lm::cPicReaderCallback* callback = nullptr) {
  cTempDir dir;
  const std::u16string path = dir.Write("picture.pcd", bytes);
  pic_cPCDFileReader reader(option);
  return readertest::ReadWith(reader, path, callback);
}

// PhotoYCC to RGB written out term by term; the shifts of negative values round down.
cRgb YccToRgb(int y, int c1, int c2) {
  const int l = (1391 * y) >> 10;
  const int b = (2271 * (c1 - 156)) >> 10;
  const int r = (1865 * (c2 - 137)) >> 10;
  const int g = (b * 198) >> 10;
  return {pcd::ToneOf(l + r), pcd::ToneOf(l - g - ((r * 521) >> 10)), pcd::ToneOf(l + b)};
}

// The chroma of pixel (x, row): within a row pair's upper row its own samples, widened; in the
// lower row the mean with the next pair's samples; the last pair's lower row keeps its own.
int ChromaAt(const cSamples& s, int x, int row, bool second) {
  auto c = [&](int j, int k) { return second ? s.C2(j, k) : s.C1(j, k); };
  const int half = s.width / 2, pairs = s.height / 2;
  const int j = x / 2, k = row / 2;
  const bool odd = x % 2 == 1 && j + 1 < half;
  if (row % 2 == 0 || k + 1 == pairs) return odd ? (c(j, k) + c(j + 1, k)) >> 1 : c(j, k);
  if (!odd) return (c(j, k) + c(j, k + 1)) >> 1;
  return (c(j, k) + c(j, k + 1) + c(j + 1, k) + c(j + 1, k + 1)) >> 2;
}

// The landscape picture the samples must give, top row first.
cRgbImage Expected(const cSamples& s) {
  cRgbImage out(s.width, s.height);
  for (int row = 0; row < s.height; ++row)
    for (int x = 0; x < s.width; ++x)
      out.Set(x, row, YccToRgb(s.Y(x, row), ChromaAt(s, x, row, false), ChromaAt(s, x, row, true)));
  return out;
}

// The picture turned a quarter to the left (counter-clockwise) or to the right.
cRgbImage Turn(const cRgbImage& p, bool left) {
  cRgbImage out(p.height, p.width);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (left)
        out.Set(y, p.width - 1 - x, p.At(x, y));
      else
        out.Set(p.height - 1 - y, x, p.At(x, y));
    }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Conversion

TEST(PcdConversion, ToneTableSpotValues) {
  const std::pair<int, int> cases[] = {{-1000, 0}, {-1, 0},    {0, 0},     {3, 4},     {24, 25},
                                       {25, 26},   {100, 96},  {173, 159}, {200, 182}, {300, 251},
                                       {338, 254}, {339, 255}, {349, 255}, {350, 255}, {5000, 255}};
  for (const auto& [level, tone] : cases) EXPECT_EQ(pcd::ToneOf(level), tone) << level;
}

TEST(PcdConversion, PhotoYccColoursRoundNegativeTermsDown) {
  struct cCase {
    uint8_t y, c1, c2;
    cRgb rgb;
  };
  const cCase cases[] = {
      {0, 156, 137, {0, 0, 0}},          // neutral: black
      {255, 156, 137, {255, 255, 255}},  // neutral: white, T(346)
      {128, 156, 255, {255, 65, 159}},
      // 2271 * -156 / 1024 = -345.97 rounds to -346: blue is T(0), not T(1).
      {255, 0, 137, {255, 255, 0}},
      {100, 0, 0, {0, 254, 0}},
      {60, 200, 90, {0, 102, 164}},
      {180, 90, 200, {255, 195, 93}},
  };
  const pcd::cPhotoYccConverter converter;
  for (const auto& c : cases) {
    uint8_t rgb[3];
    converter.Convert(c.y, c.c1, c.c2, rgb);
    EXPECT_EQ((cRgb{rgb[0], rgb[1], rgb[2]}), c.rgb)
        << int{c.y} << " " << int{c.c1} << " " << int{c.c2};
  }
}

TEST(PcdConversion, ChromaWidenedAndBlendedBetweenPairs) {
  const uint8_t c[4] = {10, 21, 100, 7};
  const uint8_t d[4] = {31, 42, 0, 255};
  uint8_t out[8];
  pcd::ExpandChroma(c, 4, out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8),
            (std::vector<uint8_t>{10, 15, 21, 60, 100, 53, 7, 7}));
  pcd::BlendChroma(c, d, 4, out);
  // The mean of four is taken at once: (10 + 31 + 21 + 42) / 4 is 26, the mean of the two
  // pairs' means would be 25.
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8),
            (std::vector<uint8_t>{20, 26, 31, 40, 50, 90, 131, 131}));
}

// ---------------------------------------------------------------------------------------------
// Packs

TEST(PcdReader, NeutralChromaGivesGreyOfTheLuma) {
  // Luma rising from 0 at the left to 255 at the right, chroma neutral.
  const cSamples s = MakeSamples(
      0, [](int x, int, uint8_t& y) { y = static_cast<uint8_t>(x * 255 / 191); },
      [](int, int, uint8_t& c1, uint8_t& c2) {
        c1 = 156;
        c2 = 137;
      });
  cPack pack;
  pack.resolutions[0] = &s;
  const cReading r = Read(pack.Bytes(), 1);
  ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
  const cRgbImage picture = r.capture->Picture(eMissing::kMarked);
  EXPECT_EQ(picture.At(0, 0), (cRgb{0, 0, 0}));
  EXPECT_EQ(picture.At(191, 127), (cRgb{255, 255, 255}));
  for (int x = 0; x < 192; ++x) {
    const uint8_t grey = pcd::ToneOf((1391 * s.Y(x, 5)) >> 10);
    ASSERT_EQ(picture.At(x, 5), (cRgb{grey, grey, grey})) << x;
  }
}

TEST(PcdReader, EveryResolutionDecodesItsOwnSamples) {
  const cSamples samples[3] = {PatternSamples(0), PatternSamples(1), PatternSamples(2)};
  // Each resolution's picture is told apart from the others by a shifted luma.
  cSamples shifted[3] = {samples[0], samples[1], samples[2]};
  for (int r = 0; r < 3; ++r)
    for (auto& v : shifted[r].y) v = static_cast<uint8_t>(v + 20 * r);
  cPack pack;
  for (int r = 0; r < 3; ++r) pack.resolutions[r] = &shifted[r];
  const cBytes bytes = pack.Bytes();
  struct cOption {
    int option;
    int resolution;
  };
  for (const cOption& o :
       {cOption{1, 0}, cOption{2, 1}, cOption{3, 0}, cOption{4, 2}, cOption{0, 2}, cOption{6, 1}}) {
    SCOPED_TRACE(o.option);
    const cReading r = Read(bytes, o.option);
    ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    const cResolution& res = kRes[o.resolution];
    EXPECT_EQ(r.format, (cPicFormat{res.width, res.height, 24, 0}));
    EXPECT_EQ(r.file.width, res.width);
    EXPECT_EQ(r.file.height, res.height);
    EXPECT_EQ(r.file.bits, 24);
    EXPECT_EQ(r.file.colorBits, 24);
    EXPECT_EQ(r.header.description, u"PCD - 24 Bit PhotoYCC Farben, Querformat");
    EXPECT_TRUE(r.InOrder(res.height));
    EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kMarked), Expected(shifted[o.resolution])),
              "");
  }
}

TEST(PcdReader, PackWithoutLeadInIsReadFromPositionsEarlier) {
  const cSamples s = PatternSamples(0);
  cPack pack;
  pack.resolutions[0] = &s;
  pack.orientation = 3;
  pack.leadIn = false;
  const cReading r = Read(pack.Bytes(), 1);
  ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
  EXPECT_EQ(r.format, (cPicFormat{128, 192, 24, PF_TRANSPOSE | PF_REVERSE_LINES}));
  EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kMarked), Turn(Expected(s), false)), "");
}

TEST(PcdReader, PortraitPacksAreTurnedByTheLineFormat) {
  const cSamples s = PatternSamples(0);
  struct cCase {
    int orientationByte;
    cPicFormat format;
    bool left;
    bool mirrored;  // delivered lines run from the right end of a stored row
  };
  const cCase cases[] = {
      {1, {128, 192, 24, PF_TRANSPOSE}, true, true},
      {2, {128, 192, 24, PF_TRANSPOSE | PF_REVERSE_LINES}, false, false},
      {3, {128, 192, 24, PF_TRANSPOSE | PF_REVERSE_LINES}, false, false},
      // Only the two low bits count.
      {0xFD, {128, 192, 24, PF_TRANSPOSE}, true, true},
      {0xFC, {192, 128, 24, 0}, false, false},
  };
  const cRgbImage landscape = Expected(s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientationByte);
    cPack pack;
    pack.resolutions[0] = &s;
    pack.orientation = c.orientationByte;
    const cReading r = Read(pack.Bytes(), 1);
    ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    EXPECT_EQ(r.format, c.format);
    EXPECT_EQ(r.file.width, c.format.width);
    EXPECT_EQ(r.file.height, c.format.height);
    const bool portrait = (c.format.flags & PF_TRANSPOSE) != 0;
    EXPECT_EQ(r.header.description, portrait ? u"PCD - 24 Bit PhotoYCC Farben, Hochformat"
                                             : u"PCD - 24 Bit PhotoYCC Farben, Querformat");
    // The first delivered line is the top stored row, mirrored for orientation 1.
    const auto& first = r.capture->Line(0);
    const cRgb firstPixel{first[0], first[1], first[2]};
    EXPECT_EQ(firstPixel, landscape.At(c.mirrored ? 191 : 0, 0));
    const cRgbImage expected = portrait ? Turn(landscape, c.left) : landscape;
    EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kMarked), expected), "");
  }
}

TEST(PcdReader, PortraitPackLoadsUpright) {
  // Through the whole reading chain: the stored picture shows turned a quarter to the left.
  const cSamples s = PatternSamples(1);
  cPack pack;
  pack.resolutions[1] = &s;
  pack.orientation = 1;
  cTempDir dir;
  const std::u16string path = dir.Write("portrait.pcd", pack.Bytes());
  cLoadRequest request;
  request.options.pcdOption = 2;
  const cLoadResult loaded = LoadPicture(path, request);
  ASSERT_EQ(loaded.type, FT_PCD);
  ASSERT_EQ(loaded.status.code, 0) << lm::ToUtf8(loaded.status.message);
  ASSERT_TRUE(loaded.dib);
  EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), Turn(Expected(s), true)), "");
}

// ---------------------------------------------------------------------------------------------
// Refused, cut and aborted readings

TEST(PcdReaderDamage, HeaderStatuses) {
  const cSamples s = PatternSamples(0);
  cPack pack;
  pack.resolutions[0] = &s;
  const cBytes good = pack.Bytes();
  struct cCase {
    const char* name;
    cBytes file;
    int code;
    std::u16string description;
  };
  cBytes noSignature = good;
  noSignature[2048 + 3] = 'X';
  cBytes signatureElsewhere = good;
  std::memcpy(&signatureElsewhere[0], "PCD_IPI", 7);
  signatureElsewhere[2048] = 'X';
  cBytes shortWithSignatureAtStart(2050, 0);
  std::memcpy(&shortWithSignatureAtStart[0], "PCD_IPI", 7);
  cBytes beforeOrientation = good;
  beforeOrientation.resize(kOrientationPos);
  const cCase cases[] = {
      {"empty file", {}, 1, u""},
      {"six bytes", {'P', 'C', 'D', '_', 'I', 'P'}, 1, u""},
      {"signature damaged", noSignature, 1, u""},
      // The signature at the start marks a pack without lead-in, which is then read 2048 bytes
      // earlier; this file is long enough for that.
      {"signature at the start", signatureElsewhere, 0,
       u"PCD - 24 Bit PhotoYCC Farben, Querformat"},
      {"too short to look behind the lead-in", shortWithSignatureAtStart, 1, u""},
      {"cut before the orientation byte", beforeOrientation, 2, u"PCD - "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cReading r = Read(c.file, 1);
    EXPECT_EQ(r.header.code, c.code);
    EXPECT_EQ(r.headerOk, c.code == 0);
    EXPECT_EQ(r.header.message, std::u16string(pic_cPCDFileReader::Message(c.code ? c.code : -1)));
    EXPECT_EQ(lm::ToUtf8(r.header.description), lm::ToUtf8(c.description));
  }
  EXPECT_EQ(pic_cPCDFileReader::Message(1), kNotPcd);
  EXPECT_EQ(pic_cPCDFileReader::Message(2), kDamaged);
  EXPECT_EQ(pic_cPCDFileReader::Message(3), u"Zu wenig Speicher");
  EXPECT_EQ(pic_cPCDFileReader::Message(4), u"Dateiformat nicht unterstützt");
}

TEST(PcdReaderDamage, CutPackKeepsTheRowsBeforeTheCut) {
  // The largest resolution: its data lies behind the orientation byte.
  const cSamples s = PatternSamples(2);
  cPack pack;
  pack.resolutions[2] = &s;
  const cBytes whole = pack.Bytes();
  const size_t pairBytes = 3 * 768;
  const cRgbImage landscape = Expected(s);
  struct cCut {
    size_t pairsComplete;
    size_t extraBytes;
    int rows;
  };
  // Without the next pair the lower row of the last complete one keeps its own chroma.
  for (const cCut& c :
       {cCut{0, 0, 0}, cCut{0, 2303, 0}, cCut{3, 1, 6}, cCut{3, 0, 6}, cCut{255, 2303, 510}}) {
    SCOPED_TRACE(c.pairsComplete);
    const cBytes file(whole.begin(),
                      whole.begin() + 0x30000 + c.pairsComplete * pairBytes + c.extraBytes);
    const cReading r = Read(file, 4);
    ASSERT_TRUE(r.headerOk);
    EXPECT_EQ(r.status.code, 2);
    EXPECT_EQ(r.status.message, kDamaged);
    ASSERT_TRUE(r.InOrder(c.rows));
    const cRgbImage picture = r.capture->Picture(eMissing::kMarked);
    for (int row = 0; row + 1 < c.rows; ++row)
      for (int x = 0; x < 768; ++x) ASSERT_EQ(picture.At(x, row), landscape.At(x, row)) << row;
    if (c.rows > 0) {
      const int row = c.rows - 1, k = row / 2;
      for (int x = 0; x < 768; ++x) {
        const int j = x / 2;
        const bool odd = x % 2 == 1 && j + 1 < 384;
        const int c1 = odd ? (s.C1(j, k) + s.C1(j + 1, k)) >> 1 : s.C1(j, k);
        const int c2 = odd ? (s.C2(j, k) + s.C2(j + 1, k)) >> 1 : s.C2(j, k);
        ASSERT_EQ(picture.At(x, row), YccToRgb(s.Y(x, row), c1, c2)) << x;
      }
    }
  }
}

TEST(PcdReaderDamage, AbortIsAskedBeforeEveryTwoPairs) {
  const cSamples s = PatternSamples(0);
  cPack pack;
  pack.resolutions[0] = &s;
  const cBytes bytes = pack.Bytes();
  for (int after : {0, 1, 5}) {
    SCOPED_TRACE(after);
    cRecordingCallback abort(after);
    const cReading r = Read(bytes, 1, &abort);
    EXPECT_EQ(r.status.code, 0);
    EXPECT_TRUE(r.InOrder(4 * after));
    EXPECT_EQ(abort.Asked(), after + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The public sample pack

std::filesystem::path Hopper() {
  return std::filesystem::path(LUMORA_TESTDATA_DIR) / "pcd" / "hopper.pcd";
}

TEST(PcdReaderSample, HopperInEveryResolutionShowsTheSamePicture) {
  if (!std::filesystem::exists(Hopper())) GTEST_SKIP() << "no test data";
  pic_cPCDFileReader large(4), small(1);
  const cReading big = readertest::ReadWith(large, U16(Hopper()));
  const cReading little = readertest::ReadWith(small, U16(Hopper()));
  ASSERT_EQ(big.status.code, 0) << lm::ToUtf8(big.status.message);
  ASSERT_EQ(little.status.code, 0) << lm::ToUtf8(little.status.message);
  EXPECT_EQ(big.format, (cPicFormat{768, 512, 24, 0}));
  EXPECT_EQ(little.format, (cPicFormat{192, 128, 24, 0}));
  EXPECT_EQ(big.header.description, u"PCD - 24 Bit PhotoYCC Farben, Querformat");
  // The small picture is the large one reduced: compare it with 4 x 4 block means.
  const cRgbImage a = big.capture->Picture(eMissing::kMarked),
                  b = little.capture->Picture(eMissing::kMarked);
  int64_t difference = 0, spread = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 192; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
          const cRgb c = a.At(4 * x + dx, 4 * y + dy);
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
        }
      const cRgb c = b.At(x, y);
      difference +=
          std::abs(sum[0] / 16 - c.r) + std::abs(sum[1] / 16 - c.g) + std::abs(sum[2] / 16 - c.b);
      spread += std::abs(c.r - b.At(0, 0).r) + std::abs(c.g - b.At(0, 0).g);
    }
  const int64_t samples = 128 * 192 * 3;
  EXPECT_LT(difference / samples, 12);
  // Not a flat picture.
  EXPECT_GT(spread / (128 * 192), 10);
}

TEST(PcdReaderSample, HopperTurnedByItsOrientationByte) {
  if (!std::filesystem::exists(Hopper())) GTEST_SKIP() << "no test data";
  cBytes bytes = ReadFile(Hopper());
  ASSERT_GT(bytes.size(), 2048 + kOrientationPos);
  const cReading upright = Read(bytes, 1);
  ASSERT_EQ(upright.status.code, 0);
  bytes[kOrientationPos] = 3;
  const cReading turned = Read(bytes, 1);
  ASSERT_EQ(turned.status.code, 0);
  EXPECT_EQ(turned.format, (cPicFormat{128, 192, 24, PF_TRANSPOSE | PF_REVERSE_LINES}));
  EXPECT_EQ(CompareRgb(turned.capture->Picture(eMissing::kMarked),
                       Turn(upright.capture->Picture(eMissing::kMarked), false)),
            "");
}

}  // namespace
