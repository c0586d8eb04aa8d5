// The texts of the picture information dialog: the general lines the information source writes
// and the EXIF entries of the picture, each line as "  label<Tab>value<CR><LF>". The metadata
// come twice: every entry, and a selection of the entries most people look for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "info/exifmanager.h"
#include "info/infoline.h"

// Receives the general information lines of a picture.
class cInfoEnumWork {
 public:
  virtual ~cInfoEnumWork() = default;
  // level 0 asks for an empty line; any other level for a line with label and value.
  virtual void PutLine(int level, std::u16string_view label, std::u16string_view value) = 0;
};

// An information source that also writes the general lines of the information dialog.
class cInfoTextSource : public cInfoLineSource {
 public:
  // Level 0 separates groups, 1 is a normal line, 2 a line for tests (sent only when the test
  // level is set).
  virtual void WriteInfoLines(cInfoEnumWork& sink) const = 0;
};

// Appends one dialog line: two blanks, the label, a tab, the value with control characters
// turned into blanks, CR LF.
void AppendInfoTextLine(std::u16string& text, std::u16string_view label,
                        std::u16string_view value);

// Appends the general lines to a text; an empty line for level 0.
class cConcatInfoLines : public cInfoEnumWork {
 public:
  explicit cConcatInfoLines(std::u16string& text) : text_(text) {}
  void PutLine(int level, std::u16string_view label, std::u16string_view value) override;

 private:
  std::u16string& text_;
};

// Appends every EXIF entry to the full text, and the selected ones to the selected text. A date
// that repeats the date written just before it appears only once in the selected text.
class cConcatExifLines : public ExifEnumWork {
 public:
  cConcatExifLines(std::u16string& full, std::u16string& selected)
      : full_(full), selected_(selected) {}
  void PutEntry(uint16_t tag, std::u16string_view label, std::u16string_view value) override;

  // Whether the selected text takes entries of this tag.
  static bool IsSelectedTag(uint16_t tag);

 private:
  std::u16string& full_;
  std::u16string& selected_;
  std::u16string lastDate_;  // at most 39 units of the last date written to the selected text
  bool hasDate_ = false;
};

// The texts the information dialog shows; one store lives for the whole run.
struct cPicInfoTexts {
  std::u16string general;
  std::u16string fullMeta;
  std::u16string selectedMeta;
  bool hasGeneral = false;
  bool hasMeta = false;
};

// Builds the texts afresh from the source. full: a new picture, the metadata are listed again
// (every entry when testLevel is set, else the short listing); otherwise only the general text
// is rebuilt. An exception on the way ends the refresh; what was built stays.
void RefreshInfo(cPicInfoTexts& texts, bool full, const cInfoTextSource& source, int testLevel);
