#include "helpers/readercapture.h"

namespace lmtest {

cLineCapture::cLineCapture(const cPicFormat& f)
    : format(f),
      lineBytes(f.bits == 24 ? 3 * static_cast<size_t>(f.LineLength())
                             : (static_cast<size_t>(f.LineLength()) * f.bits + 7) / 8) {}

void cLineCapture::SetPalette(const uint8_t* data, int count, int kind) {
  paletteKind = kind;
  paletteCount = count;
  palette.assign(data, data + static_cast<size_t>(count) * (kind == PAL_QUAD ? 4 : 3));
}

void cLineCapture::WriteLine(int index, const uint8_t* data) {
  order.push_back(index);
  lines[index].assign(data, data + lineBytes);
}

cRgb cLineCapture::Colour(int i) const {
  if (i >= paletteCount) return {};
  if (paletteKind == PAL_QUAD) return {palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]};
  return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
}

int cLineCapture::IndexAt(int line, int x) const {
  const std::vector<uint8_t>& bytes = lines.at(line);
  const int bits = format.bits;
  const int bit = x * bits;
  return (bytes[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
}

cRgbImage cLineCapture::Rgb() const {
  cRgbImage out(format.width, format.height);
  for (int i = 0; i < format.height; ++i) {
    const int y = format.Has(PF_REVERSE_LINES) ? format.height - 1 - i : i;
    const auto found = lines.find(i);
    for (int x = 0; x < format.width; ++x) {
      cRgb c{128, 128, 128};
      if (format.bits != 24) {
        c = Colour(found == lines.end() ? 0 : IndexAt(i, x));
      } else if (found != lines.end()) {
        const uint8_t* p = &found->second[3 * static_cast<size_t>(x)];
        c = format.Has(PF_BGR) ? cRgb{p[2], p[1], p[0]} : cRgb{p[0], p[1], p[2]};
      }
      out.Set(x, y, c);
    }
  }
  return out;
}

bool cRecordingCallback::Has(const std::string& label, const std::string& part) const {
  for (const cLibraryMessage& m : messages)
    if (m.label == label && m.text.find(part) != std::string::npos) return true;
  return false;
}

std::unique_ptr<cReading> ReadWith(std::unique_ptr<pic_cPicFileReader> reader,
                                   const std::u16string& path, int64_t budget, int abortAfter) {
  auto r = std::make_unique<cReading>(abortAfter);
  r->reader = std::move(reader);
  r->reader->SetCallback(&r->callback);
  r->opened = r->reader->Open(path);
  if (!r->opened) return r;
  r->headerOk = r->reader->ReadHeader();
  r->header = r->reader->Status();
  r->capture = std::make_unique<cLineCapture>(r->reader->OutputFormat());
  if (r->reader->IsReadable()) r->reader->ReadPicture(r->capture.get(), budget);
  return r;
}

}  // namespace lmtest
