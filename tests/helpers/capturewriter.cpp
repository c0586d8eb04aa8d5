/*
 * Records what a picture writer receives and turns it back into indexes, colours and a
 * display-oriented picture. WriteLine copies lineBytes from each handed buffer into `received` and
 * points latest_ at the newest entry for that line number, so a line written twice is read from
 * its last copy while Order still lists both arrivals. Colour, PixelOf and Picture read the
 * palette as its kind says and the line bits as the format's depth says, so SetPalette should come
 * before the colour views are used.
 */
#include "helpers/capturewriter.h"

namespace lmtest {

// A 24-bit line holds three bytes per pixel; other depths are packed and rounded up to whole
// bytes, so 10 pixels at 4 bits give (40 + 7) / 8 = 5 bytes.
size_t LineBytes(const cPicFormat& f) {
  const size_t length = static_cast<size_t>(f.LineLength());
  return f.bits == 24 ? 3 * length : (length * f.bits + 7) / 8;
}

std::pair<int, int> DisplayPos(int width, int height, int32_t flags, int line, int pixel) {
  const bool reverse = (flags & PF_REVERSE_LINES) != 0;
  const bool mirror = (flags & PF_MIRROR) != 0;
  if ((flags & PF_TRANSPOSE) == 0)
    return {mirror ? width - 1 - pixel : pixel, reverse ? height - 1 - line : line};
  return {reverse ? width - 1 - line : line, mirror ? height - 1 - pixel : pixel};
}

cCaptureWriter::cCaptureWriter(const cPicFormat& f) : cCaptureWriter(LineBytes(f), f) {}

cCaptureWriter::cCaptureWriter(size_t bytes, const cPicFormat& f) : format(f), lineBytes(bytes) {}

// Every call counts and replaces kind and count, but bytes are copied only for a non-null buffer
// and a positive count, so a call without data keeps the earlier bytes under the new count.
void cCaptureWriter::SetPalette(const uint8_t* data, int count, int kind) {
  ++paletteCalls;
  paletteKind = kind;
  paletteCount = count;
  if (data && count > 0)
    palette.assign(data, data + static_cast<size_t>(count) * (kind == PAL_QUAD ? 4 : 3));
}

// latest_ is set before push_back, so it holds the position the new entry takes; exactly lineBytes
// bytes are copied from every buffer.
void cCaptureWriter::WriteLine(int index, const uint8_t* data) {
  latest_[index] = received.size();
  received.push_back({index, data, std::vector<uint8_t>(data, data + lineBytes)});
}

std::vector<int> cCaptureWriter::Order() const {
  std::vector<int> out;
  for (const cLine& l : received) out.push_back(l.index);
  return out;
}

std::vector<int> cCaptureWriter::Indexes() const {
  std::vector<int> out;
  for (const auto& [index, at] : latest_) out.push_back(index);
  return out;
}

const std::vector<uint8_t>& cCaptureWriter::Line(int index) const {
  return received[latest_.at(index)].bytes;
}

// Quad entries are stored blue, green, red, pad and are turned around; triple entries are read in
// stored order. An index outside paletteCount or past the stored bytes gives the default cRgb.
cRgb cCaptureWriter::Colour(int i) const {
  const size_t entry = paletteKind == PAL_QUAD ? 4 : 3;
  if (i < 0 || i >= paletteCount || (static_cast<size_t>(i) + 1) * entry > palette.size())
    return {};
  const uint8_t* p = &palette[static_cast<size_t>(i) * entry];
  return paletteKind == PAL_QUAD ? cRgb{p[2], p[1], p[0]} : cRgb{p[0], p[1], p[2]};
}

std::vector<cRgb> cCaptureWriter::Colours() const {
  std::vector<cRgb> out;
  for (int i = 0; i < paletteCount; ++i) out.push_back(Colour(i));
  return out;
}

// Pixels are packed most significant bits first: at 4 bits, x = 3 starts at bit 12, giving
// (bytes[1] >> 0) & 15, the low nibble of byte 1.
int cCaptureWriter::IndexAt(int line, int x) const {
  const std::vector<uint8_t>& bytes = Line(line);
  const int bits = format.bits;
  const int bit = x * bits;
  return (bytes[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
}

cRgb cCaptureWriter::Pixel(int line, int j) const {
  return PixelOf(Line(line), j, eMissing::kMarked);
}

// Indexes at or beyond paletteCount become {1, 2, 3} only under kMarked; under kAsStored, Colour's
// default stands.
cRgb cCaptureWriter::PixelOf(const std::vector<uint8_t>& line, int j, eMissing missing) const {
  if (format.bits == 24) {
    const uint8_t* p = &line[3 * static_cast<size_t>(j)];
    return format.Has(PF_BGR) ? cRgb{p[2], p[1], p[0]} : cRgb{p[0], p[1], p[2]};
  }
  const int bit = j * format.bits;
  const int index = (line[bit / 8] >> (8 - format.bits - bit % 8)) & ((1 << format.bits) - 1);
  if (missing == eMissing::kMarked && index >= paletteCount) return {1, 2, 3};
  return Colour(index);
}

// Starts from a fill for lines that never came, then paints the last copy of each line numbered
// below LineCount where DisplayPos places its pixels.
cRgbImage cCaptureWriter::Picture(eMissing missing) const {
  cRgbImage out(format.width, format.height);
  cRgb fill{1, 2, 3};
  if (missing == eMissing::kAsStored) fill = format.bits == 24 ? cRgb{128, 128, 128} : Colour(0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.Set(x, y, fill);
  const int count = format.LineCount();
  for (const auto& [index, at] : latest_) {
    if (index < 0 || index >= count) continue;  // has no place in the picture
    for (int j = 0; j < format.LineLength(); ++j) {
      const auto [x, y] = DisplayPos(format.width, format.height, format.flags, index, j);
      out.Set(x, y, PixelOf(received[at].bytes, j, missing));
    }
  }
  return out;
}

// The label must match exactly; the text only has to contain `part`.
bool cRecordingCallback::Has(const std::string& label, const std::string& part) const {
  for (const cLibraryMessage& m : messages)
    if (m.label == label && m.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace lmtest
