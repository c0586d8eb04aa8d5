// What the pages of the settings sheet "Einstellungen" hold: each page copies the fields it shows
// from a settings record into the state of its controls (Load), and writes them back when the
// sheet closes with OK (Store). Store checks the typed values first and writes nothing when one
// cannot be stored; the error names the control the focus returns to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/options.h"
#include "shell/settingsfields.h"

// The help topics of the pages and dialogs.
enum : int {
  HELP_ZOOM_PAGE = 74,
  HELP_PICTURE_VIEW_PAGE = 75,
  HELP_FOLDER_VIEW_PAGE = 76,
  HELP_JOYSTICK_PAGE = 77,
  HELP_SLIDE_SHOW_OPTIONS = 107,
  HELP_PERFORMANCE_PAGE = 108,
  HELP_SCRIPT_PAGE = 110,
  HELP_THUMBNAIL_PAGE = 111,
};

// Page "Zoom".
struct cZoomPageState {
  enum : int {
    IDD = 3000,
    IDC_ORIGINAL = 3004,  // the auto-zoom radios 3004 to 3008
    IDC_FIXED = 3008,
    IDC_NO_SMOOTHING = 3012,
    IDC_BILINEAR = 3013,
    IDC_HERMITE = 3014,
    IDC_ZOOM_FACTOR = 3017,
    IDC_ZOOM_FACTOR_SPIN = 3018,
    IDC_DISTORT_ON = 3019,
    IDC_DISTORT = 3020,
    IDC_DISTORT_SPIN = 3021,
    IDC_SMOOTHING_ON = 3024,
    IDC_SHARP_TO_SOFT = 3027,
    IDC_SOFTER = 3028,
    IDC_ZOOM_STEPS = 3030,
  };
  static constexpr cIntRange kDistortRange{20, 500};

  int autoZoomIndex = 0;  // 0 to 4: the radios 3004 to 3008
  std::u16string zoomFactor;
  bool widthDistortOn = false;
  std::u16string widthDistort;
  bool smoothingOn = false;
  int smoothingIndex = 1;  // 0 to 4: the radios 3012, 3013, 3014, 3027, 3028
  int zoomStepIndex = 0;   // 0 to 2: "grob", "mittel", "fein"

  static cZoomPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  // The zoom factor's range: 1 to 10000, to 99999 while testing.
  static cIntRange ZoomFactorRange(const cOptions& options);
  bool operator==(const cZoomPageState&) const = default;
};

// Page "Bildansicht". The colours and item sets are edited by their buttons in the state.
struct cPicViewPageState {
  enum : int {
    IDD = 3100,
    IDC_FULL_SCREEN = 3101,
    IDC_TITLE_ALWAYS = 3107,
    IDC_TITLE_DISPLAY = 3108,
    IDC_AUTO_ROTATE = 3110,
    IDC_STATUS_ITEMS = 3111,
    IDC_WINDOW_COLOR = 3113,
    IDC_FULL_SCREEN_COLOR = 3114,
    IDC_WINDOW_COLOR_BOX = 3115,
    IDC_FULL_SCREEN_COLOR_BOX = 3116,
    IDC_TITLE_ITEMS = 3117,
    IDC_INTERVAL = 3118,
    IDC_ANIMATIONS = 3119,
    IDC_HIDE_POINTER = 3120,
  };

  bool fullScreen = false;
  bool autoRotate = false;
  bool playAnimations = false;
  bool hideMousePointer = false;
  std::u16string interval;
  int32_t windowBackColor = 0;
  int32_t fullScreenBackColor = 0;
  int32_t statusLineItems = 0;
  int32_t titleItems = 0;
  int titleDisplayIndex = 0;  // "keine", "unten", "oben", "unten und oben"
  bool titleAlwaysVisible = false;

  static cPicViewPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  bool operator==(const cPicViewPageState&) const = default;
};

// Page "Ordneransicht".
struct cFileViewPageState {
  enum : int { IDD = 3500, IDC_ALL_TYPES = 3501, IDC_NUMERIC_SORT = 3502, IDC_FAST_TREE = 3503 };

  bool showAllFileTypes = false;
  bool numericNameSort = false;
  bool fastTree = false;

  static cFileViewPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  bool operator==(const cFileViewPageState&) const = default;
};

// Page "Vorschau".
struct cThumbPageState {
  enum : int { IDD = 5000, IDC_SIZE = 5002 };
  static constexpr std::array<int32_t, 11> kSizes = {50,  60,  70,  80,  100, 120,
                                                     140, 160, 200, 240, 300};
  static constexpr int32_t kStandardSize = 100;

  int sizeIndex = -1;  // into kSizes; -1 when none is chosen

  // The combo's entries: "%d x %d pixel", the standard size with " (Standard)".
  static std::u16string EntryText(int32_t size);
  static cThumbPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  bool operator==(const cThumbPageState&) const = default;
};

// Page "Joystick".
struct cJoystickPageState {
  enum : int {
    IDD = 3700,
    IDC_ENABLED = 3701,
    IDC_BACKGROUND = 3702,
    IDC_INVERT_X = 3703,
    IDC_INVERT_Y = 3704,
  };

  bool enabled = false;
  bool inBackground = false;
  bool invertLeftRight = false;
  bool invertUpDown = false;

  static cJoystickPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  bool operator==(const cJoystickPageState&) const = default;
};

// Page "Leistung".
struct cPerformPageState {
  enum : int {
    IDD = 4600,
    IDC_PREFETCH = 4602,
    IDC_KEEP_PREVIOUS = 4603,
    IDC_WHEN_COMPLETE = 4604
  };

  bool prefetchNext = false;
  bool keepPrevious = false;
  bool showOnlyWhenComplete = false;

  static cPerformPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  bool operator==(const cPerformPageState&) const = default;
};

// Page "Script".
struct cScriptPageState {
  enum : int { IDD = 4900, IDC_EXTENSION = 4901, IDC_SHOW_SCRIPTS = 4903, IDC_ENCODING = 4904 };

  bool showScriptFiles = false;
  std::u16string extension;
  int encodingIndex = 0;  // "ANSI", "UTF-8", "UNICODE"

  static cScriptPageState Load(const cOptions& options);
  tFieldCheck Store(cOptions& options) const;
  bool operator==(const cScriptPageState&) const = default;
};
