// Reader of GIF 87a and 89a files: the first image as 8-bit palette lines, or composed onto a
// white 24-bit canvas of the logical screen when it does not cover the screen or is transparent;
// and, for files with more images, the frames of the animation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "image/framework/blockio.h"
#include "image/framework/picreader.h"
#include "image/framework/readerutil.h"
#include "image/gif/gifrecords.h"
#include "image/gif/picanim.h"

class pic_cGIFFileReader : public pic_cPicFileReader {
 public:
  // Bit 0 of gifOption: never compose onto the canvas.
  explicit pic_cGIFFileReader(int gifOption);
  ~pic_cGIFFileReader() override;

  // The German message of a status code.
  static std::u16string_view Message(int code) { return GifMessage(code); }

  bool ReadHeader() override;
  bool IsReadable() override;
  // True when another image follows the first (known after ReadPicture).
  bool IsAnimation() override;
  // Starts the animation: reads the logical screen again and creates the animation object.
  int LoadAnimation() override;
  // Reads every frame into the animation within budget bytes; 0 or a status code.
  int ContinueAnimation(int64_t budget) override;

  bool IsComposed() const { return compose_; }
  const cGifScreenRecord& Screen() const { return screen_; }
  const cGifImageRecord& Image() const { return image_; }
  const cGifControlRecord& Control() const { return control_; }

  // Budgets until the host gives its own.
  static constexpr int64_t kDefaultBudget = 0xC00000;

 protected:
  // Decodes the first image; budget limits the buffer of an interlaced image.
  int DecodePicture(pic_cPicWriter& sink, int64_t budget) override;

 private:
  // Reads the 13 header bytes and the global table; a status code.
  int ReadScreen(cGifScreenRecord& screen);
  // After the introducer 0x21: the label and the sub-blocks; a control block updates control_.
  int ReadExtension();
  // After the separator 0x2C: the descriptor and the local table.
  int ReadImageDescriptor(cGifImageRecord& image);
  void LookForMoreImages();
  int ReadFrame();
  // Starts reading at the stream's current position.
  void StartInput();

  std::unique_ptr<lm::cFileBufferReader> in_;
  cGifScreenRecord screen_;
  cGifImageRecord image_;
  cGifControlRecord control_;
  bool compose_ = false;
  int32_t outputWidth_ = 0;
  int32_t outputHeight_ = 0;
  int colorBits_ = 0;
  bool animated_ = false;
  int gifOption_;
  int64_t pictureBudget_ = kDefaultBudget;
  int64_t animationBudget_ = kDefaultBudget;
  lm::cDescriptionText description_;
};
