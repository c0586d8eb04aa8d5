// A loaded GIF animation: its frames in file order, their memory and delays, the playback
// position, and the drawing of one frame onto the shown picture with GIF disposal.
//
// Threads: the reading thread appends frames (AddFrame) and finally marks the animation complete
// (SetComplete), while one playing thread already plays the frames read so far (Rewind, Next,
// HasMore, CurrentDelay, RenderCurrent). The ends of the frame list, the playback position and
// the totals are kept under one lock; a frame is never changed once appended and never removed
// before the animation goes, so the player draws it without holding the lock.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "image/framework/dib.h"

struct cFreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
// Frame pixels: width x height palette indexes, rows top to bottom. Allocated with calloc, so
// that large zeroed buffers cost no more than the pages that receive data.
using cFramePixels = std::unique_ptr<uint8_t[], cFreeDeleter>;

struct cPicAnimFrame {
  cFramePixels pixels;
  std::vector<uint8_t> palette;  // local palette (red, green, blue), empty without one
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t delay = 0;  // milliseconds
  int transparentIndex = 0;
  int paletteMask = 0;  // 2^bits - 1 of the local palette, 0 without one
  int disposal = 0;
  bool transparent = false;
  bool first = false;

 private:
  friend class lcPicAnimBase;
  cPicAnimFrame* next_ = nullptr;  // guarded by the animation's lock
};

class lcPicAnimBase {
 public:
  lcPicAnimBase(int32_t screenWidth, int32_t screenHeight, int backgroundIndex);
  ~lcPicAnimBase();
  lcPicAnimBase(const lcPicAnimBase&) = delete;
  lcPicAnimBase& operator=(const lcPicAnimBase&) = delete;

  // Reading side. The global palette is set before the animation is shared: bits up to 8 copy
  // 2^bits entries (red, green, blue), anything else drops it.
  void SetGlobalPalette(const uint8_t* palette, int bits);
  // Appends a frame; the first one becomes the current frame.
  void AddFrame(std::unique_ptr<cPicAnimFrame> frame);
  // Every frame has been read (also after an error).
  void SetComplete();

  // Playing side.
  // Back to the first frame; the whole screen is cleared before it is drawn.
  void Rewind();
  // On to the next frame, or back to the first after the last.
  void Next();
  // The delay of the current frame in milliseconds; 0 without one.
  int32_t CurrentDelay() const;
  // A current frame exists and it may be played: the animation is complete or the frame has a
  // successor. So playback waits at the last frame while frames are still being read.
  bool HasMore() const;
  // Draws the current frame onto picture (a 24-bit bitmap, top row at DisplayRow(0)) after
  // disposing of the previous frame. False without frames, current frame or pixels, or when the
  // picture is not a valid 24-bit bitmap; true otherwise, also when nothing could be drawn.
  bool RenderCurrent(lm::cDib* picture);

  int FrameCount() const;
  int64_t TotalDelay() const;   // milliseconds
  int64_t MemoryTotal() const;  // bytes
  bool IsComplete() const;
  int32_t ScreenWidth() const { return screenWidth_; }
  int32_t ScreenHeight() const { return screenHeight_; }
  int BackgroundIndex() const { return background_; }
  bool HasGlobalPalette() const { return !globalPalette_.empty(); }

 private:
  struct cRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
  };
  void RewindLocked();

  mutable std::mutex lock_;
  // Under the lock.
  cPicAnimFrame* first_ = nullptr;
  cPicAnimFrame* last_ = nullptr;
  cPicAnimFrame* current_ = nullptr;
  int frameCount_ = 0;
  int64_t memoryTotal_ = 0;
  int64_t totalDelay_ = 0;
  bool complete_ = false;
  int previousDisposal_ = 2;
  cRect previous_;

  // The player's own: what a frame that restores the picture afterwards covers, saved before it
  // is drawn (blue, green, red rows of savedArea_). Only that area can change until the next
  // frame restores it, so the rest of the picture need not be copied.
  std::vector<uint8_t> saved_;
  cRect savedArea_;

  // Fixed before the animation is shared.
  std::vector<uint8_t> globalPalette_;
  int globalMask_ = 0;
  int32_t screenWidth_;
  int32_t screenHeight_;
  int background_;
};
