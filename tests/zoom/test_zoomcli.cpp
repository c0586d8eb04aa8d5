// lumora-cli zoom, run as a user runs it. Built into the command-line tests, which know where
// the program is (LUMORA_CLI_PATH); elsewhere this file is empty.
#ifdef LUMORA_CLI_PATH

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/bmpmaker.h"
#include "helpers/command.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "image/sinks/dibwriter.h"
#include "zoom/zoomer.h"

namespace fs = std::filesystem;

namespace {

using cZoomRun = lmtest::cCommandResult;

// Each test gets its own folder under the system temp directory, named by process id and test
// name, so tests running side by side never share files. TearDown removes the folder with
// everything the program wrote into it.
class ZoomCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lumora-zoomcli-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The arguments are prefixed with the subcommand "zoom". The result carries the exit code and
  // the program's standard output and error, which the tests read as run.exitCode, run.out and
  // run.err.
  cZoomRun Run(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"zoom"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return lmtest::RunProgram(LUMORA_CLI_PATH, all);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // 8 x 6: red above green on the left half, orange above grey on the right.
  std::string Quadrants() {
    lmtest::cRgbImage picture(8, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        picture.Set(x, y,
                    x < 4 ? (y < 3 ? lmtest::cRgb{230, 20, 10} : lmtest::cRgb{20, 160, 40})
                          : (y < 3 ? lmtest::cRgb{250, 140, 0} : lmtest::cRgb{90, 90, 90}));
    // The 24-bit pixels get a BMP header from MakeBmp. The file goes into the test folder, so
    // TearDown deletes it.
    lmtest::cBmpParts parts;
    parts.width = 8;
    parts.height = 6;
    parts.pixels = lmtest::PackRgb24(picture);
    const std::string path = Path("quadranten.bmp");
    lmtest::WriteFile(path, lmtest::MakeBmp(parts));
    return path;
  }

  fs::path folder_;
};

// Reads pixel (x, y) from a 24-bit display row, stored blue, green, red, and returns it as
// 0xRRGGBB. For example, {230, 20, 10} comes back as 0xE6140A. The corner checks treat display row
// 0 as the top of the picture.
uint32_t Rgb(const lm::cDib& dib, int x, int y) {
  const uint8_t* p = dib.DisplayRow(y) + 3 * x;
  return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// Enlarges 8 x 6 to 20 x 15 with each setting. Each corner of the result must keep exactly the
// colour of its quadrant as set in Quadrants.
TEST_F(ZoomCli, EverySettingKeepsTheCornersInPlace) {
  const std::string in = Quadrants();
  for (const char* setting : {"none", "bilinear", "hermite", "sharp-soft", "soft"}) {
    SCOPED_TRACE(setting);
    const cZoomRun run = Run({in, Path("gross.bmp"), "--size", "20x15", "--smoothing", setting});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // LoadPicture takes a UTF-16 path, hence the u16string conversion.
    const cLoadResult out = LoadPicture(fs::path(Path("gross.bmp")).u16string());
    ASSERT_TRUE(out.dib);
    ASSERT_EQ(out.dib->Width(), 20);
    ASSERT_EQ(out.dib->Height(), 15);
    EXPECT_EQ(Rgb(*out.dib, 0, 0), 0xE6140Au);
    EXPECT_EQ(Rgb(*out.dib, 0, 14), 0x14A028u);
    EXPECT_EQ(Rgb(*out.dib, 19, 0), 0xFA8C00u);
    EXPECT_EQ(Rgb(*out.dib, 19, 14), 0x5A5A5Au);
  }
}

// Runs the zoomer directly on the same stored sample with the same size and soft smoothing. The
// file the command wrote must match it byte for byte.
TEST_F(ZoomCli, WritesWhatTheZoomerMakesOfTheStoredPicture) {
  const std::string sample = LUMORA_SOURCE_DIR "/data/sample.bmp";
  const cZoomRun run = Run({sample, Path("z.bmp"), "--size", "203x77", "--smoothing", "soft"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const cLoadResult written = LoadPicture(fs::path(Path("z.bmp")).u16string());
  const cLoadResult source = LoadPicture(fs::path(sample).u16string());
  ASSERT_TRUE(written.dib && source.dib);

  const cPicFormat lines{source.dib->Width(), source.dib->Height(), 24, PF_BGR};
  cZoomAxis x, y;
  cZoomParams params;
  PrepareZoom(cZoomRequest{lines.width, 203, lines.height, 77, 24, ZOOM_TYPE_SOFT}, &x, &y,
              &params);
  // The zoomer takes ownership of store through the unique_ptr. The raw pointer stays usable while
  // z lives, so its Dib() can be compared afterwards.
  zoomer z;
  ASSERT_TRUE(z.Init(lines, x, y, params));
  auto* store = new cDibWriter;
  z.SetNext(std::unique_ptr<pic_cPicWriter>(store));
  ASSERT_TRUE(store->Init(cPicFormat{203, 77, 24, PF_BGR}, z.OutputFormat()));
  // Every source row is delivered in order from 0 to height - 1, and only then is Finish called.
  for (int row = 0; row < lines.height; ++row) z.WriteLine(row, source.dib->DisplayRow(row));
  z.Finish();
  // Compares the image sizes first, so the memcmp length below is valid for both buffers.
  ASSERT_EQ(written.dib->header()->biSizeImage, store->Dib()->header()->biSizeImage);
  EXPECT_EQ(0, std::memcmp(written.dib->bits(), store->Dib()->bits(),
                           written.dib->header()->biSizeImage));
}

// A picture many times larger than the wanted size is read reduced, so that it is never held
// whole: 16384 x 16384 pixels stored with one bit each would take 768 MiB as the 24-bit picture
// the zoom reads from, far beyond the address space the zoom is given here.
TEST_F(ZoomCli, LargePictureIsReadReducedWithinLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  constexpr int kSide = 16384;
  // At one bit per pixel a 16384-pixel row takes 2048 bytes. That is a multiple of 4, so the rows
  // need no padding.
  constexpr size_t kStride = kSide / 8;
  lmtest::cBmpParts parts;
  parts.width = kSide;
  parts.height = kSide;
  parts.bits = 1;
  // The image test expects index 0 to read back as 0xC81E0A and index 1 as 0x0A78DC.
  parts.palette = lmtest::QuadPalette({{200, 30, 10}, {10, 120, 220}});
  // The header alone; the rows follow as stored (bottom row first): the bottom half is index 1
  // on the left and 0 on the right, the top half the other way round.
  lmtest::cBytes head = lmtest::MakeBmp(parts);
  // MakeBmp got no pixels, so the file-size field at bytes 2 to 5 is patched little-endian to
  // cover the header plus 2048 × 16384 = 33554432 bytes of rows.
  const uint32_t size = static_cast<uint32_t>(head.size() + kStride * kSide);
  for (int i = 0; i < 4; ++i) head[2 + i] = static_cast<uint8_t>(size >> (8 * i));
  const std::string in = Path("gross.bmp");
  {
    std::ofstream file(in, std::ios::binary);
    file.write(reinterpret_cast<const char*>(head.data()),
               static_cast<std::streamsize>(head.size()));
    std::vector<char> row(kStride);
    // Rows are written one at a time from a single 2048-byte buffer, so the test itself never
    // holds the whole picture.
    for (int y = 0; y < kSide; ++y) {
      // Stored rows start at the bottom, so y < 8192 is the bottom half. A byte of 0xFF sets all
      // eight of its pixels to index 1.
      const bool bottom = y < kSide / 2;
      std::fill(row.begin(), row.begin() + kStride / 2, bottom ? '\xFF' : '\0');
      std::fill(row.begin() + kStride / 2, row.end(), bottom ? '\0' : '\xFF');
      file.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    ASSERT_TRUE(file.good());
  }
  for (const char* setting : {"bilinear", "none", "soft"}) {
    SCOPED_TRACE(setting);
    const std::string out = Path("klein.bmp");
    // Runs through the shell with a virtual memory limit of 262144 KiB (256 MiB). exec replaces
    // the shell, so the limit applies to the program itself.
    const lmtest::cCommandResult run = lmtest::RunCommand(
        "ulimit -v 262144 && exec " +
        lmtest::CommandLine(LUMORA_CLI_PATH,
                            {"zoom", in, out, "--size", "100x60", "--smoothing", setting}));
    ASSERT_EQ(run.exitCode, 0);
    const cLoadResult written = LoadPicture(fs::path(out).u16string());
    ASSERT_TRUE(written.dib);
    ASSERT_EQ(written.dib->Width(), 100);
    ASSERT_EQ(written.dib->Height(), 60);
    // The top-left and bottom-right quarters hold index 0, including the inner points (20, 10) and
    // (80, 50). The other two corners hold index 1.
    EXPECT_EQ(Rgb(*written.dib, 0, 0), 0xC81E0Au);
    EXPECT_EQ(Rgb(*written.dib, 99, 0), 0x0A78DCu);
    EXPECT_EQ(Rgb(*written.dib, 0, 59), 0x0A78DCu);
    EXPECT_EQ(Rgb(*written.dib, 99, 59), 0xC81E0Au);
    EXPECT_EQ(Rgb(*written.dib, 20, 10), 0xC81E0Au);
    EXPECT_EQ(Rgb(*written.dib, 80, 50), 0xC81E0Au);
  }
#endif
}

TEST_F(ZoomCli, TimePrintsTheZoomTimeInMilliseconds) {
  const cZoomRun run = Run({Quadrants(), Path("t.bmp"), "--size", "3x3", "--time"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // rfind with position 0 matches only at the start, so the output must begin with the prefix.
  EXPECT_EQ(run.out.rfind("Zoomzeit: ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" ms\n"), std::string::npos) << run.out;
  // Also requires a comma somewhere in the printed output.
  EXPECT_NE(run.out.find(','), std::string::npos) << run.out;
}

// The calls cover: no size, a zero width, a size without "x", a width of 2000000, an unknown
// smoothing, an unknown option, a missing input and an output in a folder that does not exist.
// Each one must exit with 2 and print something to standard error.
TEST_F(ZoomCli, WrongArgumentsAndUnreadableFilesEndWithTwo) {
  const std::string in = Quadrants();
  const std::vector<std::vector<std::string>> calls = {
      {in, Path("a.bmp")},
      {in, Path("a.bmp"), "--size", "0x5"},
      {in, Path("a.bmp"), "--size", "5"},
      {in, Path("a.bmp"), "--size", "2000000x5"},
      {in, Path("a.bmp"), "--size", "5x5", "--smoothing", "lanczos"},
      {in, Path("a.bmp"), "--size", "5x5", "--schnell"},
      {Path("fehlt.bmp"), Path("a.bmp"), "--size", "5x5"},
      {in, (folder_ / "kein" / "ordner.bmp").string(), "--size", "5x5"},
  };
  for (const auto& call : calls) {
    const cZoomRun run = Run(call);
    // call.back() labels which call failed.
    EXPECT_EQ(run.exitCode, 2) << call.back();
    EXPECT_FALSE(run.err.empty()) << call.back();
  }
  // None of the rejected calls may leave an output file behind.
  EXPECT_FALSE(fs::exists(Path("a.bmp")));
}

}  // namespace

#endif
