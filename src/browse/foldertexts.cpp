/*
 * Builds the main window caption and the status line text from the listing's folder and counts.
 */
#include "browse/foldertexts.h"

#include "support/texts.h"

namespace {

constexpr size_t kMaxCaption = 259;

}  // namespace

std::u16string FolderWindowCaption(const cFolderListing& listing) {
  std::u16string caption = u"LUMORA";
  const std::u16string folder = listing.FolderPathWithMask();
  if (!folder.empty()) caption += u" - " + folder;
  // The caption is cut, not shortened with an ellipsis: a 300-character caption keeps its first
  // 259 characters.
  if (caption.size() > kMaxCaption) caption.resize(kMaxCaption);
  return caption;
}

std::u16string FolderCountsText(const cFolderCounts& counts, bool showAllFileTypes) {
  std::u16string text;
  // Volume roots are counted among the folders, so they are taken off: 3 roots and 5 folders read
  // "3 Laufwerk(e),  2 Ordner".
  if (counts.driveRoots > 0 && counts.files == 0)
    lm::FormatShort(text, "%d Laufwerk(e),  %d Ordner", counts.driveRoots,
                    counts.folders - counts.driveRoots);
  else if (showAllFileTypes)
    lm::FormatShort(text, "%d Ordner,  %d Bilddatei(en),  %d Datei(en) insgesamt", counts.folders,
                    counts.pictures, counts.files);
  else
    lm::FormatShort(text, "%d Ordner,  %d Bilddatei(en)", counts.folders, counts.pictures);
  return text;
}
