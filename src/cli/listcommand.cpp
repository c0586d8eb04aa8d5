/*
 * Reads one folder through cFolderListing, applying the chosen mask, sort key and the
 * show-all-file-types switch, then prints each entry of the list view in its listed order. Each
 * entry becomes a tab-separated line of kind word, display name, size text and long date. Argument
 * errors and an unavailable folder are reported on stderr with exit code 2.
 */
#include "cli/listcommand.h"

#include <cstring>
#include <string>

#include "browse/entrytexts.h"
#include "browse/folderlisting.h"
#include "shell/options.h"
#include "support/filesystem.h"
#include "support/utf.h"

namespace {

struct cSortName {
  const char* name;
  int key;
};
// Maps each --sort word to its sort key; a word missing from this table is rejected.
constexpr cSortName kSortNames[] = {
    {"name", SORT_NAME}, {"size", SORT_SIZE}, {"date", SORT_DATE}, {"type", SORT_TYPE}};

// Gives the word for the first column. A folder flagged as a drive root reads "Laufwerk". A file
// that is both a picture and a script reads "Bild", because the picture test comes first.
const char* KindOf(const cDirEntry& entry) {
  switch (entry.type) {
    case EntryType::ParentLink:
      return "Übergeordnet";
    case EntryType::Folder:
      return (entry.flags & cDirEntry::DriveRoot) ? "Laufwerk" : "Ordner";
    case EntryType::File:
      if (entry.IsPictureFile()) return "Bild";
      return entry.IsScriptFile() ? "Script" : "Datei";
    default:
      return "?";
  }
}

int Fail(const char* message) {
  std::fprintf(stderr, "lumora-cli: %s\n", message);
  return 2;
}

}  // namespace

int RunListCommand(int argc, char** argv, std::FILE* out) {
  const char* folder = nullptr;
  int sortKey = SORT_NAME;
  bool descending = false;
  const char* mask = nullptr;
  cOptions options;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--sort") {
      if (i + 1 >= argc) return Fail("--sort erwartet name, size, date oder type");
      // 0 serves as "no match", so this check works only while no SORT_ key is 0.
      sortKey = 0;
      for (const cSortName& s : kSortNames)
        if (std::strcmp(argv[i + 1], s.name) == 0) sortKey = s.key;
      if (sortKey == 0) return Fail("--sort erwartet name, size, date oder type");
      ++i;
    } else if (arg == "--desc") {
      descending = true;
    } else if (arg == "--mask") {
      if (i + 1 >= argc) return Fail("--mask erwartet eine Dateinamensmaske");
      mask = argv[++i];
    } else if (arg == "--all") {
      options.showAllFileTypes = 1;
    } else if (!folder && !arg.starts_with("--")) {
      folder = argv[i];
    } else {
      return Fail(
          "Aufruf: lumora-cli list ORDNER [--sort name|size|date|type] [--desc] "
          "[--mask MASKE] [--all]");
    }
  }
  if (!folder) return Fail("list erwartet einen Ordner");

  const std::u16string path = lm::FromUtf8(folder);
  const std::optional<cLocation> location = cLocation::FromPath(path);
  // A path that cLocation rejects and a folder that does not exist get the same message.
  if (!location || !lm::FolderExists(location->Path())) {
    std::fprintf(stderr, "lumora-cli: Der Ordner \"%s\" ist nicht verfügbar.\n", folder);
    return 2;
  }
  cFolderListing listing(options, SystemVolumes());
  // The mask is set before ReadFolder so that it already filters the reading. Sorting follows once
  // the entries are there.
  if (mask) listing.SetMask(lm::FromUtf8(mask));
  listing.ReadFolder(*location);
  listing.SortList(sortKey, descending);
  for (int i = 0; i < listing.ViewSize(eFolderView::kList); ++i) {
    const cDirEntry& entry = *listing.Entry(eFolderView::kList, i);
    std::fprintf(out, "%s\t%s\t%s\t%s\n", KindOf(entry), lm::ToUtf8(entry.displayName).c_str(),
                 lm::ToUtf8(EntrySizeText(entry)).c_str(),
                 lm::ToUtf8(EntryDateLong(entry)).c_str());
  }
  // Buffered write errors only show up at the flush, so a failed write still yields exit code 2.
  if (std::fflush(out) != 0) return Fail("Fehler beim Schreiben der Ausgabe");
  return 0;
}
