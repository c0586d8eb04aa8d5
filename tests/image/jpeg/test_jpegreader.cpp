// The JPEG reader: grey, colour, CMYK and YCCK pictures against the library's own decode,
// progressive and restart-marker files, the start-of-image search behind other data, reduced
// decoding on the host's request, truncated and damaged files, the size limits, the EXIF
// hand-over and stopping a reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helpers/jpegmaker.h"
#include "helpers/pngref.h"
#include "helpers/readercapture.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "image/jpeg/jpegreader.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

// Directory of camera JPEGs; only the EXIF test uses it, and it skips its second half when the
// file there is absent.
const std::filesystem::path kCameraFiles =
    std::filesystem::path(LUMORA_TESTDATA_DIR) / "exif" / "camera";

// Answers the question for a reduced decode and records what was asked.
class cReducingCallback : public cRecordingCallback {
 public:
  // answer is returned unchanged for every reduction query; abortAfter goes straight to
  // cRecordingCallback.
  explicit cReducingCallback(int answer, int abortAfter = -1)
      : cRecordingCallback(abortAfter), answer_(answer) {}
  // Records the stored width, height and bits of each query, then gives the fixed answer. The
  // tests expect exactly one query per reading.
  int QueryReduction(int width, int height, int bits) override {
    asked.push_back({width, height, bits});
    return answer_;
  }
  // One {width, height, bits} entry per QueryReduction call, in call order.
  std::vector<std::vector<int>> asked;

 private:
  int answer_;
};

// One reading with a callback of the test's own.
struct cJpegReading {
  // The reading is handed out through a unique_ptr, so this reader, which keeps the address of the
  // test's callback, never changes its own address.
  pic_cJPGFileReader reader;
  bool headerOk = false;
  // Status copied right after ReadHeader, so a later picture status cannot overwrite what the
  // header step ended with.
  cPicStatus header;
  // Built from OutputFormat after the header, so it already has the reduced size when the callback
  // asked for a reduction.
  std::unique_ptr<cCaptureWriter> capture;
};

// The callback must outlive the returned reading, because the reader keeps only its address.
std::unique_ptr<cJpegReading> Read(const std::u16string& path, lm::cPicReaderCallback& callback) {
  auto r = std::make_unique<cJpegReading>();
  // The callback is set before Open, so every call the reader makes during Open, ReadHeader and
  // ReadPicture reaches the test's callback.
  r->reader.SetCallback(&callback);
  EXPECT_TRUE(r->reader.Open(path));
  // A failed Open is only reported, not returned on; the header result and status are still
  // recorded for the test to check.
  r->headerOk = r->reader.ReadHeader();
  r->header = r->reader.Status();
  r->capture = std::make_unique<cCaptureWriter>(r->reader.OutputFormat());
  // ReadPicture runs only when the header left the reader readable, so a bad header leaves the
  // capture with no lines.
  if (r->reader.IsReadable()) {
    EXPECT_EQ(r->reader.ReadPicture(r->capture.get(), 0), 0);
  }
  return r;
}

// Every call writes to the same name, picture.jpg, so each case overwrites the file of the one
// before.
std::unique_ptr<cReading> ReadBytes(const cTempDir& dir, const std::vector<uint8_t>& bytes,
                                    int abortAfter = -1) {
  return ReadWith(std::make_unique<pic_cJPGFileReader>(), dir.Write("picture.jpg", bytes), 0,
                  abortAfter);
}

// a is taken by value, so the caller's vector is untouched, and the joined copy is returned.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Copies the string's characters without a terminator. Strings built with an explicit length, as
// in the EXIF test, keep their embedded NUL bytes.
std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Samples of one colour space for a picture whose upper half differs from its lower half.
std::vector<uint8_t> TwoHalves(int width, int height, const std::vector<uint8_t>& upper,
                               const std::vector<uint8_t>& lower) {
  // Appends one sample set per pixel, row by row. Rows below height / 2 take upper: for height 16,
  // rows 0–7 are upper and 8–15 lower; for an odd height of 5, only rows 0 and 1 are upper.
  std::vector<uint8_t> samples;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto& s = y < height / 2 ? upper : lower;
      samples.insert(samples.end(), s.begin(), s.end());
    }
  return samples;
}

// Offset of the first byte after the start-of-scan segment (the entropy-coded data).
size_t ScanStart(const std::vector<uint8_t>& file) {
  // Walks the marker segments from offset 2, just past the start-of-image marker. The two-byte
  // big-endian length counts itself but not the FF and marker bytes, so a start-of-scan segment at
  // 600 with length 12 gives 614. Returns 0 when a segment does not begin with FF or no scan is
  // found, and the callers assert above 0.
  for (size_t at = 2; at + 4 <= file.size();) {
    if (file[at] != 0xFF) return 0;
    const size_t length = size_t{file[at + 2]} << 8 | file[at + 3];
    if (file[at + 1] == 0xDA) return at + 2 + length;
    at += 2 + length;
  }
  return 0;
}

TEST(JpegReader, ColourSpacesAreDeliveredAsTheLibraryDecodesThem) {
  cTempDir dir;
  const cRgbImage picture = RedOverGreenRamp(37, 32);
  std::vector<uint8_t> grey;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 37; ++x) grey.push_back(static_cast<uint8_t>(y < 16 ? 40 + x : 220 - x));
  // bits is the delivered depth and fileBits the stored one. fullChroma is false for the
  // subsampled cases, which skips the close-to-encoded comparison.
  struct {
    const char* name;
    std::vector<uint8_t> file;
    int bits;
    int fileBits;
    const char16_t* description;
    bool fullChroma = true;
  } cases[] = {
      {"grey", EncodeJpeg(grey, 37, 32, {.components = 1}), 8, 8, u"JPEG - 8 Bit Graustufen"},
      {"YCbCr", EncodeJpeg(picture), 24, 24, u"JPEG - 24 Bit YCbCr Farben"},
      {"YCbCr 4:2:0", EncodeJpeg(picture, {.subsampled = true}), 24, 24,
       u"JPEG - 24 Bit YCbCr Farben", false},
      {"RGB", EncodeJpeg(picture, {.rgb = true}), 24, 24, u"JPEG - unbekanntes Farbformat"},
      {"progressive", EncodeJpeg(picture, {.progressive = true}), 24, 24,
       u"JPEG - 24 Bit YCbCr Farben"},
      {"restart markers", EncodeJpeg(picture, {.restartRows = 1, .subsampled = true}), 24, 24,
       u"JPEG - 24 Bit YCbCr Farben", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.file.empty());
    const auto r = ReadBytes(dir, c.file);
    ASSERT_TRUE(r->headerOk);
    EXPECT_EQ(r->Status().code, 0);
    EXPECT_EQ(r->header.description, c.description);
    EXPECT_EQ(r->reader->OutputFormat(), (cPicFormat{37, 32, c.bits, 0}));
    const fileFormat& ff = r->reader->FileFormat();
    EXPECT_EQ(ff.width, 37);
    EXPECT_EQ(ff.height, 32);
    EXPECT_EQ(ff.bits, c.fileBits);
    EXPECT_EQ(ff.colorBits, c.fileBits);
    EXPECT_TRUE(r->callback.messages.empty());
    // Each of the 32 lines must arrive exactly once, top to bottom.
    const std::vector<int> order = r->capture->Order();
    ASSERT_EQ(order.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(CompareRgb(r->capture->Picture(eMissing::kAsStored), DecodeJpegReference(c.file)),
              "");
    if (c.bits == 8) {
      // Grey lines index a ramp of 256 greys.
      ASSERT_EQ(r->capture->paletteCount, 256);
      EXPECT_EQ(r->capture->paletteKind, PAL_RGB);
      // Samples the palette at 0, 51, 102, 153, 204 and 255.
      for (int i = 0; i < 256; i += 51)
        EXPECT_EQ(r->capture->Colour(i), (cRgb{uint8_t(i), uint8_t(i), uint8_t(i)}));
    } else if (c.fullChroma) {
      // Close to what was encoded: channels in their places, the upper half on top.
      EXPECT_EQ(CompareRgb(r->capture->Picture(eMissing::kAsStored), picture, 24), "");
    }
  }
}

TEST(JpegReader, AdobeCmykAndYcckBecomeRedGreenBlue) {
  cTempDir dir;
  // Adobe programs store inverted inks, so (r, g, b, 255) is the colour r, g, b, and a fourth
  // sample below 255 darkens it.
  const std::vector<uint8_t> samples = TwoHalves(24, 16, {230, 20, 60, 255}, {240, 200, 160, 128});
  // Integer division truncates: 240·128/255 = 120, 200·128/255 = 100 and 160·128/255 = 80, so the
  // lower half is expected as {120, 100, 80}.
  const cRgb upper{230, 20, 60}, lower{240 * 128 / 255, 200 * 128 / 255, 160 * 128 / 255};
  // The same samples are encoded both ways. Only YCCK gets a named description; plain CMYK gets
  // the unknown-format text.
  for (const bool ycck : {false, true}) {
    SCOPED_TRACE(ycck ? "YCCK" : "CMYK");
    const auto file = EncodeJpeg(samples, 24, 16, {.components = 4, .ycck = ycck});
    const auto r = ReadBytes(dir, file);
    ASSERT_TRUE(r->headerOk);
    EXPECT_EQ(r->Status().code, 0);
    EXPECT_EQ(r->header.description,
              ycck ? u"JPEG - 32 Bit YCCK Farben" : u"JPEG - unbekanntes Farbformat");
    EXPECT_EQ(r->reader->OutputFormat(), (cPicFormat{24, 16, 24, 0}));
    // The file keeps its four 8-bit samples as 32 bits, while the colour depth and the output are
    // 24.
    EXPECT_EQ(r->reader->FileFormat().bits, 32);
    EXPECT_EQ(r->reader->FileFormat().colorBits, 24);
    cRgbImage expected(24, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) expected.Set(x, y, y < 8 ? upper : lower);
    EXPECT_EQ(CompareRgb(r->capture->Picture(eMissing::kAsStored), expected, 6), "");
  }
}

TEST(JpegReader, StartOfImageIsFoundBehindOtherDataBelowFourKilobytes) {
  cTempDir dir;
  const cRgbImage picture = RedOverGreenRamp(16, 16);
  const auto file = EncodeJpeg(picture);
  struct {
    size_t lead;
    bool found;
  } cases[] = {{0, true}, {1000, true}, {4094, true}, {4096, false}, {5000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lead);
    // The lead is made of 'x' bytes, which hold no 0xFF, so no false marker can appear before the
    // real one.
    const auto r = ReadBytes(dir, Concat(std::vector<uint8_t>(c.lead, 'x'), file));
    EXPECT_EQ(r->headerOk, c.found);
    if (c.found) {
      EXPECT_EQ(r->Status().code, 0);
      EXPECT_EQ(CompareRgb(r->capture->Picture(eMissing::kAsStored), DecodeJpegReference(file)),
                "");
    } else {
      EXPECT_EQ(r->Status().code, pic_cJPGFileReader::kNotJpeg);
      EXPECT_EQ(r->Status().message, u"Kein gültiges JPEG-Format");
      // A file rejected at the header delivers no lines.
      EXPECT_TRUE(r->capture->Order().empty());
    }
  }
}

TEST(JpegReader, ReducedDecodeAsTheHostAsks) {
  cTempDir dir;
  const auto file = EncodeJpeg(RedOverGreenRamp(61, 45), {.subsampled = true});
  const std::u16string path = dir.Write("reduce.jpg", file);
  struct {
    int answer;
    int denominator;
  } cases[] = {{0, 1},      {-1, 1}, {-2, 2}, {-4, 4}, {-8, 8},
               {-65536, 8}, {1, 1},  {2, 2},  {4, 4},  {8, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    cReducingCallback callback(c.answer);
    const auto r = Read(path, callback);
    ASSERT_TRUE(r->headerOk);
    ASSERT_EQ(callback.asked.size(), 1u);
    // The stored size and 24 bits are asked for once, whatever the answer.
    EXPECT_EQ(callback.asked[0], (std::vector<int>{61, 45, 24}));
    const cRgbImage expected = DecodeJpegReference(file, c.denominator);
    EXPECT_EQ(r->reader.OutputFormat(), (cPicFormat{expected.width, expected.height, 24, 0}));
    // The file format keeps the stored size.
    EXPECT_EQ(r->reader.FileFormat().width, 61);
    EXPECT_EQ(r->reader.FileFormat().height, 45);
    EXPECT_EQ(r->reader.Status().code, 0);
    EXPECT_EQ(CompareRgb(r->capture->Picture(eMissing::kAsStored), expected), "");
  }
  // Answers that are not powers of two: negative ones round up (-3 to 4, -5 to 8) and positive
  // ones round down (3 to 2, 7 to 4).
  EXPECT_EQ(pic_cJPGFileReader::ScaleDenominator(-3), 4);
  EXPECT_EQ(pic_cJPGFileReader::ScaleDenominator(-5), 8);
  EXPECT_EQ(pic_cJPGFileReader::ScaleDenominator(3), 2);
  EXPECT_EQ(pic_cJPGFileReader::ScaleDenominator(7), 4);
}

TEST(JpegReader, TruncatedScanKeepsTheDecodedUpperPart) {
  cTempDir dir;
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "sequential");
    const auto file = EncodeJpeg(RedOverGreenRamp(64, 64), {.progressive = progressive});
    const size_t scan = ScanStart(file);
    ASSERT_GT(scan, 0u);
    // Cuts halfway between the start of the entropy-coded data and the file's end: with the scan
    // at 600 in a 2000-byte file, 1300 bytes are kept.
    const std::vector<uint8_t> cut(file.begin(), file.begin() + (scan + file.size()) / 2);
    const auto r = ReadBytes(dir, cut);
    ASSERT_TRUE(r->headerOk);
    // A cut file ends as damaged, with a warning passed to the callback, yet the header step
    // succeeds.
    EXPECT_EQ(r->Status().code, pic_cJPGFileReader::kDamaged);
    EXPECT_EQ(r->Status().message, u"JPEG-Datei defekt");
    EXPECT_FALSE(r->callback.messages.empty());
    EXPECT_EQ(r->callback.messages[0].label, "JPEG Warning");
    // Every line arrives; for a sequential file the upper lines are those of the whole file.
    ASSERT_EQ(r->capture->LineCount(), 64u);
    // The upper-rows check is made only for the sequential file. In a progressive file each scan
    // covers the whole picture, so a cut leaves no row in its final state.
    if (!progressive) {
      const cRgbImage whole = DecodeJpegReference(file);
      const cRgbImage got = r->capture->Picture(eMissing::kAsStored);
      // The top 16 rows are compared because the cut lies mid-data and sequential decoding fills
      // rows from the top.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(got.At(x, y), whole.At(x, y)) << x << "," << y;
    }
  }

  // Through the loading the damaged picture is stored with what was read and its status.
  const auto file = EncodeJpeg(RedOverGreenRamp(64, 64));
  const std::vector<uint8_t> cut(file.begin(), file.begin() + (ScanStart(file) + file.size()) / 2);
  // The loader still stores a picture for a damaged file and keeps its status; the picture must
  // equal the library's decode of the cut bytes.
  const cLoadResult loaded = LoadPicture(dir.Write("cut.jpg", cut));
  EXPECT_EQ(loaded.status.code, pic_cJPGFileReader::kDamaged);
  ASSERT_TRUE(loaded.dib);
  EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), DecodeJpegReference(cut)), "");
}

TEST(JpegReader, DamageInOneRestartIntervalSparesTheOthers) {
  cTempDir dir;
  const auto file = EncodeJpeg(RedOverGreenRamp(32, 64), {.restartRows = 1});
  std::vector<uint8_t> damaged = file;
  const size_t scan = ScanStart(file);
  // Scramble a few bytes of the first interval (never into a marker).
  for (size_t at = scan + 2; at < scan + 8; ++at) damaged[at] = 0x55;
  const auto r = ReadBytes(dir, damaged);
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->Status().code, pic_cJPGFileReader::kDamaged);
  ASSERT_EQ(r->capture->LineCount(), 64u);
  const cRgbImage whole = DecodeJpegReference(file);
  const cRgbImage got = r->capture->Picture(eMissing::kAsStored);
  // Only the lower half is checked; with a restart every row, intervals there decode as in the
  // undamaged file.
  for (int y = 32; y < 64; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(got.At(x, y), whole.At(x, y)) << x << "," << y;
}

TEST(JpegReader, BadHeadersEndInTheirStatus) {
  cTempDir dir;
  const auto file = EncodeJpeg(RedOverGreenRamp(16, 16));
  // The frame header's height and width.
  size_t sof = 2;
  // Skips segment by segment to the baseline frame header (FF C0). If none is found, sof passes
  // the end and the assert below fails.
  while (sof + 4 < file.size() && !(file[sof] == 0xFF && file[sof + 1] == 0xC0))
    sof += 2 + (size_t{file[sof + 2]} << 8 | file[sof + 3]);
  ASSERT_LT(sof + 9, file.size());
  // Writes height then width, big-endian, at offsets 5–8 of the frame header; offset 4 is the
  // sample precision.
  auto sized = [&](int width, int height) {
    std::vector<uint8_t> f = file;
    f[sof + 5] = static_cast<uint8_t>(height >> 8);
    f[sof + 6] = static_cast<uint8_t>(height);
    f[sof + 7] = static_cast<uint8_t>(width >> 8);
    f[sof + 8] = static_cast<uint8_t>(width);
    return f;
  };
  std::vector<uint8_t> twoComponents;
  // Each pixel gets the two samples 10 and 200, interleaved.
  for (int i = 0; i < 16 * 16; ++i) twoComponents.insert(twoComponents.end(), {10, 200});
  struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int code;
    const char16_t* message;
  } cases[] = {
      {"empty", {}, 1, u"Kein gültiges JPEG-Format"},
      {"no marker", Bytes("GIF89a and some more text"), 1, u"Kein gültiges JPEG-Format"},
      {"only the marker", {0xFF, 0xD8}, 1, u"Kein gültiges JPEG-Format"},
      {"header cut", std::vector<uint8_t>(file.begin(), file.begin() + sof + 4), 1,
       u"Kein gültiges JPEG-Format"},
      {"no size", sized(0, 0), 1, u"Kein gültiges JPEG-Format"},
      {"too many pixels", sized(65000, 65000), 3, u"Bild überschreitet zulässige Maximalgröße"},
      {"two components", EncodeJpeg(twoComponents, 16, 16, {.components = 2}), 4,
       u"Bildformat nicht unterstützt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadBytes(dir, c.bytes);
    EXPECT_FALSE(r->headerOk);
    EXPECT_FALSE(r->reader->IsReadable());
    EXPECT_EQ(r->Status().code, c.code);
    EXPECT_EQ(r->Status().message, c.message);
    EXPECT_TRUE(r->capture->Order().empty());
  }
}

// A small progressive file claiming 30000 x 30000 pixels: the library's whole-picture buffer
// would take gigabytes, so the reading ends with its status instead of exhausting memory.
TEST(JpegReader, HugeProgressiveClaimEndsWithoutMemory) {
  cTempDir dir;
  std::vector<uint8_t> file = EncodeJpeg(RedOverGreenRamp(16, 16), {.progressive = true});
  size_t sof = 2;
  // Same walk as above, but to the progressive frame header (FF C2).
  while (sof + 4 < file.size() && !(file[sof] == 0xFF && file[sof + 1] == 0xC2))
    sof += 2 + (size_t{file[sof + 2]} << 8 | file[sof + 3]);
  ASSERT_LT(sof + 9, file.size());
  // Offsets 5 and 7 are height and width. 30000 is stored as the bytes 117 and 48 (117·256 + 48).
  for (int i : {5, 7}) {
    file[sof + i] = 30000 >> 8;
    file[sof + i + 1] = 30000 & 0xFF;
  }
  const auto r = ReadBytes(dir, file);
  // The header still reads; the shortage shows only when the picture is read, as code 5 with no
  // line delivered.
  EXPECT_TRUE(r->headerOk);
  EXPECT_EQ(r->Status().code, 5);
  EXPECT_EQ(r->Status().message, u"Zu wenig Speicher");
  EXPECT_TRUE(r->capture->Order().empty());
}

// Records the metadata blocks handed over.
class cMetaRecorder : public pic_cMetaDataWriter {
 public:
  void PutMetaData(int kind, const uint8_t* data, size_t length) override {
    // Copies the bytes, so each recorded block stays valid after the call returns.
    blocks.push_back({kind, std::vector<uint8_t>(data, data + length)});
  }
  std::vector<std::pair<int, std::vector<uint8_t>>> blocks;
};

TEST(JpegReader, FirstExifBlockGoesToTheMetadataSink) {
  cTempDir dir;
  // Ten bytes of a big-endian TIFF header, built with an explicit length so its NUL bytes are
  // kept.
  const std::vector<uint8_t> tiff = Bytes(std::string("MM\0*\0\0\0\x08\0\0", 10));
  // Four APP1 blocks: an XMP one, an Exif prefix with nothing after it, the Exif prefix with the
  // TIFF bytes, and the Exif prefix with a short tail. Only the third's TIFF part, without the
  // prefix, is expected.
  const auto file = EncodeJpeg(
      RedOverGreenRamp(8, 8),
      {.app1 = {Concat(Bytes("http://ns.adobe.com/xap/1.0/"), {0, '<', 'x', '>'}),
                Bytes(std::string("Exif\0\0", 6)), Concat(Bytes(std::string("Exif\0\0", 6)), tiff),
                Concat(Bytes(std::string("Exif\0\0", 6)), Bytes("II*"))}});
  // The markers are there from the header on (the host asks for them before the picture).
  pic_cJPGFileReader reader;
  ASSERT_TRUE(reader.Open(dir.Write("exif.jpg", file)));
  ASSERT_TRUE(reader.ReadHeader());
  cMetaRecorder meta;
  // Metadata is read after the header and before any picture reading.
  reader.ReadMetaData(&meta);
  ASSERT_EQ(meta.blocks.size(), 1u);
  EXPECT_EQ(meta.blocks[0].first, 1);
  EXPECT_EQ(meta.blocks[0].second, tiff);

  // Through the opening procedure, with a camera's file.
  const auto camera = kCameraFiles / "Canon_40D.jpg";
  if (!std::filesystem::exists(camera)) GTEST_SKIP() << "no camera files at " << kCameraFiles;
  cMetaRecorder cameraMeta;
  cLoadRequest request;
  request.metaSink = &cameraMeta;
  const cLoadResult loaded = LoadPicture(U16(camera), request);
  EXPECT_EQ(loaded.status.code, 0);
  ASSERT_EQ(cameraMeta.blocks.size(), 1u);
  const auto& block = cameraMeta.blocks[0].second;
  ASSERT_GT(block.size(), 8u);
  // The block must start with a TIFF byte-order mark, II or MM, so the Exif prefix has been
  // stripped.
  EXPECT_TRUE((block[0] == 'I' && block[1] == 'I') || (block[0] == 'M' && block[1] == 'M'));
}

TEST(JpegReader, StoppingEndsQuietlyAfterTheLinesRead) {
  cTempDir dir;
  const auto file = EncodeJpeg(RedOverGreenRamp(16, 40));
  const auto r = ReadBytes(dir, file, 5);
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->Status().code, 0);
  EXPECT_EQ(r->capture->Order(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(r->reader->IsReadable());
}

TEST(JpegReader, LoadingAnswersTheReductionFromTheWantedSize) {
  cTempDir dir;
  const auto file = EncodeJpeg(RedOverGreenRamp(400, 300), {.subsampled = true});
  const std::u16string path = dir.Write("big.jpg", file);
  // The strongest of 1/2, 1/4, 1/8 whose result still covers the size that fits.
  struct {
    int maxWidth, maxHeight, denominator;
  } cases[] = {{0, 0, 1},     {400, 300, 1}, {399, 300, 1}, {200, 150, 2},
               {199, 300, 2}, {100, 100, 4}, {50, 38, 8},   {10, 10, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxWidth) + "x" + std::to_string(c.maxHeight));
    // The caller answers 0, so the loader's own choice stands, but the caller is still asked once.
    cReducingCallback caller(0);
    cLoadRequest request;
    request.maxWidth = c.maxWidth;
    request.maxHeight = c.maxHeight;
    request.callback = &caller;
    const cLoadResult loaded = LoadPicture(path, request);
    ASSERT_EQ(loaded.status.code, 0);
    EXPECT_EQ(caller.asked.size(), 1u);  // the caller is still asked
    const cRgbImage reference = DecodeJpegReference(file, c.denominator);
    EXPECT_EQ(loaded.sourceFormat.width, reference.width);
    EXPECT_EQ(loaded.sourceFormat.height, reference.height);
    // Where the chain has nothing left to pick, the stored picture is the library's decode.
    ASSERT_TRUE(loaded.dib);
    const cRgbImage stored = RgbOfDib(*loaded.dib);
    // The exact comparison is made only when the stored picture kept the decoded size, since later
    // steps of the loading may change it.
    if (stored.width == reference.width && stored.height == reference.height) {
      EXPECT_EQ(CompareRgb(stored, reference), "");
    }
  }
  // A caller asking for more gets it.
  cReducingCallback stronger(-8);
  cLoadRequest request;
  request.maxWidth = 200;
  request.maxHeight = 150;
  request.callback = &stronger;
  // An answer of -8 overrides the loader's 1/2 for 200 x 150: 400 / 8 gives a width of 50.
  EXPECT_EQ(LoadPicture(path, request).sourceFormat.width, 50);
}

}  // namespace
