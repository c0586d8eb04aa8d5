// The desktop's shared thumbnail cache: names and URIs as the desktop makes them, a valid entry
// used instead of decoding, invalid ones ignored, entries written as the standard wants them
// (and readable by another program), and every way the cache stays out of it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "background/thumbcache.h"
#include "background/thumbcachepng.h"
#include "background/thumbjob.h"
#include "helpers/command.h"
#include "helpers/tempdir.h"
#include "support/filehandle.h"
#include "support/filesystem.h"
#include "support/utf.h"
#include "thumbtesting.h"

namespace {

namespace fs = std::filesystem;
using lmtest::cRgb;
using lmtest::cRgbImage;
using thumbtest::kGreen;
using thumbtest::kRed;
using thumbtest::Near;

// A colour the test pictures do not use, so a thumbnail in this colour can only have come from a
// cache entry and not from decoding the file.
const cRgb kBlue{0, 0, 255};

// Each test builds its own fixture, so pictures and cache entries never carry over from one test
// to another.
struct cCacheFixture {
  // The cache folder lies inside the temporary directory. This works because dir is declared
  // before cacheFolder and so is constructed first.
  cCacheFixture() : cacheFolder(dir.Path() / "thumbnails") {}

  std::u16string Picture(const std::string& name, int orientation = 0) {
    return dir.Write(name, thumbtest::Jpeg(640, 480, orientation));
  }
  // The entry name is computed from the file URI of the UTF-8 form of the path. The folder
  // argument picks between the normal and large size folders.
  fs::path EntryOf(const std::u16string& path, const char* folder = "normal") const {
    return cacheFolder / folder / ThumbCacheFileName(FileUri(lm::ToUtf8(path)));
  }
  // A blue entry for the file as another program would have stored it.
  void PutEntry(const std::u16string& path, int width, int height, long long mtimeShift = 0) {
    // The file's real modification time goes into Thumb::MTime. With mtimeShift at zero the entry
    // matches the file; any other value makes it stale.
    lm::cPathStat stat;
    ASSERT_TRUE(lm::StatPath(path, stat));
    lm::cDib dib(width, height, 24);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Writes bytes 255, 0, 0 into every pixel. ValidEntryIsUsedAndTheFileNotDecoded reads
        // these pixels back as kBlue.
        uint8_t* p = dib.DisplayRow(y) + 3 * x;
        p[0] = 255;
        p[1] = p[2] = 0;
      }
    const fs::path entry = EntryOf(path);
    fs::create_directories(entry.parent_path());
    lm::cUniqueFile stream(std::fopen(entry.c_str(), "wb"));
    ASSERT_TRUE(stream);
    // Only the URI and MTime texts are written here, the same two fields that make up cThumbPngKey
    // further down.
    ASSERT_TRUE(WriteThumbPng(stream.Get(), dib,
                              {{"Thumb::URI", FileUri(lm::ToUtf8(path))},
                               {"Thumb::MTime", std::to_string(stat.modified + mtimeShift)}}));
  }
  struct cOutcome {
    uint8_t state;
    bool fromCache;
    cRgbImage thumbnail;
  };
  // Runs one job to its end on the calling thread and returns its state, whether the cache
  // supplied the thumbnail, and its pixels. The pixels are an empty image when the job produced no
  // thumbnail.
  cOutcome Build(const std::u16string& path, int32_t size = 100, bool autoRotate = false,
                 fs::path folder = {}) {
    cThumbJobSettings settings;
    settings.size = size;
    settings.autoRotate = autoRotate;
    // An empty folder argument means the fixture's own cache folder is used.
    const cThumbCache cache(lmtest::U16(folder.empty() ? cacheFolder : folder));
    cThumbJob job(settings, cache, nullptr, path);
    job.Run();
    return {job.State(), job.FromCache(),
            job.Thumbnail() ? lmtest::RgbOfDib(*job.Thumbnail()) : cRgbImage{}};
  }

  lmtest::cTempDir dir;
  fs::path cacheFolder;
};

}  // namespace

TEST(ThumbCache, UrisAndNamesAsTheDesktopMakesThem) {
  const struct {
    const char* path;
    const char* uri;
  } cases[] = {
      {"/home/jens/photos/me.png", "file:///home/jens/photos/me.png"},
      {"/a b/\xC3\xA4#%.jpg", "file:///a%20b/%C3%A4%23%25.jpg"},
      {"/x/(1)+[2]~,;=@&$!*'.jpg", "file:///x/(1)+%5B2%5D~,%3B=@&$!*'.jpg"},
  };
  // Space, '#', '%', '[', ']', ';' and each byte of a non-ASCII character are percent-encoded. For
  // example, "\xC3\xA4" becomes "%C3%A4", while characters such as '(', '+', '~', '@' and '*' stay
  // as they are.
  for (const auto& c : cases) EXPECT_EQ(FileUri(c.path), c.uri);
  // The standard's own example.
  EXPECT_EQ(ThumbCacheFileName("file:///home/jens/photos/me.png"),
            "c6ee772d9e49320e97ec29a7eb5b1697.png");
  // Requests up to 128 are stored at 128 and larger ones at 256: 100 gives 128, 140 gives 256, and
  // 300 also gives 256.
  EXPECT_EQ(ThumbCacheStoreSize(100), 128);
  EXPECT_EQ(ThumbCacheStoreSize(128), 128);
  EXPECT_EQ(ThumbCacheStoreSize(140), 256);
  EXPECT_EQ(ThumbCacheStoreSize(300), 256);
}

TEST(ThumbCache, BuiltThumbnailIsStoredAsTheStandardWants) {
  cCacheFixture f;
  const std::u16string path = f.Picture("bild.jpg");
  const auto built = f.Build(path);
  EXPECT_EQ(built.state, THUMB_BUILT);
  EXPECT_FALSE(built.fromCache);
  const fs::path entry = f.EntryOf(path);
  ASSERT_TRUE(fs::exists(entry));
  struct stat info {};
  ASSERT_EQ(::stat(entry.c_str(), &info), 0);
  // The entry must be readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // No temporary file stays behind.
  EXPECT_EQ(lmtest::SortedNames(entry.parent_path()).size(), 1u);

  lm::cPathStat stat;
  ASSERT_TRUE(lm::StatPath(path, stat));
  // The key the stored entry is read against: the file's URI and its modification time as decimal
  // text.
  const cThumbPngKey key{FileUri(lm::ToUtf8(path)), std::to_string(stat.modified)};
  std::vector<cPngText> texts;
  lm::cUniqueFile stream(std::fopen(entry.c_str(), "rb"));
  const lm::cSharedDib dib = ReadThumbPng(stream.Get(), key, texts);
  ASSERT_TRUE(dib);
  // 640x480 scaled to fit 128 gives 128x96, since both sides are divided by 5.
  EXPECT_EQ(dib->Width(), 128);
  EXPECT_EQ(dib->Height(), 96);
  const cRgbImage rgb = lmtest::RgbOfDib(*dib);
  // The entry holds the picture's own red and green, which shows it was built from the file.
  EXPECT_TRUE(Near(rgb.At(0, 2), kRed));
  EXPECT_TRUE(Near(rgb.At(0, 93), kGreen));
  const struct {
    const char* key;
    std::string value;
  } expected[] = {{"Thumb::Size", std::to_string(stat.size)},
                  {"Thumb::Image::Width", "640"},
                  {"Thumb::Image::Height", "480"},
                  {"Software", "Lumora"}};
  for (const auto& e : expected) {
    const std::string* value = FindPngText(texts, e.key);
    ASSERT_TRUE(value) << e.key;
    EXPECT_EQ(*value, e.value) << e.key;
  }
  // A size above 128 goes to the large folder.
  f.Build(path, 200);
  EXPECT_TRUE(fs::exists(f.EntryOf(path, "large")));
}

TEST(ThumbCache, StoredEntryIsReadByPythonImaging) {
  // The test is skipped when python3 cannot import PIL.
  if (lmtest::RunCommand("/usr/bin/python3 -c 'import PIL' 2>/dev/null").exitCode != 0)
    GTEST_SKIP() << "Python's PIL is not installed (python3-pil, see scripts/bootstrap.sh)";
  cCacheFixture f;
  const std::u16string path = f.Picture("bild.jpg");
  f.Build(path);
  lm::cPathStat stat;
  ASSERT_TRUE(lm::StatPath(path, stat));
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1])\n"
      "im.load()\n"
      "print(im.format, im.mode, im.size[0], im.size[1])\n"
      "for k in ('Thumb::URI', 'Thumb::MTime', 'Thumb::Size', 'Thumb::Image::Width',\n"
      "          'Thumb::Image::Height', 'Software'):\n"
      "    print(k + '=' + im.text[k])\n";
  const lmtest::cCommandResult result =
      lmtest::RunProgram("/usr/bin/python3", {"-c", script, f.EntryOf(path).string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The expected output is the format, the colour mode, the size, and then one line for each text
  // key the standard names.
  EXPECT_EQ(result.out, "PNG RGB 128 96\n"
                        "Thumb::URI=" + FileUri(lm::ToUtf8(path)) + "\n" +
                        "Thumb::MTime=" + std::to_string(stat.modified) + "\n" +
                        "Thumb::Size=" + std::to_string(stat.size) + "\n" +
                        "Thumb::Image::Width=640\nThumb::Image::Height=480\nSoftware=Lumora\n");
}

TEST(ThumbCache, ValidEntryIsUsedAndTheFileNotDecoded) {
  cCacheFixture f;
  const std::u16string path = f.Picture("bild.jpg");
  // A 128x96 entry with the file's own URI and MTime is valid for a request of 100.
  f.PutEntry(path, 128, 96);
  const auto built = f.Build(path);
  EXPECT_EQ(built.state, THUMB_BUILT);
  EXPECT_TRUE(built.fromCache);
  // The entry is scaled down from 128 to the requested 100: 128x96 becomes 100x75.
  ASSERT_EQ(built.thumbnail.width, 100);
  ASSERT_EQ(built.thumbnail.height, 75);
  // Blue as the entry, not red and green as the file.
  EXPECT_TRUE(Near(built.thumbnail.At(0, 2), kBlue));
  EXPECT_TRUE(Near(built.thumbnail.At(99, 74), kBlue));
}

TEST(ThumbCache, InvalidEntriesAreIgnored) {
  const struct {
    const char* name;
    int width, height;
    long long mtimeShift;
    int orientation;
    bool autoRotate;
  } cases[] = {
      {"wrong MTime", 128, 96, -1, 0, false},
      {"smaller than needed", 64, 48, 0, 0, false},
      {"turning orientation", 128, 96, 0, 6, false},
      {"turning orientation, turned", 128, 96, 0, 6, true},
  };
  // Each case spoils exactly one thing: the MTime is one second early, the entry is too small for
  // a store size of 128, or the picture has orientation 6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cCacheFixture f;
    const std::u16string path = f.Picture("bild.jpg", c.orientation);
    f.PutEntry(path, c.width, c.height, c.mtimeShift);
    const auto built = f.Build(path, 100, c.autoRotate);
    EXPECT_EQ(built.state, THUMB_BUILT);
    EXPECT_FALSE(built.fromCache);
    // When turned, the red edge is expected at column 73 instead of column 0.
    const bool turned = c.autoRotate;
    ASSERT_FALSE(built.thumbnail.Empty());
    EXPECT_TRUE(Near(built.thumbnail.At(turned ? 73 : 0, 2), kRed));
  }
}

TEST(ThumbCache, NothingIsStoredWhereTheCacheMustStayOut) {
  cCacheFixture f;
  // A turning orientation: programs disagree about cached thumbnails of such pictures.
  const std::u16string turned = f.Picture("hoch.jpg", 6);
  // With autoRotate on, the turned picture is still built, but no entry is written for it.
  EXPECT_EQ(f.Build(turned, 100, true).state, THUMB_BUILT);
  EXPECT_FALSE(fs::exists(f.EntryOf(turned)));
  // A picture inside the cache itself.
  fs::create_directories(f.cacheFolder / "normal");
  const std::u16string inside =
      lmtest::U16(f.cacheFolder / "normal" / "bild.jpg");
  lmtest::WriteFile(f.cacheFolder / "normal" / "bild.jpg", thumbtest::Jpeg(640, 480));
  EXPECT_EQ(f.Build(inside).state, THUMB_BUILT);
  // Only the picture remains, so no entry was written beside a file that sits inside the cache.
  EXPECT_EQ(lmtest::SortedNames(f.cacheFolder / "normal"), std::vector<std::string>{"bild.jpg"});
  // A damaged picture is not stored.
  std::vector<uint8_t> half = thumbtest::Jpeg(640, 480);
  // Cutting the JPEG in half makes decoding end with THUMB_MESSAGE, and no entry may be stored.
  half.resize(half.size() / 2);
  const std::u16string damaged = f.dir.Write("halb.jpg", half);
  EXPECT_EQ(f.Build(damaged).state, THUMB_MESSAGE);
  EXPECT_FALSE(fs::exists(f.EntryOf(damaged)));
}

TEST(ThumbCache, UnwritableCacheFolderChangesNothing) {
  cCacheFixture f;
  const std::u16string path = f.Picture("bild.jpg");
  // A reference thumbnail built with a cache folder that can still be created.
  const auto plain = f.Build(path, 100, false, f.dir.Path() / "aus");
  // The cache folder cannot be made: its parent is a file.
  lmtest::WriteFile(f.dir.Path() / "datei", {'x'});
  const auto blocked = f.Build(path, 100, false, f.dir.Path() / "datei" / "thumbnails");
  EXPECT_EQ(blocked.state, THUMB_BUILT);
  EXPECT_FALSE(blocked.fromCache);
  // An empty text from CompareRgb means the pixels are the same, so the failing cache changed
  // nothing in the result.
  EXPECT_EQ(lmtest::CompareRgb(blocked.thumbnail, plain.thumbnail), "");
}
