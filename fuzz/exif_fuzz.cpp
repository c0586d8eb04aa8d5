// Fuzz target of the EXIF parser: the input is a raw EXIF block (the TIFF structure after
// "Exif\0\0"). It is parsed with every IFD, listed in both listings and every entry's tag is
// formatted on its own; every entry's value must lie inside the block, every listed text within
// its bound, and the orientation in 0 ... 8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image/framework/picformat.h"
#include "info/exifformat.h"
#include "info/exifmanager.h"
#include "info/exiforientation.h"

namespace {

class cCheckingEntries : public ExifEnumWork {
 public:
  void PutEntry(uint16_t, std::u16string_view label, std::u16string_view value) override {
    // The longest text: a list cut just after the bound plus its unit, or a long APEX text.
    if (label.empty() || value.size() > kExifMaxValueText + 64) std::abort();
    sum_ += label.size() + value.size();
  }
  size_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ExifManager manager;
  if (!manager.Parse(data, size, ExifManager::kParseAll)) return 0;
  const cExifEntryList& list = *manager.Entries();
  const uint8_t* begin = list.Block().data();
  const uint8_t* end = begin + list.Block().size();
  for (size_t i = 0; i < list.Size(); ++i) {
    const ExifEntry& entry = list[i];
    if (entry.HasData() && (entry.Data() < begin || entry.Data() + entry.DataSize() > end))
      std::abort();
    std::u16string text;
    if (manager.FormatTag(entry.Tag(), text) != text.size()) std::abort();
  }
  cCheckingEntries sink;
  const int all = manager.EnumerateEntries(sink, ExifManager::kListAll);
  const int few = manager.EnumerateEntries(sink, ExifManager::kListShort);
  if (all != static_cast<int>(list.Size()) || few > all) std::abort();

  const int orientation = manager.GetOrientation();
  if (orientation < 0 || orientation > 8) std::abort();
  cPicFormat format{3000, 2000, 24, PF_REVERSE_LINES | PF_BGR};
  lm::ApplyExifOrientation(format, orientation);
  if (format.width * format.height != 3000 * 2000 || !format.Has(PF_BGR)) std::abort();

  // The short parse reads a subset of the IFDs.
  ExifManager main;
  if (!main.Parse(data, size, ExifManager::kParseMain)) return 0;
  if (main.Entries()->Size() > list.Size()) std::abort();
  return 0;
}

// How many entries a full parse finds and the orientation they give, or that the block is not
// read at all.
std::string LumoraFuzzOutcome(const uint8_t* data, size_t size) {
  ExifManager manager;
  if (!manager.Parse(data, size, ExifManager::kParseAll)) return "nicht gelesen";
  return std::to_string(manager.Entries()->Size()) + " Einträge, Ausrichtung " +
         std::to_string(manager.GetOrientation());
}
