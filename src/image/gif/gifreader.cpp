/*
 * Reads a GIF file in two phases that share the buffered reader in_ and the records screen_,
 * image_ and control_. ReadHeader rewinds, reads the logical screen and the extensions up to the
 * first image descriptor, and picks the output format from them. DecodePicture must follow it,
 * because it decodes the LZW data from exactly where ReadHeader stopped; afterwards it reads ahead
 * to learn whether more images follow. For an animation, LoadAnimation rewinds again and creates
 * the animation object, and ContinueAnimation then walks every block from the start, so the first
 * image also becomes the first frame.
 */
#include "image/gif/gifreader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "image/framework/readerutil.h"
#include "image/gif/gifbuffers.h"
#include "image/gif/giflzw.h"
#include "image/gif/giftruecolor.h"
#include "image/sinks/picbufferwriter.h"

namespace {

// GIF pictures stay below the common side limit.
constexpr int64_t kMaxGifSide = 65536;

enum : int {
  kExtensionIntroducer = 0x21,
  kImageSeparator = 0x2C,
  kTrailer = 0x3B,
  kControlLabel = 0xF9,
};

constexpr lm::cStatusText kStatusTexts[] = {
    {GIF_OK, u"Ok"},
    {GIF_NOT_GIF, u"Kein gültiges GIF-Format"},
    {GIF_DAMAGED, u"GIF-Datei defekt"},
    {GIF_UNEXPECTED_END, u"Unerwartetes Dateiende"},
    {GIF_BAD_CODE, u"GIF-Datei defekt (4)"},
    {GIF_NO_PREVIOUS, u"GIF-Datei defekt (5)"},
    {GIF_NO_MEMORY, u"Zu wenig Speicher"},
    {GIF_BAD_CODE_SIZE, u"GIF-Datei defekt (7)"},
    {GIF_TOO_LARGE, u"Bild überschreitet zulässige Maximalgröße"},
    {GIF_END_OF_FILE, u"Dateiende"},
    {GIF_NO_ANIMATION, u"Keine Animation vorhanden"},
    {GIF_ANIM_TOO_LARGE, u"Animation überschreitet zulässige Maximalgröße"},
    {GIF_BAD_IMAGE, u"GIF-Datei defekt (12)"},
};

}  // namespace

std::u16string_view GifMessage(int code) {
  return lm::StatusText(kStatusTexts, code);
}

pic_cGIFFileReader::pic_cGIFFileReader(int gifOption)
    : pic_cPicFileReader(kStatusTexts), gifOption_(gifOption) {}

pic_cGIFFileReader::~pic_cGIFFileReader() = default;

// Called only right after a seek to the start of the stream, so each new reader begins at byte 0
// and the old one is dropped.
void pic_cGIFFileReader::StartInput() {
  in_ = std::make_unique<lm::cFileBufferReader>(Stream());
}

int pic_cGIFFileReader::ReadScreen(cGifScreenRecord& screen) {
  // Bytes 0 to 5 hold signature and version, but only the first four are compared, so any version
  // letter passes and only '9' at byte 4 counts as 89a.
  uint8_t h[13];
  if (ReadGifBytes(*in_, h, sizeof h) < sizeof h || std::memcmp(h, "GIF8", 4) != 0)
    return GIF_NOT_GIF;
  // Reset only after the signature matched; the all-zero palette it leaves is what makes indexes 1
  // and up black when no global table follows.
  screen = cGifScreenRecord{};
  screen.is89a = h[4] == '9';
  screen.width = lm::ReadLe16(h + 6);
  screen.height = lm::ReadLe16(h + 8);
  const int packed = h[10];
  screen.background = h[11];
  if (h[12] != 0) {
    // An aspect byte n gives (n + 15) / 64, so 49 gives 64 / 64; a byte 0 leaves the default 1 /
    // 1.
    screen.aspectNumerator = (h[12] & 0x7F) + 15;
    screen.aspectDenominator = 64;
  }
  screen.colorResolution = ((packed >> 4) & 7) + 1;
  screen.globalBits = (packed & 7) + 1;
  screen.hasGlobal = (packed & 0x80) != 0;
  if (screen.hasGlobal) {
    // There are three bytes per entry and 1 to 8 bits, so at most 3 << 8 = 768 bytes, exactly the
    // size of globalPalette.
    const size_t bytes = size_t{3} << screen.globalBits;
    if (ReadGifBytes(*in_, screen.globalPalette, bytes) < bytes) return GIF_DAMAGED;
  } else {
    // Without a global table index 0 is white and every other index black.
    screen.globalPalette[0] = screen.globalPalette[1] = screen.globalPalette[2] = 255;
    screen.background = 0;
  }
  return GIF_OK;
}

int pic_cGIFFileReader::ReadExtension() {
  const int label = in_->NextByte();
  int size = in_->NextByte();
  if (label == kControlLabel && size == 4) {
    uint8_t b[4];
    if (ReadGifBytes(*in_, b, sizeof b) < sizeof b) return GIF_DAMAGED;
    // The delay is stored in hundredths of a second, so 7 becomes 70 ms.
    control_.disposal = (b[0] >> 2) & 7;
    control_.userInput = (b[0] & 2) != 0;
    control_.transparent = (b[0] & 1) != 0;
    control_.delay = lm::ReadLe16(b + 1) * 10;
    control_.transparentIndex = b[3];
    control_.present = true;
    size = in_->NextByte();
  }
  uint8_t block[255];
  // Stops on the terminator 0 and also on a negative value at the end of the data, which still
  // returns GIF_OK; only a sub-block cut short is an error.
  while (size >= 1 && size <= 255) {
    if (ReadGifBytes(*in_, block, static_cast<size_t>(size)) < static_cast<size_t>(size))
      return GIF_UNEXPECTED_END;
    size = in_->NextByte();
  }
  return GIF_OK;
}

int pic_cGIFFileReader::ReadImageDescriptor(cGifImageRecord& image) {
  uint8_t d[9];
  if (ReadGifBytes(*in_, d, sizeof d) < sizeof d) return GIF_DAMAGED;
  image.left = lm::ReadLe16(d);
  image.top = lm::ReadLe16(d + 2);
  image.width = lm::ReadLe16(d + 4);
  image.height = lm::ReadLe16(d + 6);
  const int packed = d[8];
  image.hasLocal = (packed & 0x80) != 0;
  image.interlaced = (packed & 0x40) != 0;
  image.localBits = (packed & 7) + 1;
  if (image.hasLocal) {
    const size_t bytes = size_t{3} << image.localBits;
    if (ReadGifBytes(*in_, image.localPalette, bytes) < bytes) return GIF_DAMAGED;
  }
  return GIF_OK;
}

bool pic_cGIFFileReader::ReadHeader() {
  animated_ = compose_ = false;
  description_.Clear();
  control_ = cGifControlRecord{};
  int code = GIF_NOT_GIF;
  if (Stream() && std::fseek(Stream(), 0, SEEK_SET) == 0) {
    StartInput();
    code = ReadScreen(screen_);
  }
  if (code != GIF_NOT_GIF) description_.AppendText(screen_.is89a ? u"GIF 89a - " : u"GIF 87a - ");

  // Extensions up to the first image; anything else before it means this is no GIF picture.
  while (code == GIF_OK) {
    const int byte = in_->NextByte();
    if (byte == 0) continue;
    if (byte == kExtensionIntroducer) {
      code = ReadExtension();
    } else if (byte == kImageSeparator) {
      code = ReadImageDescriptor(image_);
      break;
    } else {
      // This includes a trailer and the end of the data, so a file without an image fails as not a
      // GIF.
      code = GIF_NOT_GIF;
    }
  }

  if (code == GIF_OK) {
    // The screen grows to hold the image, and the image moves up and left into the screen.
    screen_.width = std::max(screen_.width, image_.width);
    screen_.height = std::max(screen_.height, image_.height);
    image_.left = std::min(image_.left, screen_.width - image_.width);
    image_.top = std::min(image_.top, screen_.height - image_.height);

    // Composition needs an 89a file, a control extension before the image and bit 0 of the option
    // clear, and then only when the image does not cover the screen exactly or is transparent.
    compose_ = screen_.is89a && control_.present && (gifOption_ & 1) == 0 &&
               (image_.width != screen_.width || image_.height != screen_.height ||
                image_.left != 0 || image_.top != 0 || control_.transparent);
    if (compose_) {
      outputWidth_ = screen_.width;
      outputHeight_ = screen_.height;
      outputFormat_ = cPicFormat{outputWidth_, outputHeight_, 24, PF_BGR};
    } else {
      outputWidth_ = image_.width;
      outputHeight_ = image_.height;
      outputFormat_ = cPicFormat{outputWidth_, outputHeight_, 8, 0};
    }
    colorBits_ = image_.hasLocal ? image_.localBits : screen_.globalBits;
    fileFormat_ = fileFormat{outputWidth_, outputHeight_, colorBits_, colorBits_};

    char text[40];
    std::snprintf(text, sizeof text, "%d Bit Palettefarben", colorBits_);
    description_.AppendText(lm::Ascii(text));
    if (control_.present && control_.transparent) description_.AppendText(u", transparent");
    if (image_.interlaced) description_.AppendText(u", interlaced");

    const bool inside = image_.left >= 0 && image_.top >= 0 &&
                        image_.left + image_.width <= screen_.width &&
                        image_.top + image_.height <= screen_.height;
    if (!inside)
      code = GIF_BAD_IMAGE;
    else if (lm::ExceedsMaximumSize(outputWidth_, outputHeight_, kMaxGifSide))
      code = GIF_TOO_LARGE;
    else if (outputWidth_ <= 0 || outputHeight_ <= 0 || colorBits_ <= 0)
      code = GIF_BAD_IMAGE;
  }

  status_.SetDescription(description_.Text());
  return EndHeader(code);
}

bool pic_cGIFFileReader::IsReadable() {
  return status_.code == GIF_OK;
}

int pic_cGIFFileReader::DecodePicture(pic_cPicWriter& sink, int64_t budget) {
  pictureBudget_ = budget;
  const int32_t width = image_.width;
  const int32_t height = image_.height;
  if (width <= 0 || height <= 0) return GIF_BAD_IMAGE;

  std::unique_ptr<cGifTrueColorWriter> canvas;
  pic_cPicWriter* target = &sink;
  if (compose_) {
    // The canvas sits between decoder and sink and turns palette lines into screen lines, so in
    // this case the sink gets no palette.
    canvas.reset(new (std::nothrow) cGifTrueColorWriter(&sink, screen_, image_, control_));
    if (!canvas || !canvas->Init()) return GIF_NO_MEMORY;
    target = canvas.get();
  } else {
    const int bits = image_.hasLocal ? image_.localBits : screen_.globalBits;
    sink.SetPalette(image_.hasLocal ? image_.localPalette : screen_.globalPalette,
                    std::min(1 << bits, 256), PAL_RGB);
  }

  // For a 100 line image, 99 lines delivered with GIF_UNEXPECTED_END end as GIF_OK below, while 99
  // lines with GIF_BAD_CODE keep the error.
  int code;
  int rows;
  // Interlaced images must fit the picture budget at one byte per pixel; 640 x 480, for example,
  // needs 307200.
  if (image_.interlaced) {
    // The passes need the whole image at hand.
    if (pictureBudget_ < int64_t{width} * height) return GIF_NO_MEMORY;
    cPicGIFInterlaceBuffer buffer(width, height, target, callback_);
    if (!buffer.IsValid()) return GIF_NO_MEMORY;
    code = DecodeGifLzw(*in_, buffer, *callback_);
    // On abort the partial image is neither completed nor passed through FinishImage.
    if (Aborted()) return GIF_OK;
    rows = buffer.RowsDecoded();
    buffer.Complete();
  } else {
    lcPicBufferWriter lines(width, height, target, callback_);
    if (lines.HasError()) return GIF_NO_MEMORY;
    code = DecodeGifLzw(*in_, lines, *callback_);
    // Flushed before the abort check, so lines already decoded reach the target either way.
    lines.Flush();
    if (Aborted()) return GIF_OK;
    rows = lines.LinesDelivered();
  }

  // Damage after the last line does not matter, and a missing last line is not worth a message.
  if (rows >= height || (code == GIF_UNEXPECTED_END && rows >= height - 1)) code = GIF_OK;
  // Runs whatever the code, so after damage the sink still gets the remaining screen lines in
  // white.
  if (canvas) canvas->FinishImage();
  // An error leaves animated_ false, as ReadHeader set it.
  if (code == GIF_OK) LookForMoreImages();
  return code;
}

// Extensions are skipped, a separator means another image follows, and a trailer, the end of the
// data or any other byte ends the search. ReadExtension updates control_, so afterwards Control()
// may hold a block read here. The stream is left behind the separator; LoadAnimation rewinds
// before reading on.
void pic_cGIFFileReader::LookForMoreImages() {
  animated_ = false;
  for (;;) {
    const int byte = in_->NextByte();
    if (byte == 0) continue;
    if (byte == kExtensionIntroducer) {
      // A damaged extension behind a good picture only ends the search.
      if (ReadExtension() != GIF_OK) return;
      continue;
    }
    if (byte == kImageSeparator) {
      animated_ = true;
      description_.AppendText(u", Animation");
      status_.SetDescription(description_.Text());
    }
    return;
  }
}

bool pic_cGIFFileReader::IsAnimation() {
  return animated_;
}

int pic_cGIFFileReader::LoadAnimation() {
  int code = GIF_NO_ANIMATION;
  if (animated_) {
    code = GIF_NOT_GIF;
    if (Stream() && std::fseek(Stream(), 0, SEEK_SET) == 0) {
      StartInput();
      // A local record leaves screen_, which ReadHeader widened to the first image, unchanged.
      cGifScreenRecord screen;
      code = ReadScreen(screen);
      if (code == GIF_OK) {
        auto animation =
            std::make_shared<lcPicAnimBase>(screen.width, screen.height, screen.background);
        if (screen.hasGlobal) animation->SetGlobalPalette(screen.globalPalette, screen.globalBits);
        animation_ = std::move(animation);
      }
    }
  }
  if (code != GIF_OK) SetStatus(code);
  return code;
}

int pic_cGIFFileReader::ContinueAnimation(int64_t budget) {
  animationBudget_ = budget;
  if (!animation_ || !in_) return 0;
  // Reset once here, not per frame, so a frame without its own control block takes the last one
  // read before it.
  control_.present = false;
  int code = GIF_OK;
  while (code == GIF_OK && !Aborted()) {
    const int byte = in_->NextByte();
    if (byte == 0) continue;
    if (byte == kExtensionIntroducer)
      code = ReadExtension();
    else if (byte == kImageSeparator)
      code = ReadFrame();
    else if (byte == kTrailer || byte < 0)
      break;
    else
      code = GIF_NOT_GIF;
  }
  // Marked complete also after an error or an abort; a trailer or the end of the data ends the
  // loop with GIF_OK.
  animation_->SetComplete();
  if (code != GIF_OK) SetStatus(code);
  return code;
}

int pic_cGIFFileReader::ReadFrame() {
  cGifImageRecord image;
  int code = ReadImageDescriptor(image);
  if (code != GIF_OK) return code;

  auto frame = std::make_unique<cPicAnimFrame>();
  frame->left = image.left;
  frame->top = image.top;
  frame->width = image.width;
  frame->height = image.height;
  if (image.hasLocal) {
    frame->palette.assign(image.localPalette, image.localPalette + (size_t{3} << image.localBits));
    frame->paletteMask = (1 << image.localBits) - 1;
  }
  if (control_.present) {
    frame->transparent = control_.transparent;
    frame->delay = control_.delay;
    frame->transparentIndex = control_.transparentIndex;
    frame->disposal = control_.disposal;
  }
  const int64_t size = int64_t{image.width} * image.height;
  // The budget must cover the frames so far plus one byte per pixel of this frame.
  if (animationBudget_ < animation_->MemoryTotal() + size) return GIF_ANIM_TOO_LARGE;

  int rows;
  bool aborted;
  cFramePixels pixels;
  if (image.interlaced) {
    cPicGIFInterlaceBuffer buffer(image.width, image.height, nullptr, callback_);
    if (size > 0 && !buffer.IsValid()) return GIF_NO_MEMORY;
    code = DecodeGifLzw(*in_, buffer, *callback_);
    aborted = Aborted();
    rows = buffer.RowsDecoded();
    if (!aborted) buffer.Complete();
    pixels = buffer.TakePixels();
  } else {
    cPicGIFSerialBuffer buffer(image.width, image.height, callback_);
    if (size > 0 && !buffer.IsValid()) return GIF_NO_MEMORY;
    code = DecodeGifLzw(*in_, buffer, *callback_);
    buffer.Flush();
    aborted = Aborted();
    rows = buffer.RowsDecoded();
    pixels = buffer.TakePixels();
  }
  // An aborted frame counts as OK and is still added when it has pixels.
  if (aborted || rows >= image.height || (code == GIF_UNEXPECTED_END && rows >= image.height - 1))
    code = GIF_OK;
  // A frame without pixels is dropped, but its status is still returned.
  if (pixels) {
    frame->pixels = std::move(pixels);
    animation_->AddFrame(std::move(frame));
  }
  return code;
}
