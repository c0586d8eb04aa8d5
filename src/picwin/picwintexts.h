// The texts the picture windows show: the hints after file actions, the mark file and script
// lines, the main window's caption, and the changing menu text of the slide show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::u16string_view kHintMarkLineWritten = u"Dateiname geschrieben";
inline constexpr std::u16string_view kHintScriptLineDeleted = u"Scriptzeile gelöscht";
inline constexpr std::u16string_view kHintScriptLineRestored =
    u"Scriptzeile löschen\nrückgängig gemacht";

// The hint after a file action of kind (FILE_ACTION_...) that ended with result
// (FILE_ACTION_DONE, _UNCHANGED, ...); empty when the action shows no hint, because the action
// itself has reported what happened.
std::u16string_view FileActionHint(int32_t kind, int32_t result);

// The caption of the main window while a picture window shows text (the current file, cut to
// its limit).
inline constexpr size_t kFramedCaptionTextLimit = 259;
inline constexpr size_t kFullScreenCaptionTextLimit = 270;
std::u16string PicWinCaption(std::u16string_view text, bool fullScreen);

// The menu text of the slide-show command: what choosing it will do.
std::u16string_view SlideShowMenuText(bool running);
