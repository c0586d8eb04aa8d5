// "Bild speichern unter...": the shown picture written as a BMP file under a name the user
// chooses. The file is written beside its target and put in place only when complete, so a
// failed save leaves a file of that name as it was.
#pragma once

#include <string>
#include <string_view>

#include "image/framework/dib.h"

struct cShellContext;

// The outcome of a save, for the caller and tests; the user has seen its message already.
enum class eSavePicture {
  kSaved,
  kNoPicture,    // "Kein Bild zum Speichern vorhanden!"
  kCancelled,    // the file dialog was cancelled
  kUnsupported,  // "Das Bildformat wird vom Dateiformat nicht unterstützt!"
  kNotCreated,   // "Die Datei kann nicht angelegt werden!"
  kWriteFailed,  // "Fehler beim Schreiben der Datei!"
};

// The dialog's title.
inline constexpr std::u16string_view kSavePictureTitle = u"Bild speichern unter...";

// Asks for the target through the context's file dialog service: it starts in the folder of the
// last picture saved this way in the run, else the picture's own folder, and proposes the
// picture's name without its extension. Messages go through the context's services.
eSavePicture SavePictureAs(cShellContext& context, const lm::cSharedDib& picture,
                           std::u16string_view picturePath);
