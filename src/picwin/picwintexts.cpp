/*
 * Chooses the hint texts shown after file actions, builds the main window's caption and gives the
 * slide-show menu text. FileActionHint looks at the result first and then at the kind.
 * PicWinCaption joins a fixed prefix with the text, cut to a limit that depends on full screen.
 */
#include "picwin/picwintexts.h"

#include "fileops/fileaction.h"

namespace {

constexpr std::u16string_view kCaptionPrefix = u"LUMORA - ";

std::u16string_view DoneHint(int32_t kind) {
  switch (kind) {
    case FILE_ACTION_COPY:
      return u"Datei kopiert";
    case FILE_ACTION_MOVE:
      return u"Datei verschoben";
    case FILE_ACTION_DELETE:
      return u"Datei gelöscht";
    case FILE_ACTION_RENAME:
      return u"Datei umbenannt";
    default:
      // A done result with a kind not listed still yields a hint, so an unknown kind is shown to
      // the user.
      return u"Interner Fehler: Unbekannte Dateiaktion angefordert";
  }
}

// A copy or move whose target existed: the user chose in the questions what became of it.
std::u16string_view UnchangedHint(int32_t kind) {
  switch (kind) {
    case FILE_ACTION_COPY:
      return u"Datei kopieren:\r\nausgeführt oder abgebrochen\r\ngemäß Benutzerentscheidung";
    case FILE_ACTION_MOVE:
      return u"Datei verschieben:\r\nausgeführt oder abgebrochen\r\ngemäß Benutzerentscheidung";
    default:
      return {};
  }
}

}  // namespace

std::u16string_view FileActionHint(int32_t kind, int32_t result) {
  switch (result) {
    case FILE_ACTION_DONE:
      return DoneHint(kind);
    case FILE_ACTION_UNCHANGED:
      return UnchangedHint(kind);
    default:
      return {};
  }
}

std::u16string PicWinCaption(std::u16string_view text, bool fullScreen) {
  const size_t limit = fullScreen ? kFullScreenCaptionTextLimit : kFramedCaptionTextLimit;
  std::u16string caption(kCaptionPrefix);
  // substr from 0 never throws and keeps the whole text when it is shorter than the limit. A
  // 300-character text is cut to 259 characters when framed and to 270 in full screen.
  caption.append(text.substr(0, limit));
  return caption;
}

std::u16string_view SlideShowMenuText(bool running) {
  return running ? u"Stopp &Diashow\tF3" : u"Start &Diashow\tF3";
}
