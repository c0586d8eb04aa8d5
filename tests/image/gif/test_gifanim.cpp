// The animation model and how the GIF reader fills it: frames, memory and delays, playback
// position, drawing with disposal, the reading of frames with their control values, budget and
// statuses, and frames read on one thread while another plays them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "giftesting.h"
#include "image/gif/animload.h"
#include "image/gif/picanim.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

std::string Text(std::u16string_view text) {
  return lm::ToUtf8(text);
}

// Palette of the model tests: k dark, g green, r red, y yellow.
const std::vector<uint8_t> kPalette = {30, 30, 30, 20, 170, 60, 210, 40, 0, 230, 220, 10};

cRgb Colour(char c) {
  switch (c) {
    case 'k':
      return {30, 30, 30};
    case 'g':
      return {20, 170, 60};
    case 'r':
      return {210, 40, 0};
    case 'y':
      return {230, 220, 10};
    case 'b':
      return {10, 20, 120};
    default:
      return {255, 255, 255};
  }
}

std::unique_ptr<cPicAnimFrame> Frame(int left, int top, int width, int height,
                                     std::vector<uint8_t> pixels, int disposal = 0, int delay = 0) {
  auto frame = std::make_unique<cPicAnimFrame>();
  frame->left = left;
  frame->top = top;
  frame->width = width;
  frame->height = height;
  frame->disposal = disposal;
  frame->delay = delay;
  frame->pixels.reset(static_cast<uint8_t*>(std::malloc(pixels.size() + 1)));
  std::copy(pixels.begin(), pixels.end(), frame->pixels.get());
  return frame;
}

// A 24-bit picture filled with one colour.
std::unique_ptr<lm::cDib> Picture(int width, int height, char fill) {
  auto dib = std::make_unique<lm::cDib>(width, height, 24);
  const cRgb c = Colour(fill);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = dib->DisplayRow(y) + 3 * x;
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  return dib;
}

// The picture as rows of colour letters ('w' white, '?' anything else).
std::vector<std::string> Letters(const lm::cDib& dib) {
  std::vector<std::string> rows;
  for (int y = 0; y < dib.Height(); ++y) {
    std::string row;
    for (int x = 0; x < dib.Width(); ++x) {
      char letter = '?';
      for (char c : std::string("kgryw"))
        if (DibPixel(dib, x, y) == Colour(c)) letter = c;
      row.push_back(letter);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(GifAnimation, FramesAreCountedWithTheirMemoryAndDelays) {
  lcPicAnimBase plain(100, 100, 0);
  plain.AddFrame(Frame(0, 0, 100, 100, std::vector<uint8_t>(10000), 0, 70));
  plain.AddFrame(Frame(0, 0, 10, 20, std::vector<uint8_t>(200), 0, 30));
  EXPECT_EQ(plain.FrameCount(), 2);
  EXPECT_EQ(plain.MemoryTotal(), 10048 + 248);
  EXPECT_EQ(plain.TotalDelay(), 100);
  // A global table adds its bytes to every frame.
  lcPicAnimBase withTable(100, 100, 0);
  withTable.SetGlobalPalette(kPalette.data(), 2);
  EXPECT_TRUE(withTable.HasGlobalPalette());
  withTable.AddFrame(Frame(0, 0, 100, 100, std::vector<uint8_t>(10000)));
  withTable.AddFrame(Frame(0, 0, 100, 100, std::vector<uint8_t>(10000)));
  EXPECT_EQ(withTable.MemoryTotal(), 2 * (10048 + 12));
  // More than 8 bits drop the table.
  withTable.SetGlobalPalette(kPalette.data(), 9);
  EXPECT_FALSE(withTable.HasGlobalPalette());
}

// Playback waits at the last frame read until the animation is complete, and goes round.
TEST(GifAnimation, PlaybackWaitsAtTheLastFrameUntilComplete) {
  lcPicAnimBase animation(4, 4, 0);
  animation.SetGlobalPalette(kPalette.data(), 2);
  auto picture = Picture(4, 4, 'k');
  EXPECT_FALSE(animation.HasMore());
  EXPECT_EQ(animation.CurrentDelay(), 0);
  EXPECT_FALSE(animation.RenderCurrent(picture.get()));
  animation.Rewind();

  animation.AddFrame(Frame(0, 0, 4, 4, std::vector<uint8_t>(16, 1), 0, 10));
  EXPECT_EQ(animation.CurrentDelay(), 10);  // the first frame became current
  EXPECT_FALSE(animation.HasMore());
  animation.AddFrame(Frame(0, 0, 4, 4, std::vector<uint8_t>(16, 2), 0, 20));
  EXPECT_TRUE(animation.HasMore());
  animation.Next();
  EXPECT_EQ(animation.CurrentDelay(), 20);
  EXPECT_FALSE(animation.HasMore());
  animation.SetComplete();
  EXPECT_TRUE(animation.IsComplete());
  EXPECT_TRUE(animation.HasMore());
  animation.Next();
  EXPECT_EQ(animation.CurrentDelay(), 10);
}

TEST(GifAnimation, RenderRefusesWhatItCannotDrawOn) {
  lcPicAnimBase animation(4, 4, 0);
  animation.SetGlobalPalette(kPalette.data(), 2);
  animation.AddFrame(Frame(0, 0, 4, 4, std::vector<uint8_t>(16, 1)));
  auto picture = Picture(4, 4, 'k');
  lm::cDib palettePicture(4, 4, 8);
  EXPECT_FALSE(animation.RenderCurrent(nullptr));
  EXPECT_FALSE(animation.RenderCurrent(&palettePicture));
  EXPECT_TRUE(animation.RenderCurrent(picture.get()));

  lcPicAnimBase noPixels(4, 4, 0);
  auto empty = Frame(0, 0, 4, 4, {});
  empty->pixels.reset();
  noPixels.AddFrame(std::move(empty));
  EXPECT_FALSE(noPixels.RenderCurrent(picture.get()));
}

// Frames drawn one after the other with every disposal, then round again.
TEST(GifAnimation, FramesAreDrawnWithTheirDisposal) {
  lcPicAnimBase animation(6, 4, 0);
  animation.SetGlobalPalette(kPalette.data(), 2);
  animation.AddFrame(Frame(0, 0, 6, 4, std::vector<uint8_t>(24, 1)));
  animation.AddFrame(Frame(1, 1, 2, 2, {2, 2, 2, 2}, 2));
  auto transparent = Frame(3, 0, 2, 2, {3, 0, 0, 3}, 3);
  transparent->transparent = true;
  transparent->transparentIndex = 0;
  animation.AddFrame(std::move(transparent));
  animation.AddFrame(Frame(5, 3, 1, 1, {2}));
  animation.SetComplete();

  const std::vector<std::vector<std::string>> expected = {
      {"gggggg", "gggggg", "gggggg", "gggggg"},  // the whole screen
      {"gggggg", "grrggg", "grrggg", "gggggg"},  // kept
      {"gggygg", "gwwgyg", "gwwggg", "gggggg"},  // the red square cleared, transparency
      {"gggggg", "gwwggg", "gwwggg", "gggggr"},  // the picture before the yellow frame again
      {"gggggg", "gggggg", "gggggg", "gggggg"},  // round again: all cleared first
  };
  auto picture = Picture(6, 4, 'k');
  animation.Rewind();
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(animation.HasMore());
    EXPECT_TRUE(animation.RenderCurrent(picture.get()));
    EXPECT_EQ(Letters(*picture), expected[i]) << "frame " << i;
    animation.Next();
  }
}

// The first frame after a rewind clears the screen to white; a frame that does not fit the
// picture, or has no palette to draw with, leaves it alone.
TEST(GifAnimation, FramesThatCannotBeDrawnLeaveThePicture) {
  struct cCase {
    const char* name;
    int left, top, width, height;
    bool global;
    bool local;
    std::vector<std::string> after;
  } cases[] = {
      {"inside", 1, 1, 2, 1, true, false, {"wwww", "wggw", "wwww"}},
      {"local table and mask", 1, 1, 2, 1, false, true, {"wwww", "wrrw", "wwww"}},
      {"no table at all", 1, 1, 2, 1, false, false, {"kkkk", "kkkk", "kkkk"}},
      {"beyond the right edge", 3, 0, 2, 1, true, false, {"kkkk", "kkkk", "kkkk"}},
      {"beyond the bottom", 0, 2, 1, 2, true, false, {"kkkk", "kkkk", "kkkk"}},
      {"left of the picture", -1, 0, 2, 1, true, false, {"kkkk", "kkkk", "kkkk"}},
      {"no width", 0, 0, 0, 1, true, false, {"kkkk", "kkkk", "kkkk"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lcPicAnimBase animation(4, 3, 0);
    if (c.global) animation.SetGlobalPalette(kPalette.data(), 2);
    // Index 5 is 1 under the global mask 3 and the local mask 1.
    auto frame = Frame(c.left, c.top, c.width, c.height, std::vector<uint8_t>(4, 5));
    if (c.local) {
      frame->palette = {0, 0, 0, 210, 40, 0};
      frame->paletteMask = 1;
    }
    animation.AddFrame(std::move(frame));
    auto picture = Picture(4, 3, 'k');
    animation.Rewind();
    EXPECT_TRUE(animation.RenderCurrent(picture.get()));
    EXPECT_EQ(Letters(*picture), c.after);
  }
}

// An animated file as the reader fills it.
cGifBytes AnimatedFile(int frames, int width, int height, bool globalTable, bool control,
                       bool interlaced = false) {
  cGifBuilder gif;
  gif.Header(true, width, height, globalTable ? DistinctPalette(4) : std::vector<cRgb>{});
  for (int i = 0; i < frames; ++i) {
    if (control) gif.Control(i % 4, i + 1, false, 0);
    cGifImageParts image;
    image.width = width;
    image.height = height;
    image.interlaced = interlaced;
    if (!globalTable) image.localPalette = DistinctPalette(4);
    image.pixels = std::vector<uint8_t>(static_cast<size_t>(width) * height, uint8_t(i % 4));
    gif.Image(image);
  }
  return gif.Trailer().Bytes();
}

struct cFrameReading {
  int load = -1;
  int result = -1;
  cPicStatus status;
  std::shared_ptr<lcPicAnimBase> animation;
};

cFrameReading ReadFrames(const cGifBytes& bytes, int64_t budget,
                         lm::cPicReaderCallback* callback = nullptr) {
  cTempDir dir;
  pic_cGIFFileReader reader(0);
  reader.SetCallback(callback);
  cFrameReading r;
  EXPECT_TRUE(reader.Open(dir.Write("frames.gif", bytes)));
  EXPECT_TRUE(reader.ReadHeader());
  pic_cPicWriter sink;
  reader.ReadPicture(&sink, budget);
  r.load = reader.LoadAnimation();
  if (r.load == 0) {
    r.animation = reader.GetAnimation();
    r.result = reader.ContinueAnimation(budget);
  }
  r.status = reader.Status();
  return r;
}

// With a budget of 1 000 000 bytes, 100 x 100 frames without a global table cost 10 048 bytes
// each: 99 fit, the 100th ends the reading.
TEST(GifFrames, BudgetEndsTheReadingAtTheFrameBeyondIt) {
  const cFrameReading r = ReadFrames(AnimatedFile(100, 100, 100, false, true), 1000000);
  ASSERT_EQ(r.load, 0);
  EXPECT_EQ(r.result, 11);
  EXPECT_EQ(r.status.code, 11);
  EXPECT_EQ(Text(r.status.message), "Animation überschreitet zulässige Maximalgröße");
  EXPECT_EQ(r.animation->FrameCount(), 99);
  EXPECT_EQ(r.animation->MemoryTotal(), 99 * 10048);
  EXPECT_TRUE(r.animation->IsComplete());
  const cFrameReading enough = ReadFrames(AnimatedFile(100, 100, 100, false, true), 1004800);
  EXPECT_EQ(enough.result, 0);
  EXPECT_EQ(enough.animation->FrameCount(), 100);
}

// Frames take the values of the last control extension read before them.
TEST(GifFrames, FramesKeepTheLastControlValues) {
  cGifImageParts image;
  image.width = image.height = 2;
  image.pixels = {0, 1, 2, 3};
  const cGifBytes bytes = cGifBuilder()
                              .Header(true, 2, 2, DistinctPalette(4))
                              .Control(2, 10, true, 1)
                              .Image(image)
                              .Image(image)
                              .Comment("dazwischen")
                              .Control(3, 30, false, 2)
                              .Image(image)
                              .Trailer()
                              .Bytes();
  const cFrameReading r = ReadFrames(bytes, 1 << 20);
  ASSERT_EQ(r.result, 0);
  ASSERT_EQ(r.animation->FrameCount(), 3);
  r.animation->SetComplete();
  r.animation->Rewind();
  const int delays[] = {100, 100, 300};
  for (int delay : delays) {
    EXPECT_EQ(r.animation->CurrentDelay(), delay);
    r.animation->Next();
  }
  EXPECT_EQ(r.animation->TotalDelay(), 500);

  // Without any control extension every frame has delay 0 and is drawn opaque.
  const cFrameReading none = ReadFrames(AnimatedFile(3, 2, 2, true, false), 1 << 20);
  ASSERT_EQ(none.result, 0);
  EXPECT_EQ(none.animation->TotalDelay(), 0);
}

// A frame that does not lie inside the screen is kept (it is simply never drawn); a frame of
// size 0 is dropped; a frame without any table keeps its pixels but has nothing to draw with.
TEST(GifFrames, FramesOutsideTheScreenAreKeptEmptyFramesDropped) {
  cGifImageParts first;
  first.width = first.height = 2;
  first.pixels = {0, 1, 2, 3};
  cGifImageParts outside = first;
  outside.left = 1;
  cGifImageParts empty;
  const cGifBytes bytes = cGifBuilder()
                              .Header(true, 2, 2, DistinctPalette(4))
                              .Image(first)
                              .Image(outside)
                              .Descriptor(empty)
                              .Raw({2})
                              .Raw(SubBlocks(PackCodes(2, {4, 1, 2, 5})))
                              .Image(first)
                              .Trailer()
                              .Bytes();
  const cFrameReading r = ReadFrames(bytes, 1 << 20);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.animation->FrameCount(), 3);
}

// Damage among the frames: the frames read so far stay, the animation is complete, and the
// status tells what happened.
TEST(GifFrames, DamagedFramesEndTheReadingWithTheirStatus) {
  cGifImageParts image;
  image.width = image.height = 4;
  image.pixels = RowPicture(4, 4, 4);
  const cGifBytes twoFrames =
      cGifBuilder().Header(true, 4, 4, DistinctPalette(4)).Image(image).Image(image).Bytes();
  auto with = [&](const cGifBytes& tail) {
    cGifBytes out = twoFrames;
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  };
  cGifImageParts huge;
  huge.width = huge.height = 65535;
  struct cCase {
    const char* name;
    cGifBytes bytes;
    int code;
    int frames;
  } cases[] = {
      {"cut inside a frame's data",
       with(cGifBuilder()
                .Descriptor(image)
                .Raw({2})
                .Raw(SubBlocks(PackCodes(2, PlainCodes({1, 2, 3, 1, 2, 3}, 2, false)), 255, false))
                .Bytes()),
       3, 3},
      {"cut inside a descriptor", with({0x2C, 0, 0, 0}), 2, 2},
      {"unknown block", with({0x77}), 1, 2},
      {"short extension", with({0x21, 0xFE, 40, 1, 2}), 3, 2},
      // The frame's buffer was there: it stays, with index 0 where nothing was decoded.
      {"code size 12", with(cGifBuilder().Descriptor(image).Raw({12, 1, 0, 0}).Bytes()), 7, 3},
      {"frame of 65535 x 65535",
       with(cGifBuilder().Descriptor(huge).Raw({2}).Raw(SubBlocks({0x44}, 255, false)).Bytes()), 11,
       2},
      {"no trailer", twoFrames, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cFrameReading r = ReadFrames(c.bytes, 64 << 20);
    ASSERT_EQ(r.load, 0);
    EXPECT_EQ(r.result, c.code);
    EXPECT_EQ(r.status.code, c.code);
    EXPECT_EQ(Text(r.status.message), c.code ? Text(GifMessage(c.code)) : "");
    EXPECT_EQ(r.animation->FrameCount(), c.frames);
    EXPECT_TRUE(r.animation->IsComplete());
  }
}

TEST(GifFrames, StillPicturesHaveNoAnimation) {
  cGifImageParts image;
  image.width = image.height = 2;
  image.pixels = {0, 1, 2, 3};
  const cFrameReading r = ReadFrames(
      cGifBuilder().Header(true, 2, 2, DistinctPalette(4)).Image(image).Trailer().Bytes(), 1 << 20);
  EXPECT_EQ(r.load, 10);
  EXPECT_EQ(r.status.code, 10);
  EXPECT_EQ(Text(r.status.message), "Keine Animation vorhanden");
  EXPECT_FALSE(r.animation);
}

// Interlaced frames that end early are completed like the first image; a frame missing only its
// last row is no error.
TEST(GifFrames, InterlacedFramesAreCompletedAfterAnEarlyEnd) {
  const int width = 2, height = 16;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) pixels[2 * y] = pixels[2 * y + 1] = uint8_t(y / 2 % 4);
  const auto stored = InterlaceOrder(pixels, width, height);
  cGifImageParts image;
  image.width = width;
  image.height = height;
  image.interlaced = true;
  image.pixels = pixels;
  auto frames = [&](size_t count) {
    return cGifBuilder()
        .Header(true, width, height, DistinctPalette(4))
        .Image(image)
        .Descriptor(image)
        .Raw({8})
        .Raw(SubBlocks(PackCodes(
            8, PlainCodes(std::vector<uint8_t>(stored.begin(), stored.begin() + count), 8, false))))
        .Trailer()
        .Bytes();
  };
  // Passes 1 and 2 (rows 0, 8, 4, 12): rows 0-3 show row 0, 4-7 row 4, and so on. Row y holds
  // index y / 2 % 4.
  const cFrameReading early = ReadFrames(frames(8), 1 << 20);
  EXPECT_EQ(early.result, 3);
  ASSERT_EQ(early.animation->FrameCount(), 2);
  const cFrameReading lastRow = ReadFrames(frames(stored.size() - 2), 1 << 20);
  EXPECT_EQ(lastRow.result, 0);

  auto picture = Picture(width, height, 'k');
  lcPicAnimBase& animation = *early.animation;
  animation.Rewind();
  animation.RenderCurrent(picture.get());
  animation.Next();
  animation.RenderCurrent(picture.get());
  const auto palette = DistinctPalette(4);
  for (int y = 0; y < height; ++y)
    EXPECT_EQ(DibPixel(*picture, 1, y), palette[y / 4 * 4 / 2 % 4]) << "row " << y;
}

// The whole road: the stored first picture and the frames drawn onto it.
TEST(GifFrames, AnimatedPictureIsStoredAndPlayable) {
  const cAnimatedPicture loaded = [] {
    cTempDir dir;
    return LoadAnimatedPicture(dir.Write("a.gif", AnimatedFile(4, 3, 2, true, true, true)),
                               1 << 20);
  }();
  ASSERT_EQ(loaded.status.code, 0);
  ASSERT_TRUE(loaded.dib);
  ASSERT_TRUE(loaded.animation);
  EXPECT_EQ(loaded.animation->FrameCount(), 4);
  EXPECT_EQ(Text(loaded.status.description),
            "GIF 89a - 2 Bit Palettefarben, interlaced, Animation");
  const auto palette = DistinctPalette(4);
  loaded.animation->Rewind();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loaded.animation->CurrentDelay(), 10 * (i + 1));
    EXPECT_TRUE(loaded.animation->RenderCurrent(loaded.dib.get()));
    EXPECT_EQ(DibPixel(*loaded.dib, 2, 1), palette[i]) << "frame " << i;
    loaded.animation->Next();
  }
}

// The reading thread appends frames while the playing thread draws them; every frame is played
// in order, and playback never runs ahead of the reading. The thread sanitizer build checks the
// hand-over for races.
TEST(GifThreads, FramesAreReadWhileTheyArePlayed) {
  const int count = 80, width = 40, height = 30;
  cGifBuilder gif;
  gif.Header(true, width, height, DistinctPalette(256));
  for (int i = 0; i < count; ++i) {
    gif.Control(i % 2 ? 3 : 1, i, false, 0);
    cGifImageParts image;
    image.width = width;
    image.height = height;
    image.pixels = VariedPicture(width, height, 256, static_cast<uint32_t>(i));
    image.pixels[0] = static_cast<uint8_t>(i);
    gif.Image(image);
  }
  cTempDir dir;
  pic_cGIFFileReader reader(0);
  ASSERT_TRUE(reader.Open(dir.Write("threads.gif", gif.Trailer().Bytes())));
  ASSERT_TRUE(reader.ReadHeader());
  pic_cPicWriter sink;
  reader.ReadPicture(&sink, 1 << 20);
  ASSERT_EQ(reader.LoadAnimation(), 0);
  std::shared_ptr<lcPicAnimBase> animation = reader.GetAnimation();
  animation->Rewind();

  std::atomic<int> result{-1};
  std::thread reading([&] { result = reader.ContinueAnimation(64 << 20); });
  lm::cDib picture(width, height, 24);
  const auto palette = DistinctPalette(256);
  int played = 0;
  while (played < count) {
    if (!animation->HasMore()) {
      std::this_thread::yield();
      continue;
    }
    ASSERT_LE(played + 1, animation->FrameCount());
    EXPECT_EQ(animation->CurrentDelay(), 10 * played);
    EXPECT_TRUE(animation->RenderCurrent(&picture));
    EXPECT_EQ(DibPixel(picture, 0, 0), palette[played]);
    animation->Next();
    ++played;
    (void)animation->MemoryTotal();
  }
  reading.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(animation->FrameCount(), count);
  EXPECT_EQ(animation->CurrentDelay(), 0);  // round again at the first frame
}

// Many small frames appended as fast as possible against a player that polls everything.
TEST(GifThreads, AppendingAndPlayingShareTheListEnds) {
  lcPicAnimBase animation(2, 2, 0);
  animation.SetGlobalPalette(kPalette.data(), 2);
  const int count = 3000;
  std::thread appending([&] {
    for (int i = 0; i < count; ++i)
      animation.AddFrame(Frame(0, 0, 2, 2, std::vector<uint8_t>(4, uint8_t(i % 4)), i % 4, i));
    animation.SetComplete();
  });
  lm::cDib picture(2, 2, 24);
  int played = 0;
  int64_t delays = 0;
  animation.Rewind();
  while (played < count) {
    (void)animation.FrameCount();
    (void)animation.TotalDelay();
    if (!animation.HasMore()) {
      std::this_thread::yield();
      continue;
    }
    delays += animation.CurrentDelay();
    animation.RenderCurrent(&picture);
    animation.Next();
    ++played;
  }
  appending.join();
  EXPECT_EQ(delays, int64_t{count} * (count - 1) / 2);
  EXPECT_EQ(animation.MemoryTotal(), int64_t{count} * (4 + 48 + 12));
}

}  // namespace
