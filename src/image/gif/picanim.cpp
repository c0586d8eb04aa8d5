/*
 * Holds the decoded frames of an animation in a singly linked list that the loader appends to
 * while a player may already step through it. lock_ guards the list, the counters and the playback
 * state current_, previous_ and previousDisposal_. Next advances and, behind the last frame,
 * rewinds to the first. RenderCurrent draws the current frame onto a 24-bit picture in three
 * steps. First it applies the disposal of the frame shown before it. Then it saves the area under
 * a frame with disposal 3. Last it writes the frame's pixels through the palette.
 */
#include "image/gif/picanim.h"

#include <cstring>

namespace {

// Bytes each frame costs beyond its pixels.
constexpr int64_t kFrameOverhead = 48;

// Zero or negative sizes count as outside, so empty frames and rectangles are never drawn.
bool Inside(int64_t left, int64_t top, int64_t width, int64_t height, int64_t areaWidth,
            int64_t areaHeight) {
  return left >= 0 && top >= 0 && width > 0 && height > 0 && left + width <= areaWidth &&
         top + height <= areaHeight;
}

}  // namespace

lcPicAnimBase::lcPicAnimBase(int32_t screenWidth, int32_t screenHeight, int backgroundIndex)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), background_(backgroundIndex) {
  // Starts as if a full-screen frame with disposal 2 came before, so the first render whitens the
  // screen area when it fits the picture.
  RewindLocked();
}

lcPicAnimBase::~lcPicAnimBase() {
  // One by one: a long list must not unwind recursively.
  for (cPicAnimFrame* frame = first_; frame;) {
    cPicAnimFrame* next = frame->next_;
    delete frame;
    frame = next;
  }
}

void lcPicAnimBase::SetGlobalPalette(const uint8_t* palette, int bits) {
  if (!palette || bits < 0 || bits > 8) {
    globalPalette_.clear();
    globalMask_ = 0;
    return;
  }
  // For example, 8 bits copy 768 bytes and give mask 255.
  const int count = 1 << bits;
  globalPalette_.assign(palette, palette + 3 * count);
  globalMask_ = count - 1;
}

void lcPicAnimBase::AddFrame(std::unique_ptr<cPicAnimFrame> frame) {
  if (!frame) return;
  int64_t cost = int64_t{frame->width} * frame->height + kFrameOverhead;
  // Each frame is charged the global palette again, 768 bytes for 256 colours, on top of one byte
  // per pixel and the overhead.
  if (!globalPalette_.empty()) cost += 3 * (int64_t{globalMask_} + 1);
  frame->next_ = nullptr;
  std::lock_guard<std::mutex> guard(lock_);
  frame->first = first_ == nullptr;
  cPicAnimFrame* added = frame.release();
  // When the list is empty the new frame also becomes current_, so playback can begin before
  // loading ends.
  if (last_)
    last_->next_ = added;
  else
    first_ = current_ = added;
  last_ = added;
  ++frameCount_;
  memoryTotal_ += cost;
  totalDelay_ += added->delay;
}

void lcPicAnimBase::SetComplete() {
  std::lock_guard<std::mutex> guard(lock_);
  complete_ = true;
}

void lcPicAnimBase::RewindLocked() {
  previous_ = cRect{0, 0, screenWidth_, screenHeight_};
  previousDisposal_ = 2;
  current_ = first_;
}

void lcPicAnimBase::Rewind() {
  std::lock_guard<std::mutex> guard(lock_);
  RewindLocked();
}

void lcPicAnimBase::Next() {
  std::lock_guard<std::mutex> guard(lock_);
  if (!current_) return;
  if (cPicAnimFrame* next = current_->next_) {
    previousDisposal_ = current_->disposal;
    previous_ = cRect{current_->left, current_->top, current_->width, current_->height};
    current_ = next;
  } else {
    // Behind the last frame playback wraps, and the full-screen clear happens again before the
    // first frame.
    RewindLocked();
  }
}

int32_t lcPicAnimBase::CurrentDelay() const {
  std::lock_guard<std::mutex> guard(lock_);
  return current_ ? current_->delay : 0;
}

bool lcPicAnimBase::HasMore() const {
  std::lock_guard<std::mutex> guard(lock_);
  // While loading goes on, the newest frame reports no more; once loading is complete, every frame
  // reports more because Next wraps.
  return current_ && (complete_ || current_->next_);
}

bool lcPicAnimBase::RenderCurrent(lm::cDib* picture) {
  const cPicAnimFrame* frame;
  int previousDisposal;
  cRect previous;
  {
    // Only the playback state is copied under the lock; the frame is read and drawn outside it.
    std::lock_guard<std::mutex> guard(lock_);
    if (!first_ || !current_) return false;
    frame = current_;
    previousDisposal = previousDisposal_;
    previous = previous_;
  }
  if (!frame->pixels || !picture || !picture->header() || picture->BitCount() != 24) return false;
  const int32_t width = picture->Width();
  const int32_t height = picture->Height();
  if (width <= 0 || height <= 0) return false;

  // Returns true without drawing and without applying the previous frame's disposal.
  if (!Inside(frame->left, frame->top, frame->width, frame->height, width, height)) return true;
  const uint8_t* palette;
  size_t paletteBytes;
  int mask;
  if (!frame->palette.empty()) {
    palette = frame->palette.data();
    paletteBytes = frame->palette.size();
    mask = frame->paletteMask;
  } else if (!globalPalette_.empty()) {
    palette = globalPalette_.data();
    paletteBytes = globalPalette_.size();
    mask = globalMask_;
  } else {
    return true;
  }
  // A palette shorter than its mask claims is not trusted.
  if (mask < 0 || mask > 255 || paletteBytes < 3 * (static_cast<size_t>(mask) + 1)) return true;

  if (previousDisposal == 2 &&
      Inside(previous.left, previous.top, previous.width, previous.height, width, height)) {
    for (int32_t y = previous.top; y < previous.top + previous.height; ++y)
      std::memset(picture->DisplayRow(y) + 3 * static_cast<size_t>(previous.left), 255,
                  3 * static_cast<size_t>(previous.width));
  } else if (previousDisposal == 3 && !saved_.empty() &&
             Inside(savedArea_.left, savedArea_.top, savedArea_.width, savedArea_.height, width,
                    height)) {
    const size_t rowBytes = 3 * static_cast<size_t>(savedArea_.width);
    for (int32_t r = 0; r < savedArea_.height; ++r)
      std::memcpy(
          picture->DisplayRow(savedArea_.top + r) + 3 * static_cast<size_t>(savedArea_.left),
          saved_.data() + r * rowBytes, rowBytes);
  }
  // Cleared on every render, so a saved area can be restored only by the very next frame.
  saved_.clear();
  if (frame->disposal == 3) {
    savedArea_ = cRect{frame->left, frame->top, frame->width, frame->height};
    const size_t rowBytes = 3 * static_cast<size_t>(frame->width);
    saved_.resize(rowBytes * static_cast<size_t>(frame->height));
    for (int32_t r = 0; r < frame->height; ++r)
      std::memcpy(saved_.data() + r * rowBytes,
                  picture->DisplayRow(frame->top + r) + 3 * static_cast<size_t>(frame->left),
                  rowBytes);
  }

  for (int32_t r = 0; r < frame->height; ++r) {
    const uint8_t* source = frame->pixels.get() + static_cast<size_t>(r) * frame->width;
    uint8_t* target = picture->DisplayRow(frame->top + r) + 3 * static_cast<size_t>(frame->left);
    if (frame->transparent) {
      const int transparent = frame->transparentIndex;
      for (int32_t c = 0; c < frame->width; ++c, target += 3) {
        // The raw index is compared before masking, so it must equal the transparent index
        // exactly.
        if (source[c] == transparent) continue;
        const uint8_t* rgb = palette + 3 * (source[c] & mask);
        target[0] = rgb[2];
        target[1] = rgb[1];
        target[2] = rgb[0];
      }
    } else {
      for (int32_t c = 0; c < frame->width; ++c, target += 3) {
        const uint8_t* rgb = palette + 3 * (source[c] & mask);
        target[0] = rgb[2];
        target[1] = rgb[1];
        target[2] = rgb[0];
      }
    }
  }
  return true;
}

int lcPicAnimBase::FrameCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return frameCount_;
}

int64_t lcPicAnimBase::TotalDelay() const {
  std::lock_guard<std::mutex> guard(lock_);
  return totalDelay_;
}

int64_t lcPicAnimBase::MemoryTotal() const {
  std::lock_guard<std::mutex> guard(lock_);
  return memoryTotal_;
}

bool lcPicAnimBase::IsComplete() const {
  std::lock_guard<std::mutex> guard(lock_);
  return complete_;
}
