// The program's own small icons, drawn at any size: the file kinds of the folder window and the
// line kinds of the script window.
#pragma once

#include <cstdint>

#include <QPixmap>

enum class eOwnIcon : int32_t {
  kPicture,      // a picture file: a framed landscape
  kDefault,      // an empty sheet
  kOtherFile,    // a sheet with lines of text
  kDesktop,      // a screen
  kParentLink,   // a folder with an arrow up
  kScript,       // a sheet with numbered lines
  kDeletedLine,  // a crossed-out line
  kFolderPath,   // a path line: a folder with a slash
  kLabel,        // a label tag
  kSection,      // a section: a bookmark
  kScriptRoot,   // the whole script: stacked sheets
  kSubpath,      // a subpath line: a folder with an arrow into it
  kUnspecified,  // lines before the first path or label: a sheet with a question mark
};

// The icon on a transparent square of size pixels (at least 8).
QPixmap DrawOwnIcon(eOwnIcon icon, int size);
