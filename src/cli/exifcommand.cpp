#include "cli/exifcommand.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "image/framework/readerfactory.h"
#include "info/exifmanager.h"
#include "support/utf.h"

namespace {

enum ExitCode { kListed = 0, kNoExif = 1, kNothing = 2 };

constexpr const char* kExifUsage =
    "Aufruf: lumora-cli exif DATEI [--all]\n"
    "\n"
    "Gibt die EXIF-Daten eines Bildes aus wie die Bildinformation: je Zeile Bezeichnung,\n"
    "Tabulator, Wert. Ohne --all die gebräuchlichen Einträge, mit --all alle.\n";

// Parses the first EXIF block the reader hands over, as the viewer's metadata saver does.
class cExifSaver : public pic_cMetaDataWriter {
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
std::string Printable(std::u16string_view text) {
  std::u16string copy(text);
  for (char16_t& c : copy)
    if (c >= 1 && c <= 31) c = u' ';
  return lm::ToUtf8(copy);
}

class cPrintEntries : public ExifEnumWork {
 public:
  void PutEntry(uint16_t, std::u16string_view label, std::u16string_view value) override {
    std::printf("%s\t%s\n", Printable(label).c_str(), Printable(value).c_str());
  }
};

int Usage() {
  std::fputs(kExifUsage, stderr);
  return kNothing;
}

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
      return Usage();
  }
  if (!file) return Usage();

  cExifSaver saver;
  const cOpenedPicture opened = OpenPictureFile(lm::FromUtf8(file), nullptr, &saver);
  if (!opened.reader) {
    std::fprintf(stderr, "%s: %s\n", file, Printable(opened.status.message).c_str());
    return kNothing;
  }
  if (!saver.Manager()) {
    std::fprintf(stderr, "%s: keine EXIF-Daten\n", file);
    return kNoExif;
  }
  cPrintEntries printer;
  saver.Manager()->EnumerateEntries(printer, all ? ExifManager::kListAll : ExifManager::kListShort);
  return kListed;
}
