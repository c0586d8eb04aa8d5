// The public GIF suites: first pictures and played frames against their expected renderings,
// where those follow the same rules as this program (transparent areas show white here), and
// for every file the status it ends with.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "giftesting.h"
#include "image/gif/animload.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

namespace fs = std::filesystem;

const fs::path kPeterdn = fs::path(LUMORA_TESTDATA_DIR) / "gif" / "peterdn" / "gifs";
const fs::path kPygif = fs::path(LUMORA_TESTDATA_DIR) / "gif" / "pygif";
constexpr int64_t kFrameBudget = int64_t{64} << 20;

// RGBA pixels with transparent ones shown white, as this program shows them.
cRgbImage OnWhite(const std::vector<uint8_t>& rgba, int width, int height) {
  cRgbImage out(width, height);
  for (int i = 0; i < width * height; ++i) {
    const uint8_t* p = &rgba[4 * static_cast<size_t>(i)];
    out.Set(i % width, i / width, p[3] == 0 ? cRgb{255, 255, 255} : cRgb{p[0], p[1], p[2]});
  }
  return out;
}

cRgbImage PngOnWhite(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  return OnWhite(rgba, static_cast<int>(image.width), static_cast<int>(image.height));
}

cRgbImage RawOnWhite(const fs::path& path, int width, int height) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> rgba((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (rgba.size() != static_cast<size_t>(width) * height * 4) return {};
  return OnWhite(rgba, width, height);
}

// Plays count frames onto the stored picture as the viewer does: rewind, then take the delay,
// draw and step. The delays land in *delays when asked for.
std::vector<cRgbImage> Play(const cAnimatedPicture& picture, int count,
                            std::vector<int>* delays = nullptr) {
  std::vector<cRgbImage> frames;
  lcPicAnimBase& animation = *picture.animation;
  animation.Rewind();
  for (int i = 0; i < count && animation.HasMore(); ++i) {
    if (delays) delays->push_back(animation.CurrentDelay());
    EXPECT_TRUE(animation.RenderCurrent(picture.dib.get()));
    frames.push_back(RgbOfDib(*picture.dib));
    animation.Next();
  }
  return frames;
}

std::string Name(const fs::path& path) {
  return path.stem().string();
}

// peterdn: every static picture and every frame of the animations, twice round the loop. Two
// files differ by rule: an image that lies outside the screen is moved into it when it is the
// first picture, and a frame that does not lie wholly inside the picture is never drawn (the
// expected frames clip it); both are checked in the test below.
TEST(GifSuite, PeterdnFramesMatchTheirRenderings) {
  if (!fs::is_directory(kPeterdn)) GTEST_SKIP() << "no GIF suite at " << kPeterdn;
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kPeterdn)) {
    if (entry.path().extension() != ".gif") continue;
    const std::string name = Name(entry.path());
    if (name == "animated_transparent_loop_frames_out_of_bounds") continue;
    SCOPED_TRACE(name);
    const cAnimatedPicture picture =
        LoadAnimatedPicture(lm::FromUtf8(entry.path().string()), kFrameBudget);
    ASSERT_EQ(picture.status.code, 0) << lm::ToUtf8(picture.status.message);
    ASSERT_TRUE(picture.dib);
    const bool still = name.rfind("static", 0) == 0;
    const cRgbImage first =
        PngOnWhite(kPeterdn / "frames" / (still ? name + ".png" : name + "-0.png"));
    ASSERT_FALSE(first.Empty());
    EXPECT_EQ(CompareRgb(RgbOfDib(*picture.dib), first), "") << "first picture";
    if (still) {
      EXPECT_FALSE(picture.animation);
      ++checked;
      continue;
    }
    ASSERT_TRUE(picture.animation);
    EXPECT_EQ(picture.animation->FrameCount(), 4);
    EXPECT_TRUE(picture.animation->IsComplete());
    const std::vector<cRgbImage> frames = Play(picture, 8);
    ASSERT_EQ(frames.size(), 8u);
    for (int k = 0; k < 8; ++k) {
      const cRgbImage expected =
          PngOnWhite(kPeterdn / "frames" / (name + "-" + std::to_string(k % 4) + ".png"));
      EXPECT_EQ(CompareRgb(frames[k], expected), "") << "frame " << k;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 12);
}

TEST(GifSuite, PeterdnFramesOutsideTheScreen) {
  const fs::path file = kPeterdn / "animated_transparent_loop_frames_out_of_bounds.gif";
  if (!fs::exists(file)) GTEST_SKIP() << "no GIF suite at " << kPeterdn;
  // Four frames: 100 x 100 at (200, 0), 30 x 30 at (10, 10), 40 x 40 at (30, 30), 50 x 50 at
  // (60, 60) on a 100 x 100 screen.
  const cAnimatedPicture picture = LoadAnimatedPicture(lm::FromUtf8(file.string()), kFrameBudget);
  ASSERT_EQ(picture.status.code, 0);
  ASSERT_TRUE(picture.animation);
  EXPECT_EQ(picture.animation->FrameCount(), 4);
  // The first picture is the first image moved into the screen.
  EXPECT_EQ(picture.sourceFormat, (cPicFormat{100, 100, 24, PF_BGR}));
  const cRgbImage shown = RgbOfDib(*picture.dib);
  const std::vector<cRgbImage> frames = Play(picture, 4);
  ASSERT_EQ(frames.size(), 4u);
  // Frame 0 lies outside: nothing is drawn, not even the clearing before it.
  EXPECT_EQ(CompareRgb(frames[0], shown), "");
  // Frames 1 and 2 lie inside and are drawn as expected when the picture was white before.
  const cRgbImage expected1 =
      PngOnWhite(kPeterdn / "frames" / "animated_transparent_loop_frames_out_of_bounds-1.png");
  const cRgbImage expected2 =
      PngOnWhite(kPeterdn / "frames" / "animated_transparent_loop_frames_out_of_bounds-2.png");
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 40; ++x)
      ASSERT_EQ(frames[1].At(x, y), expected1.At(x, y)) << x << "," << y;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (x >= 30 && x < 70 && y >= 30 && y < 70) {
        ASSERT_EQ(frames[2].At(x, y), expected2.At(x, y)) << x << "," << y;
      }
  // Frame 3 reaches beyond the picture: it is not drawn, the picture stays as it was.
  EXPECT_EQ(CompareRgb(frames[3], frames[2]), "");
}

// pygif: a test description (INI) per file.
struct cPygifTest {
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::string Get(const std::string& section, const std::string& key) const {
    auto s = sections.find(section);
    if (s == sections.end()) return "";
    auto k = s->second.find(key);
    return k == s->second.end() ? "" : k->second;
  }
  std::vector<std::string> Frames() const {
    std::vector<std::string> frames;
    std::stringstream list(Get("config", "frames"));
    std::string one;
    while (std::getline(list, one, ','))
      if (!one.empty()) frames.push_back(one);
    return frames;
  }
};

cPygifTest ReadConf(const fs::path& path) {
  cPygifTest test;
  std::ifstream in(path);
  std::string line, section;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) {
      const size_t bare = line.find(" =");
      if (bare != std::string::npos) test.sections[section][line.substr(0, bare)] = "";
      continue;
    }
    test.sections[section][line.substr(0, eq)] = line.substr(eq + 3);
  }
  return test;
}

cRgbImage ExpectedFrame(const cPygifTest& test, const std::string& frame, int width, int height) {
  const std::string pixels = test.Get(frame, "pixels");
  if (!pixels.empty()) return RawOnWhite(kPygif / pixels, width, height);
  return PngOnWhite(kPygif / test.Get(frame, "image"));
}

// How this program reads a pygif file where its rules differ from the suite's expectations.
struct cPygifOutcome {
  int code;           // the final status
  int width, height;  // the stored picture (0: nothing stored)
  int frames;         // frames of the animation (0: still picture)
  // Compare the first picture with the first expected frame.
  bool comparePicture;
  // Compare played frame firstFrame + k with expected frame k (-1: no comparison), for
  // animations whose images are frames one to one after the first firstFrame images.
  int firstFrame;
};

// Files not listed here are still pictures whose first image is their expected frame.
const std::map<std::string, cPygifOutcome> kPygifOutcomes = {
    // No image at all, or a size 0 (the suite expects no frame or an empty one).
    {"no-data", {1, 0, 0, 0, false, -1}},
    {"zero-width", {1, 0, 0, 0, false, -1}},
    {"zero-height", {1, 0, 0, 0, false, -1}},
    {"zero-size", {1, 0, 0, 0, false, -1}},
    {"max-size", {1, 0, 0, 0, false, -1}},
    {"image-zero-width", {12, 0, 0, 0, false, -1}},
    // The descriptor promises a local table the file does not hold.
    {"image-zero-height", {2, 0, 0, 0, false, -1}},
    {"image-zero-size", {2, 0, 0, 0, false, -1}},
    // Minimum code sizes above 8.
    {"max-codes", {7, 100, 100, 0, false, -1}},
    {"overflow-codes", {7, 2, 2, 0, false, -1}},
    {"overflow-codes-max", {7, 2, 2, 0, false, -1}},
    // An invalid code before the first pixel.
    {"invalid-code", {4, 2, 2, 0, false, -1}},
    // Images smaller than the screen without a control extension are shown alone.
    {"missing-pixels", {0, 1, 1, 0, false, -1}},
    {"image-inside-bg", {0, 1, 1, 0, false, -1}},
    {"image-overlap-bg", {0, 2, 2, 0, false, -1}},
    {"image-outside-bg", {0, 2, 2, 0, false, -1}},
    // Several images that the suite combines into one picture are frames here.
    {"images-combine", {0, 1, 1, 4, false, -1}},
    {"images-overlap", {0, 1, 1, 2, false, -1}},
    {"high-color", {0, 16, 16, 4, false, -1}},
    {"animation-multi-image", {0, 2, 2, 7, false, -1}},
    {"animation-multi-image-explicit-zero-delay", {0, 2, 2, 7, false, -1}},
    // Colour indexes beyond the table are masked here; the suite expects no frame.
    {"invalid-colors", {0, 1, 1, 0, false, -1}},
    // A plain text extension, which the suite expects no frame from; the image behind it is read.
    {"plain-text", {0, 40, 8, 0, false, -1}},
    // Animations whose images are its frames.
    {"animation", {0, 2, 2, 4, true, 0}},
    {"animation-speed", {0, 2, 2, 4, true, 0}},
    {"animation-no-delays", {0, 2, 2, 4, true, 0}},
    {"animation-zero-delays", {0, 2, 2, 4, true, 0}},
    {"dispose-none", {0, 2, 2, 4, true, 0}},
    {"dispose-keep", {0, 2, 2, 4, true, 0}},
    {"dispose-restore-background", {0, 2, 2, 4, true, 0}},
    // The suite combines the first image (no delay) with the second; here it is a frame.
    {"dispose-restore-previous", {0, 2, 2, 5, false, 1}},
    {"gif87a-animation", {0, 2, 2, 4, true, 0}},
};

TEST(GifSuite, PygifFilesEndAsTheseRulesSay) {
  if (!fs::is_directory(kPygif)) GTEST_SKIP() << "no GIF suite at " << kPygif;
  std::ifstream list(kPygif / "TESTS");
  std::string name;
  int checked = 0, compared = 0;
  while (std::getline(list, name)) {
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    const cPygifTest test = ReadConf(kPygif / (name + ".conf"));
    const cAnimatedPicture picture = LoadAnimatedPicture(
        lm::FromUtf8((kPygif / test.Get("config", "input")).string()), kFrameBudget);
    const int width = std::stoi(test.Get("config", "width"));
    const int height = std::stoi(test.Get("config", "height"));
    const std::vector<std::string> expectedFrames = test.Frames();
    auto found = kPygifOutcomes.find(name);
    const cPygifOutcome outcome = found != kPygifOutcomes.end()
                                      ? found->second
                                      : cPygifOutcome{0, width, height, 0, true, -1};
    EXPECT_EQ(picture.status.code, outcome.code) << lm::ToUtf8(picture.status.message);
    if (outcome.width == 0) {
      EXPECT_FALSE(picture.dib);
    } else {
      ASSERT_TRUE(picture.dib);
      EXPECT_EQ(picture.dib->Width(), outcome.width);
      EXPECT_EQ(picture.dib->Height(), outcome.height);
    }
    EXPECT_EQ(picture.animation ? picture.animation->FrameCount() : 0, outcome.frames);
    if (outcome.comparePicture) {
      ASSERT_FALSE(expectedFrames.empty());
      const cRgbImage expected = ExpectedFrame(test, expectedFrames[0], width, height);
      ASSERT_FALSE(expected.Empty());
      EXPECT_EQ(CompareRgb(RgbOfDib(*picture.dib), expected), "") << "first picture";
      ++compared;
    }
    if (outcome.firstFrame >= 0) {
      std::vector<int> delays;
      const size_t first = static_cast<size_t>(outcome.firstFrame);
      const std::vector<cRgbImage> frames =
          Play(picture, static_cast<int>(first + expectedFrames.size()), &delays);
      ASSERT_EQ(frames.size(), first + expectedFrames.size());
      for (size_t k = 0; k < expectedFrames.size(); ++k) {
        EXPECT_EQ(
            CompareRgb(frames[first + k], ExpectedFrame(test, expectedFrames[k], width, height)),
            "")
            << "frame " << k;
        // The suite counts 1/100 s, here milliseconds; frames without a delay have 0.
        const std::string delay = test.Get(expectedFrames[k], "delay");
        EXPECT_EQ(delays[first + k], delay.empty() ? 0 : 10 * std::stoi(delay)) << "frame " << k;
      }
    }
    ++checked;
  }
  EXPECT_EQ(checked, 84);
  EXPECT_EQ(compared, 60);
}

}  // namespace
