/*
 * Saves the shown picture as a BMP file. It checks that there is a picture, asks for a target
 * through the file dialog service, remembers that target for the next dialog, then creates, writes
 * and closes the file with the BMP writer. Each failure shows its message through the context's
 * services and returns its own outcome; cancelling shows nothing.
 */
#include "shell/savepicture.h"

#include "image/bmp/bmpwriter.h"
#include "shell/shellcontext.h"
#include "support/paths.h"

namespace {

// Shows the error and passes the outcome through, so each failure path is a single return.
eSavePicture Fail(cShellContext& context, eSavePicture outcome, std::u16string_view text) {
  context.services.ShowMessage(text, MSG_ICON_ERROR);
  return outcome;
}

// Where the dialog starts: a folder and the name it proposes.
std::u16string DialogStart(const cShellContext& context, std::u16string_view picturePath) {
  std::u16string name(lm::FileNamePart(picturePath));
  // Only a dot after the first character ends the name: ".hidden" keeps its dot and "a.b.bmp"
  // becomes "a.b".
  if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos && dot > 0)
    name.resize(dot);
  const std::u16string folder = !context.lastSavedPicture.empty()
                                    ? lm::DirectoryPart(context.lastSavedPicture)
                                    : lm::DirectoryPart(picturePath);
  // Without a name the dialog starts in the folder alone.
  if (name.empty()) return folder;
  std::u16string start;
  lm::CombinePath(start, folder, name);
  return start;
}

}  // namespace

eSavePicture SavePictureAs(cShellContext& context, const lm::cSharedDib& picture,
                           std::u16string_view picturePath) {
  if (!picture || picture->header() == nullptr)
    return Fail(context, eSavePicture::kNoPicture, u"Kein Bild zum Speichern vorhanden!");

  cFileDialogRequest request;
  request.title = kSavePictureTitle;
  request.filters = {{u"BMP - Windows Bitmap", u"*.bmp"}};
  request.start = DialogStart(context, picturePath);
  request.defaultExtension = u"bmp";
  request.confirmOverwrite = true;
  const std::u16string target = context.services.FileDialogs().AskSavePath(request);
  if (target.empty()) return eSavePicture::kCancelled;
  // Remembered before writing, so even a failed save sets the folder the next dialog starts in.
  context.lastSavedPicture = target;

  lcPicBmpFileWriter writer;
  // The format check follows the dialog, so an unsupported picture is reported only after a target
  // was chosen.
  if (writer.CanWrite(*picture) != lcPicFileWriter::kCanWrite)
    return Fail(context, eSavePicture::kUnsupported,
                u"Das Bildformat wird vom Dateiformat nicht unterstützt!");
  if (!writer.Create(target))
    return Fail(context, eSavePicture::kNotCreated, u"Die Datei kann nicht angelegt werden!");
  // Close puts the file in place only when all of it reached the disk; the writer drops it
  // otherwise, and the target stays as it was.
  if (writer.Write(*picture) != 0 || !writer.Close())
    return Fail(context, eSavePicture::kWriteFailed, u"Fehler beim Schreiben der Datei!");
  return eSavePicture::kSaved;
}
