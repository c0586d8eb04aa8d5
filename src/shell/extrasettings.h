// What the slide-show options dialog and the page of the undocumented settings hold, loaded from
// the settings and stored back with OK, like the pages of the settings sheet.
#pragma once

#include <string>

#include "shell/options.h"
#include "shell/settings.h"
#include "shell/settingsfields.h"

// Dialog "Diashow Optionen": both values go to globalOptions, the interval also to
// pictureOptions.
struct cSlideShowOptionsState {
  enum : int { IDD = 4500, IDC_INTERVAL = 4501, IDC_REPEAT = 4502 };

  bool repeat = false;
  std::u16string interval;

  static cSlideShowOptionsState Load(const cOptions& options);
  tFieldCheck Store(cSettings& settings) const;
  bool operator==(const cSlideShowOptionsState&) const = default;
};

// Page "Undokum." of the sheet "Undokum. Einstellungen".
struct cUndocPageState {
  enum : int { IDD = 4300, IDC_BUTTON_DELAY = 4302, IDC_ASYNC_READ = 4303 };
  // What the field takes, and what is stored of it.
  static constexpr cIntRange kDelayRange{0, 10000};
  static constexpr cIntRange kStoredDelayRange{0, 2000};

  std::u16string buttonDelay;
  bool asyncFileRead = false;

  static cUndocPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  bool operator==(const cUndocPageState&) const = default;
};
