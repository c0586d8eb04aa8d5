// The general lines of the picture information dialog.
#include <cstdio>

#include "display/picinfosource.h"
#include "display/picviewcontroller.h"
#include "image/gif/picanim.h"
#include "platform/core/memoryinfo.h"
#include "shell/options.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/utf.h"

namespace {

// snprintf cuts text longer than 159 characters, and the result is read as UTF-8.
template <typename... Args>
std::u16string Format(const char* format, Args... args) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return lm::FromUtf8(buffer);
}

uint64_t RawBytes(const fileFormat& size) {
  // Any non-positive width, height or depth gives 0.
  if (size.width <= 0 || size.height <= 0 || size.bits <= 0) return 0;
  // Each line is rounded up to whole 32-bit words: 1001 pixels at 24 bits give (24024 + 31) / 32 =
  // 751 words, or 3004 bytes.
  const uint64_t stride = (static_cast<uint64_t>(size.width) * size.bits + 31) / 32 * 4;
  return stride * static_cast<uint64_t>(size.height);
}

// A count with grouped thousands, or in millions, billions (German "Milliarden") and trillions
// ("Billionen") from 7, 10 and 13 digits on.
std::u16string LargeCount(uint64_t count) {
  // The division truncates: 2,500,000 is shown as 2 Millionen.
  if (count >= 1000000000000ull) return lm::FormatGroupedUInt64(count / 1000000000000ull) + u" Billionen";
  if (count >= 1000000000ull) return lm::FormatGroupedUInt64(count / 1000000000ull) + u" Milliarden";
  if (count >= 1000000ull) return lm::FormatGroupedUInt64(count / 1000000ull) + u" Millionen";
  return lm::FormatGroupedUInt64(count);
}

std::u16string Megabytes(uint64_t bytes) {
  // Adding half a megabyte rounds to the nearest one: 1,572,864 bytes give 2097152 / 1048576 = 2
  // MB.
  return lm::FormatGroupedUInt64((bytes + 512 * 1024) / (1024 * 1024)) + u" MB";
}

std::u16string DibText(const lm::cSharedDib& dib) {
  if (!dib) return u"-";
  return Format("%d x %d x %d Bit", static_cast<int>(dib->Width()), static_cast<int>(dib->Height()),
                static_cast<int>(dib->BitCount()));
}

std::u16string Size4(int32_t width, int32_t height) {
  return Format("%04d x %04d", static_cast<int>(width), static_cast<int>(height));
}

std::u16string RectText(const cRect& r) {
  return Format("%04d, %04d ; %04d, %04d  (%04d x %04d)", static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom),
                static_cast<int>(r.Width()), static_cast<int>(r.Height()));
}

std::u16string SlotDibText(const cPicFileSlot& slot) {
  // The kilobytes are everything the slot uses, the animation or reading included, and are
  // truncated.
  const unsigned long kb = static_cast<unsigned long>(slot.MemoryUsed() / 1024);
  const lm::cSharedDib& dib = slot.dib();
  if (!dib) return Format("n.a.  %lu KB", kb);
  return Format("%04d x %04d x %02d,  %lu KB", static_cast<int>(dib->Width()),
                static_cast<int>(dib->Height()), static_cast<int>(dib->BitCount()), kb);
}

std::u16string DibMemoryText(const lm::cSharedDib& dib) {
  const unsigned long kb = dib ? static_cast<unsigned long>(dib->TotalSize() / 1024) : 0;
  if (!dib) return Format("n.a.  %lu KB", kb);
  return Format("%04d x %04d x %02d,  %lu KB", static_cast<int>(dib->Width()),
                static_cast<int>(dib->Height()), static_cast<int>(dib->BitCount()), kb);
}

std::u16string Duration(int64_t ms) {
  // The hundredths are truncated and a comma separates them: 1234 ms gives "1,23 s".
  return Format("%ld,%02ld s", static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 / 10));
}

}  // namespace

void cPicInfoSource::WriteInfoLines(cInfoEnumWork& sink) const {
  const cPicFileSlot* slot = controller_.Slot();
  // Without a slot the dialog gets no general lines.
  if (!slot) return;
  const cViewGeometry& geometry = controller_.Geometry();
  const cPicWindowPort* window = controller_.Window();
  // Without a window the screen depth shows as 0.
  const int depth = window ? window->ScreenDepth() : 0;
  const fileFormat& size = slot->pictureSize();
  const lcPicAnimBase* anim = slot->anim().get();

  sink.PutLine(1, u"Datei", lm::FileNamePart(slot->path()));
  sink.PutLine(1, u"Ort", lm::DirectoryPart(slot->path()));
  sink.PutLine(0, {}, {});

  // A modification time of 0 counts as unknown and shows as "-".
  const std::u16string modified =
      slot->findData().modified != 0 ? lm::FormatDateTimeLong(slot->findData().modified) : u"";
  sink.PutLine(1, u"Letzte Änderung", modified.empty() ? u"-" : modified);
  sink.PutLine(1, u"Dateigröße", lm::FormatGroupedUInt64(slot->findData().size) + u" Byte");
  sink.PutLine(1, u"Dateiformat", slot->status().description);
  sink.PutLine(0, {}, {});

  sink.PutLine(1, u"Bilddimensionen",
               Format("%u x %u x %u Bit", static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height), static_cast<unsigned>(size.bits)));
  const int colourBits = size.colorBits > 0 ? size.colorBits : size.bits;
  // colorBits wins over bits when set, and a shift is made only below 64 bits so that 1 <<
  // colourBits stays within uint64_t.
  if (colourBits > 0 && colourBits < 64) sink.PutLine(1, u"Farben", LargeCount(uint64_t{1} << colourBits));
  const uint64_t raw = RawBytes(size);
  const uint64_t pixels = size.width > 0 && size.height > 0
                              ? static_cast<uint64_t>(size.width) * static_cast<uint64_t>(size.height)
                              : 0;
  // Sizes under a million are shown in plain bytes or pixels; from a million on, megapixels are
  // rounded to the nearest million.
  std::u16string picture = raw >= 1000000 ? Megabytes(raw) + u" / "
                                          : lm::FormatGroupedUInt64(raw) + u" Byte / ";
  picture += pixels >= 1000000 ? lm::FormatGroupedUInt64((pixels + 500000) / 1000000) + u" Megapixel"
                               : lm::FormatGroupedUInt64(pixels) + u" Pixel";
  sink.PutLine(1, u"Bildgröße", picture);
  // No compression figure is computed for an animation.
  sink.PutLine(1, u"Kompression auf",
               anim ? std::u16string(u"??? %")
                    : Format("%d %%", static_cast<int>(CompressionPercent(slot->findData().size, raw))));
  if (anim) {
    sink.PutLine(1, u"Animation",
                 Format("GIF / %ld Bilder / ", static_cast<long>(anim->FrameCount())) +
                     lm::FormatGroupedUInt64(static_cast<uint64_t>(anim->MemoryTotal() / 1024)) +
                     u" KB / " + Duration(anim->TotalDelay()));
  }
  sink.PutLine(0, {}, {});

  sink.PutLine(1, u"Bildanzeige",
               Format("%d x %d x %d Bit", static_cast<int>(geometry.zoom.dstW),
                      static_cast<int>(geometry.zoom.dstH), depth));
  const cRect client = window ? window->ClientRect() : cRect{};
  sink.PutLine(1, u"Fenster", Format("%d x %d x %d Bit", static_cast<int>(client.Width()),
                                     static_cast<int>(client.Height()), depth));
  // The aspect line appears only for a distorted zoom: aspectNum 3 over aspectDen 4 shows 75 %.
  if (geometry.zoom.Distorted()) {
    sink.PutLine(1, u"Aspect",
                 Format("%d %%", static_cast<int>(int64_t{100} * geometry.zoom.aspectNum /
                                                  geometry.zoom.aspectDen)));
  }
  sink.PutLine(1, u"Zoom", Format("%d %%", static_cast<int>(controller_.ZoomPercent())));
  sink.PutLine(1, u"Ladezeit (Datei/Speicher)",
               Seconds(controller_.LoadMs()) + u" sec / " + Seconds(controller_.ConvertMs()) + u" sec");
  sink.PutLine(0, {}, {});

  sink.PutLine(1, u"Bildablage im Speicher", DibText(slot->dib()));
  sink.PutLine(1, u"Bildablage für Zoom", DibText(controller_.PaintDib()));
  sink.PutLine(0, {}, {});

  const cPicFileRing& ring = controller_.Ring();
  int64_t used = 0;
  // The figure covers all three slots plus the turned copy and the paint copy.
  for (const cPicFileSlot* each : {&ring.Current(), &ring.Previous(), &ring.Next()}) {
    used += each->MemoryUsed();
  }
  if (controller_.RotDib()) used += controller_.RotDib()->TotalSize();
  if (controller_.PaintDib()) used += controller_.PaintDib()->TotalSize();
  sink.PutLine(1, u"Speicherbedarf Bilder", Megabytes(static_cast<uint64_t>(used)));
  const uint64_t total = lm::PhysicalMemoryBytes();
  const uint64_t available = lm::AvailablePhysicalMemoryBytes();
  // Used memory is total minus available, or 0 when available is larger.
  sink.PutLine(1, u"Systemspeicher", Megabytes(total) + u" gesamt / " +
                                         Megabytes(total > available ? total - available : 0) +
                                         u" belegt");

  // At test level 0 the lines end here; the level 2 lines below appear only at other test levels.
  if (controller_.GlobalOptions().testLevel == 0) return;
  if (anim) sink.PutLine(2, u"Animation Cycle", Duration(anim->TotalDelay()));
  const cPicFormat& target = slot->targetFormat();
  sink.PutLine(2, u"DibInfoTarget",
               Format("%04d x %04d x %02d", static_cast<int>(target.width),
                      static_cast<int>(target.height), static_cast<int>(target.bits)));
  sink.PutLine(2, u"DimBasePic", Size4(geometry.DimBasePic.width, geometry.DimBasePic.height));
  sink.PutLine(2, u"DimBoundWin", Size4(geometry.DimBoundWin.width, geometry.DimBoundWin.height));
  sink.PutLine(2, u"DimWin", Size4(geometry.DimWin.width, geometry.DimWin.height));
  const cZoomState& zoom = geometry.zoom;
  sink.PutLine(2, u"Zoom Target",
               Size4(zoom.srcW, zoom.srcH) + u" => " + Size4(zoom.dstW, zoom.dstH) +
                   Format(" (%d/%d)", static_cast<int>(zoom.dstW), static_cast<int>(zoom.srcW)));
  const cZoomSizes& tile = geometry.tileBlock;
  sink.PutLine(2, u"Tile Block", Size4(tile.srcW, tile.srcH) + u" => " + Size4(tile.dstW, tile.dstH));
  const cZoomSizes& last = geometry.finalZoom;
  sink.PutLine(2, u"Zoom Final", Size4(last.srcW, last.srcH) + u" => " + Size4(last.dstW, last.dstH));
  sink.PutLine(2, u"CurrentFileDib", SlotDibText(ring.Current()));
  sink.PutLine(2, u"RotDib", DibMemoryText(controller_.RotDib()));
  sink.PutLine(2, u"PaintDib", DibMemoryText(controller_.PaintDib()));
  sink.PutLine(2, u"PrevFileDib", SlotDibText(ring.Previous()));
  sink.PutLine(2, u"NextFileDib", SlotDibText(ring.Next()));
  // The rectangles are written in the order of this table.
  const std::pair<const char16_t*, const cRect*> rects[] = {
      {u"SrcPicRect", &geometry.SrcPicRect}, {u"PicRect", &geometry.PicRect},
      {u"VirtPicRect", &geometry.VirtPicRect}, {u"PosRect", &geometry.PosRect},
      {u"ClientRect", &geometry.ClientRect},   {u"DisplayRect", &geometry.DisplayRect},
      {u"SrcDibRect", &geometry.SrcDibRect},   {u"DibRect", &geometry.DibRect},
      {u"VirtDibRect", &geometry.VirtDibRect},
  };
  for (const auto& [label, rect] : rects) sink.PutLine(2, label, RectText(*rect));
  sink.PutLine(2, u"Konfigurationsdatei", configPath_);
}
