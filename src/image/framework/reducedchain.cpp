/*
 * Collects the reduced-read converters in a local list: an optional vertical line dropper, an
 * optional unpacking of 1- and 4-bit pixels to 8 bits, then one converter to 24-bit BGR at the
 * target line length. Each converter is initialised from the previous one's output format held in
 * current. The list is appended to chain only after every Init succeeded, so a failure leaves
 * chain untouched.
 */
#include "image/framework/reducedchain.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "image/converters/reduceconv.h"

bool BuildReducedReadChain(cPicWriterChain& chain, const cPicFormat& source,
                           const cPicFormat& target, cPicFormat* finalFormat) {
  if (!source.IsValid() || target.width <= 0 || target.height <= 0) return false;

  // The target's size read along the source's lines; only reduction is done here.
  const bool transposed = source.IsTransposed();
  const int targetLength = std::min(transposed ? target.height : target.width, source.LineLength());
  const int targetCount = std::min(transposed ? target.width : target.height, source.LineCount());
  const bool narrower = targetLength < source.LineLength();
  const bool mirrorDiffers = ((source.flags ^ target.flags) & PF_MIRROR) != 0;

  // Appended only when every converter could be initialised.
  std::vector<std::unique_ptr<pic_cPicConverter>> converters;
  cPicFormat current = source;

  if (targetCount < source.LineCount()) {
    current.SetLineCount(targetCount);
    auto vert = std::make_unique<cConvScaleVert>();
    if (!vert->Init(current, source)) return false;
    converters.push_back(std::move(vert));
  }

  // Sub-byte lines that must be narrowed or have their mirroring changed become 8-bit first and
  // then take the 8-bit case below.
  if (current.bits < 8 && (narrower || mirrorDiffers)) {
    cPicFormat unpacked = current;
    unpacked.bits = 8;
    auto unpack = std::make_unique<cConv1or4To8Bit>();
    if (!unpack->Init(unpacked, current)) return false;
    converters.push_back(std::move(unpack));
    current = unpacked;
  }

  cPicFormat result = current;
  result.bits = 24;
  result.SetLineLength(targetLength);
  switch (current.bits) {
    case 24: {
      // Without narrowing, the 24-bit scaler keeps the source's mirror and colour-order flags.
      if (narrower) result.flags = (result.flags & ~PF_MIRROR) | PF_BGR;
      auto scale = std::make_unique<cConvScale24To24Bit>();
      if (!scale->Init(result, current)) return false;
      converters.push_back(std::move(scale));
      break;
    }
    case 8: {
      result.flags = (result.flags & ~PF_MIRROR) | PF_BGR;
      auto scale = std::make_unique<cConvScale8To24Bit>();
      if (!scale->Init(result, current)) return false;
      converters.push_back(std::move(scale));
      break;
    }
    case 1:
    case 4: {
      // Reached only when neither narrowing nor a mirror change was needed, so the mirror flag
      // stays as in the source.
      result.flags |= PF_BGR;
      auto expand = std::make_unique<cConv1or4To24Bit>();
      if (!expand->Init(result, current)) return false;
      converters.push_back(std::move(expand));
      break;
    }
    // Any other depth, such as 16 or 32 bits, fails with the chain unchanged.
    default:
      return false;
  }

  for (auto& converter : converters) chain.Append(std::move(converter));
  if (finalFormat) *finalFormat = result;
  return true;
}
