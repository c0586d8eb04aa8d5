// lumora-cli frames, run as a user runs it: the frames of an animation as BMP files with their
// delays, a still picture, a damaged animation and wrong arguments.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

namespace fs = std::filesystem;

namespace {

// Suite root; the reference frames lie in its frames folder as NAME-K.png, with K counting from 0.
const fs::path kGifs = fs::path(LUMORA_TESTDATA_DIR) / "gif" / "peterdn" / "gifs";
// Names both the animation file (with .gif added) and the prefix of its reference frames.
const char* const kRestorePrevious = "animated_transparent_frame_restoreprev_loop";

using cRun = lmtest::cCommandResult;

// Runs "lumora-cli frames" with the arguments.
cRun Frames(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"frames"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // RunProgram keeps standard error apart in err, so the tests can look for messages there.
  return lmtest::RunProgram(LUMORA_CLI_PATH, all);
}

// An expected frame with its transparent pixels shown white, as the viewer shows them.
lmtest::cRgbImage ExpectedFrame(const std::string& name, int k) {
  const fs::path path = kGifs / "frames" / (name + "-" + std::to_string(k) + ".png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A reference that cannot be read yields an empty image rather than aborting the test.
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  lmtest::cRgbImage out(static_cast<int>(image.width), static_cast<int>(image.height));
  // Pixels are packed row by row with stride 0, so index i lies at column i % width and row i /
  // width; only fully transparent pixels become white, and any other alpha keeps its colour
  // unblended.
  for (size_t i = 0; i < image.width * image.height; ++i) {
    const uint8_t* p = &rgba[4 * i];
    out.Set(static_cast<int>(i % image.width), static_cast<int>(i / image.width),
            p[3] == 0 ? lmtest::cRgb{255, 255, 255} : lmtest::cRgb{p[0], p[1], p[2]});
  }
  return out;
}

lmtest::cRgbImage Written(const fs::path& bmp) {
  const cLoadResult loaded = LoadPicture(lm::FromUtf8(bmp.string()));
  // An empty image when the BMP cannot be loaded.
  return loaded.dib ? lmtest::RgbOfDib(*loaded.dib) : lmtest::cRgbImage{};
}

TEST(FramesCommand, WritesEveryFrameWithItsDelay) {
  if (!fs::is_directory(kGifs)) GTEST_SKIP() << "no GIF suite at " << kGifs;
  lmtest::cTempDir temp;
  const fs::path folder = temp.File("bilder/neu");  // created by the command
  const cRun run =
      Frames({(kGifs / (std::string(kRestorePrevious) + ".gif")).string(), folder.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // One line per frame, name tab delay, then the count and the cycle: four frames of 1000 ms give
  // 4,00 s, written with a decimal comma.
  EXPECT_EQ(run.out,
            "frame-000.bmp\t1000 ms\nframe-001.bmp\t1000 ms\nframe-002.bmp\t1000 ms\n"
            "frame-003.bmp\t1000 ms\n4 Bilder, Zyklus 4,00 s\n");
  for (int k = 0; k < 4; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.bmp", k);
    EXPECT_EQ(lmtest::CompareRgb(Written(folder / name), ExpectedFrame(kRestorePrevious, k)), "")
        << name;
  }
  // No frame is written beyond the four of the animation.
  EXPECT_FALSE(fs::exists(folder / "frame-004.bmp"));
}

// A still picture is its only frame; a damaged animation keeps the frames read before the damage.
TEST(FramesCommand, StillPicturesAndDamagedAnimationsEndWithOne) {
  if (!fs::is_directory(kGifs)) GTEST_SKIP() << "no GIF suite at " << kGifs;
  lmtest::cTempDir temp;
  const cRun still =
      Frames({(kGifs / "static_transparent.gif").string(), temp.File("still").string()});
  // A still picture exits with 1, yet its one frame is still written, with a delay of 0 ms.
  EXPECT_EQ(still.exitCode, 1);
  EXPECT_EQ(still.out, "frame-000.bmp\t0 ms\n");
  EXPECT_NE(still.err.find("Keine Animation vorhanden"), std::string::npos) << still.err;
  EXPECT_TRUE(fs::exists(temp.File("still") / "frame-000.bmp"));

  // Cut in the middle of the last frame's data.
  std::vector<uint8_t> bytes = lmtest::ReadFile(kGifs / (std::string(kRestorePrevious) + ".gif"));
  // At least 40 bytes, so removing 20 leaves a non-empty file.
  ASSERT_GT(bytes.size(), 40u);
  bytes.resize(bytes.size() - 20);
  const fs::path cut = temp.File("cut.gif");
  ASSERT_TRUE(lmtest::WriteFile(cut, bytes));
  const cRun damaged = Frames({cut.string(), temp.File("cut").string()});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_NE(damaged.err.find("Unerwartetes Dateiende"), std::string::npos) << damaged.err;
  // The count line still says four frames, and the third frame's file matches its reference.
  EXPECT_NE(damaged.out.find("4 Bilder"), std::string::npos) << damaged.out;
  EXPECT_EQ(lmtest::CompareRgb(Written(temp.File("cut") / "frame-002.bmp"),
                               ExpectedFrame(kRestorePrevious, 2)),
            "");
}

TEST(FramesCommand, WrongArgumentsAndUnreadableFilesGiveTwo) {
  lmtest::cTempDir temp;
  const std::string missing = temp.File("fehlt.gif").string();
  // No arguments, only the input, one argument too many, and an unknown option: all give 2.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {missing}, {missing, temp.File("a").string(), "mehr"}, {"--hilfe", "x"}})
    EXPECT_EQ(Frames(args).exitCode, 2);
  const cRun run = Frames({missing, temp.File("a").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("Datei kann nicht geöffnet werden"), std::string::npos) << run.err;
  // The output folder is not created when the input cannot be opened.
  EXPECT_FALSE(fs::exists(temp.File("a")));
}

}  // namespace
