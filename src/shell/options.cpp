/*
 * Builds the one table that ties each option key to a member of cOptions, with its kind, default,
 * range, letter table and whether it is saved. The default constructor, the lookup by key, the
 * per-field compare and copy, and the option-text reader and writer all walk this table. Rows
 * marked ACTION have no accessor and stand for keys whose whole value is handled elsewhere.
 */
#include "shell/options.h"

#include "info/itemsets.h"
#include "support/paths.h"

namespace {

using K = eOptionKind;

// A letter table maps the first character of a value (or, for bit fields, every character) to a
// number. Reading looks letters up in upper case; writing emits the first row holding the value,
// in lower case.
constexpr cLetterRow kZoomModes[] = {{u'0', 0}, {u'A', -1}, {u'L', -2}, {u'H', -3}, {u'F', -4}};
// Both "2" and "0" read as -2, but -2 is written back as "2", its first row.
constexpr cLetterRow kSmoothingMethods[] = {{u'1', -1}, {u'2', -2}, {u'3', -3}, {u'4', -4},
                                            {u'5', -5}, {u'6', -6}, {u'0', -2}};
constexpr cLetterRow kSmoothingMask[] = {{u'0', 0}, {u'1', 7}, {u'A', 7}, {u'D', 7}, {u'U', 7}};
// pictureMode 0 is reached from W, A or 0 and is written back as "w".
constexpr cLetterRow kPictureModes[] = {{u'S', -1}, {u'W', 0}, {u'A', 0}, {u'0', 0}};
constexpr cLetterRow kTitleDisplay[] = {{u'0', 0}, {u'1', 1}, {u'2', 2}, {u'3', 3}};
constexpr cLetterRow kFolderTreeFlags[] = {{u'0', 0}, {u'F', 1}};
constexpr cLetterRow kJoystickInvert[] = {{u'0', 0}, {u'H', 1}, {u'V', 2}};
constexpr cLetterRow kScriptEncodings[] = {{u'A', 1}, {u'C', 2}, {u'U', 3}};
constexpr cLetterRow kFolderViewModes[] = {{u'L', 0}, {u'D', 1}, {u'T', 2}};
// The letters run against the values: "0" sets openFileMode 1 and "1" sets 0.
constexpr cLetterRow kOpenFileModes[] = {{u'0', 1}, {u'1', 0}};
constexpr cLetterRow kWindowOptionY[] = {{u'0', 0}, {u'C', 1}, {u'M', 2}};
constexpr cLetterRow kConfigLocations[] = {{u'A', 1}, {u'P', 2}};
constexpr cLetterRow kSlideShowFlags[] = {{u'0', 0}, {u'R', 1}};
constexpr cLetterRow kSortKeys[] = {{u'N', 1}, {u'S', 2}, {u'D', 3}, {u'T', 8}, {u'R', 9}};
constexpr cLetterRow kQuickActionTargets[] = {{u'P', 0}, {u'T', 1}};
constexpr cLetterRow kQuickActionSpace[] = {{u'0', 0}, {u'C', 1}, {u'M', 2}};
// The default flags of the ww row, 11 (append, space writes, relative), are written back as "abr".
constexpr cLetterRow kMarkFileFlags[] = {{u'A', MARKFILE_APPEND},
                                         {u'B', MARKFILE_SPACE_WRITES},
                                         {u'P', MARKFILE_ASK_REMARK},
                                         {u'R', MARKFILE_RELATIVE},
                                         {u'0', 0}};

// These are capture-less lambdas, so each converts to the plain function pointer that cOptionField
// holds. The returned reference serves both reading and writing.
#define NUM(member) [](cOptions& o) -> int32_t& { return o.member; }
#define TXT(member) [](cOptions& o) -> std::u16string& { return o.member; }

// Field rows: key, kind, accessor, default, range, letters, persistent. ACTION rows are keys
// that act on more than one plain field (the file-type table, the window geometry).
#define NUMERIC(key, kind, member, def, lo, hi, letters, persistent)      \
  cOptionField {                                                          \
    key, kind, NUM(member), nullptr, def, {}, lo, hi, letters, persistent \
  }
// Text rows keep the longest allowed text in the maximum slot and have a numeric default of 0.
#define TEXTUAL(key, kind, member, def, longest, persistent)            \
  cOptionField {                                                        \
    key, kind, nullptr, TXT(member), 0, def, 0, longest, {}, persistent \
  }
// ACTION rows have neither accessor, so the constructor, Equal and Copy pass over them.
#define ACTION(key, kind)                               \
  cOptionField {                                        \
    key, kind, nullptr, nullptr, 0, {}, 0, 0, {}, false \
  }

// The row order is the search order of FindOptionField and the order in which the constructor
// writes defaults.
const cOptionField kFields[] = {
    // The persistent block.
    NUMERIC(u"zm", K::kLetter, autoZoomMode, -2, 0, 0, kZoomModes, true),
    NUMERIC(u"zf", K::kInt, zoomFactorPercent, 100, 1, 10000, {}, true),
    NUMERIC(u"zs", K::kInt, zoomStepSet, 1, 1, 3, {}, true),
    NUMERIC(u"zi", K::kLetter, smoothingMethod, -2, 0, 0, kSmoothingMethods, true),
    NUMERIC(u"zj", K::kBits, smoothingMask, 7, 0, 0, kSmoothingMask, true),
    NUMERIC(u"zb", K::kInt, widthDistortPercent, 100, 20, 500, {}, true),
    NUMERIC(u"pm", K::kLetter, pictureMode, 0, 0, 0, kPictureModes, true),
    NUMERIC(u"di", K::kSeconds, slideShowIntervalMs, 6000, 1, 3600000, {}, true),
    NUMERIC(u"ph", K::kLetter, titleDisplay, 1, 0, 0, kTitleDisplay, true),
    NUMERIC(u"pj", K::kDigit, titleAlwaysVisible, 0, 0, 1, {}, true),
    NUMERIC(u"po", K::kDigit, autoRotate, 0, 0, 1, {}, true),
    NUMERIC(u"ps", K::kItemSet, statusLineItems, 0x1000002F, ITEMSET_KIND_STATUS, 0, {}, true),
    NUMERIC(u"pi", K::kItemSet, titleItems, 0x10000030, ITEMSET_KIND_TITLE, 0, {}, true),
    NUMERIC(u"pc", K::kHexColor, fullScreenBackColor, 0x000000, 0, 0xFFFFFF, {}, true),
    NUMERIC(u"pb", K::kHexColor, windowBackColor, 0x808080, 0, 0xFFFFFF, {}, true),
    NUMERIC(u"fa", K::kDigit, showAllFileTypes, 0, 0, 1, {}, true),
    NUMERIC(u"fc", K::kDigit, numericNameSort, 1, 0, 1, {}, true),
    NUMERIC(u"fb", K::kBits, folderTreeFlags, 1, 0, 0, kFolderTreeFlags, true),
    NUMERIC(u"ja", K::kDigit, joystickEnabled, 0, 0, 1, {}, true),
    NUMERIC(u"jb", K::kDigit, joystickInBackground, 0, 0, 1, {}, true),
    NUMERIC(u"jr", K::kBits, joystickInvert, 0, 0, 0, kJoystickInvert, true),
    NUMERIC(u"ha", K::kBool, asyncFileRead, 1, 0, 1, {}, true),
    NUMERIC(u"hb", K::kBool, prefetchNext, 1, 0, 1, {}, true),
    NUMERIC(u"hc", K::kBool, keepPrevious, 1, 0, 1, {}, true),
    NUMERIC(u"hd", K::kBool, showOnlyWhenComplete, 0, 0, 1, {}, true),
    NUMERIC(u"pa", K::kBool, playAnimations, 1, 0, 1, {}, true),
    TEXTUAL(u"fxe", K::kExtension, scriptExtension, u"lmscript", kMaxScriptExtension, true),
    NUMERIC(u"fxd", K::kBool, showScriptFiles, 1, 0, 1, {}, true),
    NUMERIC(u"pef", K::kBool, hideMousePointer, 1, 0, 1, {}, true),
    NUMERIC(u"sew", K::kLetter, scriptEncoding, 1, 0, 0, kScriptEncodings, true),
    NUMERIC(u"fts", K::kThumbSize, thumbSize, 100, 0, 0, {}, true),
    NUMERIC(u"fm", K::kLetter, folderViewMode, 0, 0, 0, kFolderViewModes, true),
    // For the current run only.
    NUMERIC(u"za", K::kDigit, widthDistortOn, 0, 0, 1, {}, false),
    NUMERIC(u"ds", K::kDigit, slideShowRunning, 0, 0, 1, {}, false),
    NUMERIC(u"fu", K::kLetter, openFileMode, 0, 0, 0, kOpenFileModes, false),
    NUMERIC(u"wy", K::kLetter, windowOptionY, 0, 0, 0, kWindowOptionY, false),
    NUMERIC(u"wt", K::kInt, testLevel, 0, 0, 9999, {}, false),
    NUMERIC(u"wq", K::kInt, memoryLimitMb, 0, 0, 4095, {}, false),
    NUMERIC(u"wh", K::kInt, joystickButtonDelayMs, 0, 0, 2000, {}, false),
    NUMERIC(u"pp", K::kDigit, forcedOrientation, 0, 0, 8, {}, false),
    NUMERIC(u"wu", K::kInt, undocumentedMode, 0, 0, 1, {}, false),
    NUMERIC(u"pk", K::kDigit, keepSection, 0, 0, 1, {}, false),
    NUMERIC(u"ac", K::kLetter, configLocation, 1, 0, 0, kConfigLocations, false),
    NUMERIC(u"aa", K::kInt, autoSave, 1, 0, 1, {}, false),
    NUMERIC(u"ab", K::kInt, saveOverrides, 0, 0, 1, {}, false),
    NUMERIC(u"df", K::kBits, slideShowFlags, 0, 0, 0, kSlideShowFlags, false),
    NUMERIC(u"wo", K::kInt, windowOptionO, 0, 0, 1, {}, false),
    NUMERIC(u"wi", K::kInt, fileIconSize, 0, 0, 32, {}, false),
    NUMERIC(u"wmm", K::kInt, monitorMode, 0, 0, 3, {}, false),
    NUMERIC(u"fs", K::kLetter, fileSortKey, 1, 0, 0, kSortKeys, false),
    NUMERIC(u"qa", K::kInt, quickAction.enabled, 0, 0, 1, {}, false),
    NUMERIC(u"qc", K::kLetter, quickAction.targetIsDirect, 0, 0, 0, kQuickActionTargets, false),
    NUMERIC(u"qb", K::kLetter, quickAction.spaceAction, 0, 0, 0, kQuickActionSpace, false),
    TEXTUAL(u"qd", K::kFolder, quickAction.targetFolder, u"", lm::kMaxPath, false),
    NUMERIC(u"ww", K::kBits, markFile.flags, 11, 0, 0, kMarkFileFlags, false),
    TEXTUAL(u"wx", K::kMarkFile, markFile.path, u"", lm::kMaxPath, false),
    ACTION(u"ft", K::kFileType),
    ACTION(u"aw", K::kGeometry),
};

#undef NUM
#undef TXT
#undef NUMERIC
#undef TEXTUAL
#undef ACTION

}  // namespace

// Rows with no accessor compare as equal, so they never make two records differ.
bool cOptionField::Equal(const cOptions& a, const cOptions& b) const {
  if (number) return Get(a) == Get(b);
  if (text) return GetText(a) == GetText(b);
  return true;
}

// For an ACTION row neither branch runs, and target is left unchanged.
void cOptionField::Copy(cOptions& target, const cOptions& source) const {
  if (number) number(target) = Get(source);
  if (text) text(target) = GetText(source);
}

std::span<const cOptionField> OptionFields() {
  return kFields;
}

// A linear search for an exact match, so the key must already be lower case, as LongFormField
// makes it.
const cOptionField* FindOptionField(std::u16string_view key) {
  for (const cOptionField& field : kFields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

// The in-class initializers first set every member to 0, and this loop then writes each row's
// default. Members without a row (the reserved fields, fileSortDescending, mainWindowGeometry,
// targetVerified, browseStart) keep their initializer values.
cOptions::cOptions() {
  for (const cOptionField& field : kFields) {
    if (field.number) field.number(*this) = field.defaultValue;
    if (field.text) field.text(*this) = field.defaultText;
  }
}
