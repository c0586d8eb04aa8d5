/*
 * Keeps the single pushed copy of globalOptions and applies the text of the option input box to
 * the record it is meant for.
 */
#include "shell/settings.h"

#include "shell/optiontokens.h"

bool PushOptions(cSettings& settings) {
  // Only one copy is held at a time. A second push leaves the first copy as it is and returns
  // false.
  if (settings.pushedOptions.inUse) return false;
  settings.pushedOptions.options = settings.globalOptions;
  settings.pushedOptions.inUse = true;
  return true;
}

bool PopOptions(cSettings& settings) {
  if (!settings.pushedOptions.inUse) return false;
  settings.globalOptions = settings.pushedOptions.options;
  settings.pushedOptions.inUse = false;
  return true;
}

int ApplyOptionInput(cSettings& settings, std::u16string_view text, bool forAllPictures) {
  // Text longer than kOptionInputMaxChars is cut off before it is parsed.
  text = text.substr(0, kOptionInputMaxChars);
  if (!forAllPictures)
    return ApplyOptionText(settings.pictureOptions, settings.windowState, text,
                           eOptionOrigin::inputThisPicture);
  const int recognised = ApplyOptionText(settings.globalOptions, settings.windowState, text,
                                         eOptionOrigin::inputAllPictures);
  // The edited globalOptions replace pictureOptions as a whole, so changes made earlier for this
  // picture alone are lost.
  settings.pictureOptions = settings.globalOptions;
  return recognised;
}
