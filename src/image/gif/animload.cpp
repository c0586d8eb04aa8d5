/*
 * Opens the file without a metadata sink and reads the first image at full size into a 24-bit
 * upright store through ReadIntoStore. Only an animated reader whose stored picture matches the
 * source size and depth then loads its frames and continues them within frameBudget. The result's
 * status follows the last step that ran.
 */
#include "image/gif/animload.h"

#include "image/framework/loadpicture.h"
#include "image/framework/readerfactory.h"

cAnimatedPicture LoadAnimatedPicture(std::u16string_view path, int64_t frameBudget,
                                     lm::cPicReaderCallback* callback, int64_t maxPixels) {
  cAnimatedPicture result;
  cOpenedPicture opened = OpenPictureFile(path, callback, nullptr);
  result.status = opened.status;
  if (!opened.reader) return result;
  result.headerRead = true;
  const cPicFormat source = opened.outputFormat;
  result.sourceFormat = source;
  if (!source.IsValid()) return result;
  // Multiplied in 64 bits, so 70000 by 70000 is compared without int overflow.
  if (maxPixels > 0 && int64_t{source.width} * source.height > maxPixels) return result;

  // Full size, 24 bits, upright: frames are drawn onto exactly this picture.
  cPicFormat target = source;
  target.bits = 24;
  target.flags |= PF_BGR;
  // Only 8-bit sources lose the mirror flag; other depths keep the source's.
  if (source.bits == 8) target.flags &= ~PF_MIRROR;
  if (!ReadIntoStore(*opened.reader, source, target, result.dib, result.status)) return result;
  pic_cPicFileReader& reader = *opened.reader;

  if (reader.IsAnimation() && result.dib) {
    // Frames are drawn 1:1 onto the stored picture, which must be the reader's picture as is.
    if (result.dib->BitCount() != 24 || result.dib->Width() != source.width ||
        result.dib->Height() != source.height) {
      // The still first picture stays in result.dib; only the animation is refused.
      result.status.Set(1, u"Bild zu groß für Animation");
    } else if (reader.LoadAnimation() == 0) {
      result.animation = reader.GetAnimation();
      reader.ContinueAnimation(frameBudget);
      result.status = reader.Status();
    } else {
      result.status = reader.Status();
    }
  }
  reader.BeforeClose();
  reader.Close();
  return result;
}
