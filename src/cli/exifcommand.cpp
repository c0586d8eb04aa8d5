#include "cli/exifcommand.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/clicommon.h"
#include "image/framework/readerfactory.h"
#include "info/exifmanager.h"
#include "support/utf.h"

namespace {

// Besides kNothing: the entries were listed, or the picture has no EXIF block.
enum { kListed = 0, kNoExif = 1 };

constexpr const char* kExifUsage =
    "Aufruf: lumora-cli exif DATEI [--all]\n"
    "\n"
    "Gibt die EXIF-Daten eines Bildes aus wie die Bildinformation: je Zeile Bezeichnung,\n"
    "Tabulator, Wert. Ohne --all die gebräuchlichen Einträge, mit --all alle.\n";

// Parses the first EXIF block the reader hands over, as the viewer's metadata saver does.
class cExifBlockWriter : public pic_cMetaDataWriter {
 public:
  void PutMetaData(int kind, const uint8_t* data, size_t length) override {
    if (kind != 1 || manager_) return;
    auto manager = std::make_unique<ExifManager>();
    if (manager->Parse(data, length, ExifManager::kParseMain)) manager_ = std::move(manager);
  }
  const ExifManager* Manager() const { return manager_.get(); }

 private:
  std::unique_ptr<ExifManager> manager_;
};

// Control characters would break the line structure; the dialog shows them as blanks too.
class cPrintEntries : public ExifEnumWork {
 public:
  void PutEntry(uint16_t, std::u16string_view label, std::u16string_view value) override {
    std::printf("%s\t%s\n", PlainValue(label).c_str(), PlainValue(value).c_str());
  }
};

}  // namespace

int RunExifCommand(int argc, char** argv) {
  const char* file = nullptr;
  bool all = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--all") == 0)
      all = true;
    else if (!file)
      file = argv[i];
    else
      return PrintUsage(kExifUsage);
  }
  if (!file) return PrintUsage(kExifUsage);

  cExifBlockWriter exif;
  const cOpenedPicture opened = OpenPictureFile(lm::FromUtf8(file), nullptr, &exif);
  if (!opened.reader) {
    std::fprintf(stderr, "%s: %s\n", file, PlainValue(opened.status.message).c_str());
    return kNothing;
  }
  if (!exif.Manager()) {
    std::fprintf(stderr, "%s: keine EXIF-Daten\n", file);
    return kNoExif;
  }
  cPrintEntries printer;
  exif.Manager()->EnumerateEntries(printer, all ? ExifManager::kListAll : ExifManager::kListShort);
  return kListed;
}
