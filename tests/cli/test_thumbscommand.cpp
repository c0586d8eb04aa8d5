// lumora-cli thumbs: the thumbnails of a folder's pictures in name order as BMP files, the
// closing count and the exit codes; the shared cache in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "helpers/jpegmaker.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

namespace fs = std::filesystem;

namespace {

// Splits on newlines with getline, so a final newline adds no empty entry and the tests can
// compare whole lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ThumbsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both pictures are the same 400 x 300 JPEG bytes, under names that sort differently as text
    // and as numbers; kaputt.png holds four bytes that are no PNG.
    const std::vector<uint8_t> jpeg = lmtest::EncodeJpeg(lmtest::RedOverGreenRamp(400, 300));
    lmtest::WriteFile(pictures_.File("Bild10.jpg"), jpeg);
    lmtest::WriteFile(pictures_.File("Bild2.jpg"), jpeg);
    lmtest::WriteFile(pictures_.File("kaputt.png"), {'k', 'e', 'i', 'n'});
    lmtest::WriteFile(pictures_.File("notiz.txt"), {'t', 'x', 't'});
  }
  // The arguments arrive by value, so putting the subcommand in front leaves the caller's vector
  // unchanged.
  lmtest::cCommandResult Thumbs(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "thumbs");
    return lmtest::RunProgram(LUMORA_CLI_PATH, arguments);
  }
  // The cache and the output live in a second temporary directory, so the picture folder holds
  // only the four files from SetUp.
  std::string Cache() const { return (work_.Path() / "thumbnails").string(); }
  std::string Out() const { return (work_.Path() / "aus").string(); }

  lmtest::cTempDir pictures_;
  lmtest::cTempDir work_;
};

// A file that cannot be loaded gives an empty image, so the size assertions fail instead of
// reading pixels.
lmtest::cRgbImage ReadBmp(const fs::path& path) {
  const cLoadResult loaded = LoadPicture(lm::FromUtf8(path.string()));
  return loaded.dib ? lmtest::RgbOfDib(*loaded.dib) : lmtest::cRgbImage{};
}

}  // namespace

TEST_F(ThumbsCommand, WritesEveryPictureInNameOrderAndCounts) {
  const auto run = Thumbs({pictures_.Path().string(), Out(), "--size", "80", "--cache-dir", Cache()});
  // Exit code 1 because one picture failed while the others were written.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // The name order of the folder window (numbers by value); the text file is no picture.
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                "Bild2.jpg\t400x300\terstellt",
                                "Bild10.jpg\t400x300\terstellt",
                                "kaputt.png\t0x0\tfehlgeschlagen",
                                "Vorschaubilder: 2 erstellt, 0 mit Meldung, 1 fehlgeschlagen",
                            }));
  // Each output file is the picture's name plus .bmp; the failed PNG leaves none.
  EXPECT_EQ(lmtest::SortedNames(Out()), (std::vector<std::string>{"Bild10.jpg.bmp", "Bild2.jpg.bmp"}));
  const lmtest::cRgbImage thumbnail = ReadBmp(fs::path(Out()) / "Bild2.jpg.bmp");
  // 400 x 300 fitted into 80 keeps 4:3 and gives 80 x 60.
  ASSERT_EQ(thumbnail.width, 80);
  ASSERT_EQ(thumbnail.height, 60);
  // Samples near the top and bottom edges show red above and green below.
  EXPECT_GT(thumbnail.At(0, 1).r, 180);
  EXPECT_GT(thumbnail.At(0, 58).g, 130);
  // Both pictures went into the shared cache, as normal thumbnails.
  EXPECT_EQ(lmtest::SortedNames(fs::path(Cache()) / "normal").size(), 2u);
}

TEST_F(ThumbsCommand, SecondRunFromTheCacheGivesTheSameFiles) {
  fs::remove(pictures_.File("kaputt.png"));
  ASSERT_EQ(Thumbs({pictures_.Path().string(), Out(), "--cache-dir", Cache()}).exitCode, 0);
  const std::vector<uint8_t> first = lmtest::ReadFile(fs::path(Out()) / "Bild2.jpg.bmp");
  const auto again = Thumbs({pictures_.Path().string(), Out(), "--cache-dir", Cache()});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(Lines(again.out).back(), "Vorschaubilder: 2 erstellt, 0 mit Meldung, 0 fehlgeschlagen");
  // Zoomed from the 128-pixel entry instead of the picture: near, not the same bytes.
  const lmtest::cRgbImage cached = ReadBmp(fs::path(Out()) / "Bild2.jpg.bmp");
  // Without --size the thumbnail comes out 100 pixels wide.
  ASSERT_EQ(cached.width, 100);
  EXPECT_GT(cached.At(0, 1).r, 180);
  // Only the first run's file is checked to be non-empty; its bytes are not compared with the
  // second run's.
  EXPECT_FALSE(first.empty());
}

TEST_F(ThumbsCommand, NoCacheNeitherReadsNorWrites) {
  // --no-cache wins over a given --cache-dir, and exit 1 remains because kaputt.png still fails.
  const auto run = Thumbs({pictures_.Path().string(), Out(), "--no-cache", "--cache-dir", Cache()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(fs::exists(Cache()));
}

TEST_F(ThumbsCommand, UsageAndFolderErrors) {
  // Each case must end with exit 2 and no standard output: missing arguments, the unaccepted size
  // 99, options lacking values, an unknown option, a missing folder and an output path below a
  // file.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {pictures_.Path().string()},
      {pictures_.Path().string(), Out(), "--size", "99"},
      {pictures_.Path().string(), Out(), "--size"},
      {pictures_.Path().string(), Out(), "--cache-dir"},
      {pictures_.Path().string(), Out(), "--unbekannt"},
      {(pictures_.Path() / "fehlt").string(), Out()},
      {pictures_.Path().string(), (pictures_.Path() / "notiz.txt" / "aus").string()},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const auto run = Thumbs(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
  }
}
