// The settings record: every user-adjustable value with its option key, kind, default and range,
// the window state saved with the configuration, and the copy a script's options are kept apart
// from. The live instances belong to cSettings (shell/settings.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A geometry value the platform chooses.
inline constexpr int32_t GEOMETRY_UNSET = INT32_MIN;

// Flags of cWindowGeometry.
enum : int32_t {
  GEOMETRY_SET = 1,
  GEOMETRY_MAXIMIZED = 2,
  GEOMETRY_FROM_COMMAND_LINE = 4,
};

struct cQuickActionOptions {
  int32_t enabled = 0;
  int32_t targetVerified = 0;  // run-time flag, never saved
  int32_t targetIsDirect = 0;  // 0 ask for folder and name, 1 straight into the target folder
  int32_t spaceAction = 0;     // 0 none, 1 copy, 2 move
  std::u16string targetFolder;
  std::u16string browseStart;
  bool operator==(const cQuickActionOptions&) const = default;
};

// Flags of cMarkFileOptions.
enum : int32_t {
  MARKFILE_APPEND = 1,
  MARKFILE_SPACE_WRITES = 2,
  MARKFILE_ASK_REMARK = 4,
  MARKFILE_RELATIVE = 8,
};

struct cMarkFileOptions {
  int32_t flags = 0;
  std::u16string path;
  bool operator==(const cMarkFileOptions&) const = default;
};

// The main window's position and size in pixels; each value may be GEOMETRY_UNSET.
struct cWindowGeometry {
  int32_t x = GEOMETRY_UNSET;
  int32_t y = GEOMETRY_UNSET;
  int32_t width = GEOMETRY_UNSET;
  int32_t height = GEOMETRY_UNSET;
  int32_t flags = 0;
  bool operator==(const cWindowGeometry&) const = default;
};

// The settings record. A default-constructed record holds every field's default.
struct cOptions {
  cOptions();

  // Persistent block: saved in the configuration file and kept apart from command-line overrides.
  int32_t autoZoomMode = 0;  // 0 natural size, -1 window, -2 window if too big, -3 half, -4 fixed
  int32_t zoomFactorPercent = 0;
  int32_t zoomStepSet = 0;      // 1 coarse, 2 medium, 3 fine
  int32_t smoothingMethod = 0;  // -1 none, -2 bilinear, -3 Hermite, -4..-6 size dependent
  int32_t smoothingMask = 0;    // 7 on, 0 off
  int32_t widthDistortPercent = 0;
  int32_t pictureMode = 0;  // -1 full screen, 0 framed window
  int32_t slideShowIntervalMs = 0;
  int32_t titleDisplay = 0;  // 0 none, 1 bottom, 2 top, 3 both
  int32_t titleAlwaysVisible = 0;
  int32_t reserved0 = 0;
  int32_t autoRotate = 0;
  int32_t statusLineItems = 0;  // item sets
  int32_t titleItems = 0;
  int32_t fullScreenBackColor = 0;  // 0x00BBGGRR
  int32_t windowBackColor = 0;
  int32_t showAllFileTypes = 0;
  int32_t numericNameSort = 0;
  int32_t folderTreeFlags = 0;  // 1 fast simplified tree
  int32_t joystickEnabled = 0;
  int32_t joystickInBackground = 0;
  int32_t joystickInvert = 0;  // 1 left/right, 2 up/down
  int32_t asyncFileRead = 0;
  int32_t prefetchNext = 0;
  int32_t keepPrevious = 0;
  int32_t showOnlyWhenComplete = 0;
  int32_t playAnimations = 0;
  std::u16string scriptExtension;  // at most kMaxScriptExtension characters
  int32_t showScriptFiles = 0;
  int32_t hideMousePointer = 0;
  int32_t scriptEncoding = 0;  // 1 ANSI, 2 UTF-8, 3 UTF-16
  int32_t thumbSize = 0;
  int32_t folderViewMode = 0;  // 0 list, 1 details, 2 thumbnails

  // Fields for the current run only.
  int32_t reserved1 = 0;
  int32_t widthDistortOn = 0;
  int32_t slideShowRunning = 0;
  int32_t reserved2 = 0;
  int32_t openFileMode = 0;
  int32_t windowOptionY = 0;
  int32_t testLevel = 0;
  int32_t memoryLimitMb = 0;
  int32_t joystickButtonDelayMs = 0;
  int32_t forcedOrientation = 0;
  int32_t undocumentedMode = 0;
  int32_t keepSection = 0;
  int32_t configLocation = 0;  // 1 user's configuration folder, 2 installation folder
  int32_t autoSave = 0;
  int32_t saveOverrides = 0;
  int32_t slideShowFlags = 0;  // 1 restart at the end
  int32_t windowOptionO = 0;
  int32_t fileIconSize = 0;
  int32_t monitorMode = 0;
  int32_t fileSortKey = 0;  // 1 name, 2 size, 3 date, 8 type, 9 random
  int32_t fileSortDescending = 0;
  cQuickActionOptions quickAction;
  cMarkFileOptions markFile;
  cWindowGeometry mainWindowGeometry;

  bool operator==(const cOptions&) const = default;
};

inline constexpr size_t kMaxScriptExtension = 15;

// How an option value is read and written.
enum class eOptionKind : uint8_t {
  kDigit,      // one digit within the range
  kInt,        // a decimal number clamped to the range
  kBool,       // a number: 0 or 1
  kLetter,     // the first character looked up in the letter table
  kBits,       // every character up to a blank looked up, the values OR-ed
  kHexColor,   // 1 to 8 hex digits; an invalid value gives the default
  kSeconds,    // seconds with up to three decimals, held in milliseconds
  kItemSet,    // an item set of the status line (range 1) or title (range 2)
  kExtension,  // the script extension
  kThumbSize,  // snapped down to the thumbnail sizes
  kFolder,     // the whole value as a folder
  kMarkFile,   // the whole value made absolute
  kFileType,   // name=like: a file extension read as another one
  kGeometry,   // x,y,w,h of the main window
};

struct cLetterRow {
  char16_t letter;  // upper case
  int32_t value;
};

// One field of the settings record as the option texts and the configuration file see it.
struct cOptionField {
  std::u16string_view key;  // two or three lower-case letters
  eOptionKind kind;
  int32_t& (*number)(cOptions&);       // numeric fields
  std::u16string& (*text)(cOptions&);  // text fields
  int32_t defaultValue;
  std::u16string_view defaultText;
  int32_t minimum;  // Int, Digit: the range; ItemSet: the kind
  int32_t maximum;  // Int, Digit: the range; text fields: the longest text
  std::span<const cLetterRow> letters;
  bool persistent;

  int32_t Get(const cOptions& options) const {
    return number(const_cast<cOptions&>(options));  // the accessor only reads here
  }
  const std::u16string& GetText(const cOptions& options) const {
    return text(const_cast<cOptions&>(options));
  }
  // The field's value in a and b is the same.
  bool Equal(const cOptions& a, const cOptions& b) const;
  // Copies the field's value from source to target.
  void Copy(cOptions& target, const cOptions& source) const;
};

// Every field with a key, in record order.
std::span<const cOptionField> OptionFields();
// The field of a key (lower case), or nullptr.
const cOptionField* FindOptionField(std::u16string_view key);

// Window placement as the platform reports it: flags, show state, minimized and maximized
// positions and the normal rectangle.
struct cWindowPlacement {
  bool valid = false;
  int32_t flags = 0;
  int32_t showCmd = 0;
  int32_t minX = 0;
  int32_t minY = 0;
  int32_t maxX = 0;
  int32_t maxY = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const cWindowPlacement&) const = default;
};

// The state of the windows that is saved with the configuration.
struct cWindowState {
  cWindowPlacement mainWindowPlacement;
  cWindowPlacement capturedPlacement;  // taken when the main window closes; not saved directly
  bool splitterValid = false;
  int32_t splitterPosition = 0;
  bool printSettingsValid = false;
  std::array<int32_t, 7> printSettings{};  // flags, left, top, right, bottom, width, height
  bool operator==(const cWindowState&) const = default;
};

// A copy of globalOptions held while a script with option lines is open.
struct cPushedOptions {
  cOptions options;
  bool inUse = false;
};

// The option input box: its title and labels.
inline constexpr std::u16string_view kOptionInputTitle = u"Optionen";
inline constexpr std::u16string_view kOptionInputLabelAll = u"Optionen für alle Bilder:";
inline constexpr std::u16string_view kOptionInputLabelThis = u"Optionen für dieses Bild:";
inline constexpr size_t kOptionInputMaxChars = 127;
