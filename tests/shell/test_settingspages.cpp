// The pages of the settings dialogs without their windows: what each page shows of a settings
// record, what it writes back, the checks of the typed values and their messages.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "helpers/changedoptions.h"
#include "shell/extrasettings.h"
#include "shell/settingsfields.h"
#include "shell/settingspages.h"
#include "support/utf.h"

namespace {

// gtest prints UTF-8 strings readably, so u16 texts are converted before they are compared or
// traced.
std::string Utf8(std::u16string_view text) {
  return lm::ToUtf8(text);
}

// The sheet's record, with the fast tree off beside other tree bits and the fields of the
// slide-show and undocumented pages changed as well.
cOptions Changed() {
  cOptions o = lmtest::ChangedOptions();
  // 6 leaves bit 1 clear. Storing the default file-view page sets it again and gives 7.
  o.folderTreeFlags = 6;  // the fast tree off, other bits on
  o.asyncFileRead = 0;
  o.slideShowFlags = 1;
  o.joystickButtonDelayMs = 1500;
  return o;
}

// Loading a page from the changed record and storing it back leaves the record as it was;
// storing it into a default record carries the page's fields over.
template <typename State>
void ExpectRoundTrip(const char* name) {
  // The round trip proves Load and Store are inverse on both a changed record and a default one.
  SCOPED_TRACE(name);
  const cOptions changed = Changed();
  const State state = State::Load(changed);

  cOptions same = changed;
  EXPECT_FALSE(state.Store(same).has_value());
  EXPECT_TRUE(same == changed);

  cOptions fresh;
  // Guards the second half: if the page showed the same on a default record, storing into it would
  // prove nothing.
  ASSERT_FALSE(State::Load(fresh) == state) << "the page shows nothing of the changes";
  EXPECT_FALSE(state.Store(fresh).has_value());
  EXPECT_TRUE(State::Load(fresh) == state);
}

TEST(SettingsPages, EveryPageStoresWhatItLoaded) {
  ExpectRoundTrip<cZoomPageState>("Zoom");
  ExpectRoundTrip<cPicViewPageState>("Bildansicht");
  ExpectRoundTrip<cFileViewPageState>("Ordneransicht");
  ExpectRoundTrip<cThumbPageState>("Vorschau");
  ExpectRoundTrip<cJoystickPageState>("Joystick");
  ExpectRoundTrip<cPerformPageState>("Leistung");
  ExpectRoundTrip<cScriptPageState>("Script");
  ExpectRoundTrip<cUndocPageState>("Undokum.");
}

// Each page is loaded from a default record and stored into the changed one. Fields of other pages
// must keep their changed values.
TEST(SettingsPages, PagesWriteOnlyTheirOwnFields) {
  // Storing the default pages into the changed record touches only the fields each page shows.
  const cOptions changed = Changed();
  cOptions o = changed;
  cZoomPageState::Load(cOptions()).Store(o);
  EXPECT_EQ(o.zoomFactorPercent, 100);
  EXPECT_EQ(o.slideShowIntervalMs, changed.slideShowIntervalMs);
  EXPECT_EQ(o.thumbSize, changed.thumbSize);
  o = changed;
  cFileViewPageState::Load(cOptions()).Store(o);
  EXPECT_EQ(o.folderTreeFlags, 7);  // the fast tree on, the other bits kept
  EXPECT_EQ(o.zoomFactorPercent, changed.zoomFactorPercent);
  o = changed;
  o.joystickInvert = 6;
  cJoystickPageState joystick = cJoystickPageState::Load(o);
  joystick.invertLeftRight = true;
  joystick.invertUpDown = false;
  // 6 has bit 2 set and bit 1 set. Left-right sets bit 0, up-down false clears bit 1, bit 2 is
  // kept, and the result is 5.
  joystick.Store(o);
  EXPECT_EQ(o.joystickInvert, 5);
}

TEST(ZoomPage, ShowsTheRadiosOfTheSettings) {
  struct cCase {
    int32_t autoZoomMode;
    int autoZoomIndex;
    int32_t smoothingMethod;
    int smoothingIndex;
    int32_t zoomStepSet;
    int zoomStepIndex;
  };
  // Auto zoom modes 0 to -4 map to radios 0 to 4, and anything else to 0. Smoothing -1, -2, -3 and
  // -5 map to 0 to 3, while both -4 and -6 map to 4. Unknown values do not all share a radio:
  // smoothing 7 shows 1 and step set 9 shows 2.
  const cCase cases[] = {
      {0, 0, -1, 0, 1, 0},  {-1, 1, -2, 1, 2, 1}, {-2, 2, -3, 2, 3, 2}, {-3, 3, -5, 3, 0, 0},
      {-4, 4, -4, 4, 9, 2}, {5, 0, -6, 4, 2, 1},  {-5, 0, 7, 1, 1, 0},
  };
  for (const cCase& c : cases) {
    cOptions o;
    o.autoZoomMode = c.autoZoomMode;
    o.smoothingMethod = c.smoothingMethod;
    o.zoomStepSet = c.zoomStepSet;
    const cZoomPageState state = cZoomPageState::Load(o);
    EXPECT_EQ(state.autoZoomIndex, c.autoZoomIndex) << c.autoZoomMode;
    EXPECT_EQ(state.smoothingIndex, c.smoothingIndex) << c.smoothingMethod;
    EXPECT_EQ(state.zoomStepIndex, c.zoomStepIndex) << c.zoomStepSet;
  }
}

// Radio 4 stores -6 for smoothing, never -4, so a record holding -4 is rewritten on any store.
TEST(ZoomPage, StoresTheRadiosAsSettings) {
  const int32_t modes[] = {0, -1, -2, -3, -4};
  const int32_t methods[] = {-1, -2, -3, -5, -6};
  for (int i = 0; i < 5; ++i) {
    cOptions o;
    cZoomPageState state = cZoomPageState::Load(o);
    state.autoZoomIndex = i;
    state.smoothingIndex = i;
    ASSERT_FALSE(state.Store(o).has_value());
    EXPECT_EQ(o.autoZoomMode, modes[i]);
    EXPECT_EQ(o.smoothingMethod, methods[i]);
  }
}

TEST(ZoomPage, SofterStoresTheNewMethodEvenFromTheOldOne) {
  cOptions o;
  o.smoothingMethod = -4;
  ASSERT_FALSE(cZoomPageState::Load(o).Store(o).has_value());
  EXPECT_EQ(o.smoothingMethod, -6);
}

// Any non-zero mask loads as checked. Storing it writes 7 whatever bits the mask held, and 0 when
// unchecked.
TEST(ZoomPage, SmoothingBoxStoresSevenOrZero) {
  cOptions o;
  o.smoothingMask = 5;
  cZoomPageState state = cZoomPageState::Load(o);
  EXPECT_TRUE(state.smoothingOn);
  state.Store(o);
  EXPECT_EQ(o.smoothingMask, 7);
  state.smoothingOn = false;
  state.Store(o);
  EXPECT_EQ(o.smoothingMask, 0);
}

// Out-of-range values are shown clamped, 20000 as 10000 and 5 as 20. With test level 1 the upper
// limit rises and 20000 is shown as it is.
TEST(ZoomPage, FieldsAreShownClampedIntoTheirRanges) {
  cOptions o;
  o.zoomFactorPercent = 20000;
  o.widthDistortPercent = 5;
  cZoomPageState state = cZoomPageState::Load(o);
  EXPECT_EQ(state.zoomFactor, u"10000");
  EXPECT_EQ(state.widthDistort, u"20");
  o.testLevel = 1;
  EXPECT_EQ(cZoomPageState::Load(o).zoomFactor, u"20000");
}

TEST(ZoomPage, RefusesNumbersOutsideTheRangesAndWritesNothing) {
  struct cCase {
    std::u16string zoomFactor;
    std::u16string widthDistort;
    int32_t testLevel;
    int control;
    std::u16string message;
  };
  const std::u16string factorMessage =
      u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von 1 bis 10000 ein.";
  const std::u16string distortMessage =
      u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von 20 bis 500 ein.";
  // Text with letters after digits, as "12a", and empty text are refused like out-of-range
  // numbers. Test level 1 raises the upper limit to 99999, which the message names.
  const cCase cases[] = {
      {u"0", u"100", 0, cZoomPageState::IDC_ZOOM_FACTOR, factorMessage},
      {u"10001", u"100", 0, cZoomPageState::IDC_ZOOM_FACTOR, factorMessage},
      {u"abc", u"100", 0, cZoomPageState::IDC_ZOOM_FACTOR, factorMessage},
      {u"", u"100", 0, cZoomPageState::IDC_ZOOM_FACTOR, factorMessage},
      {u"12a", u"100", 0, cZoomPageState::IDC_ZOOM_FACTOR, factorMessage},
      {u"100000", u"100", 1, cZoomPageState::IDC_ZOOM_FACTOR,
       u"Ungültige Eingabe!\n\nGeben Sie eine Zahl von 1 bis 99999 ein."},
      {u"100", u"501", 0, cZoomPageState::IDC_DISTORT, distortMessage},
      {u"100", u"19", 0, cZoomPageState::IDC_DISTORT, distortMessage},
      {u"100", u"-20", 0, cZoomPageState::IDC_DISTORT, distortMessage},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(Utf8(c.zoomFactor) + " / " + Utf8(c.widthDistort));
    cOptions o = Changed();
    o.testLevel = c.testLevel;
    const cOptions before = o;
    cZoomPageState state = cZoomPageState::Load(o);
    state.zoomFactor = c.zoomFactor;
    state.widthDistort = c.widthDistort;
    // A radio is set as well, so the comparison covers a field the page writes without any check.
    state.autoZoomIndex = 0;
    const tFieldCheck error = state.Store(o);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->control, c.control);
    EXPECT_EQ(Utf8(error->message), Utf8(c.message));
    // The record must equal its copy, so the checks run before any field is written.
    EXPECT_TRUE(o == before);
  }
}

// Blanks around the number are accepted and both limits are inclusive. Test level 3 also accepts
// 99999.
TEST(ZoomPage, AcceptsTheLimitsAndBlanksAroundTheNumber) {
  cOptions o;
  cZoomPageState state = cZoomPageState::Load(o);
  state.zoomFactor = u" 10000 ";
  state.widthDistort = u"500";
  ASSERT_FALSE(state.Store(o).has_value());
  EXPECT_EQ(o.zoomFactorPercent, 10000);
  EXPECT_EQ(o.widthDistortPercent, 500);
  o.testLevel = 3;
  state.zoomFactor = u"99999";
  ASSERT_FALSE(state.Store(o).has_value());
  EXPECT_EQ(o.zoomFactorPercent, 99999);
}

TEST(SecondsField, IsShownWithOneToThreeDecimals) {
  const std::tuple<int32_t, std::u16string> cases[] = {{6000, u"6,0"},       {2500, u"2,5"},
                                                       {125, u"0,125"},      {0, u"0,0"},
                                                       {3600000, u"3600,0"}, {2250, u"2,25"}};
  // Milliseconds become seconds with a comma and at least one decimal. Trailing zeros are dropped:
  // 2250 becomes "2,25" and 6000 "6,0".
  for (const auto& [ms, text] : cases) EXPECT_EQ(Utf8(FormatSecondsField(ms)), Utf8(text));
}

TEST(SecondsField, ReadsCommaOrPointAndThreeDecimals) {
  // A point is read like a comma. Decimals past the third are cut off, not rounded: "2,2567" gives
  // 2256.
  const std::tuple<std::u16string, int32_t> good[] = {{u"2,25", 2250},      {u"2,2567", 2256},
                                                      {u"2.5", 2500},       {u"0", 0},
                                                      {u" 3600 ", 3600000}, {u"0,001", 1}};
  for (const auto& [text, ms] : good) {
    SCOPED_TRACE(Utf8(text));
    ASSERT_TRUE(ParseSecondsField(text).has_value());
    EXPECT_EQ(*ParseSecondsField(text), ms);
  }
  // The range is 0 to 3600 seconds, so "3600,001" is refused. A minus sign and empty text are
  // refused as well.
  for (std::u16string_view bad : {u"abc", u"", u"-1", u"3600,001", u"99999"})
    EXPECT_FALSE(ParseSecondsField(bad).has_value()) << Utf8(bad);
  EXPECT_EQ(Utf8(SecondsRangeMessage()),
            "Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,0 bis 3600,0 ein.");
}

TEST(PicViewPage, IntervalIsCheckedAndZeroIsKept) {
  cOptions o = Changed();
  const cOptions before = o;
  cPicViewPageState state = cPicViewPageState::Load(o);
  // The changed record holds 2250 ms for its interval, shown with the seconds format.
  EXPECT_EQ(state.interval, u"2,25");
  state.interval = u"zwei";
  const tFieldCheck error = state.Store(o);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->control, cPicViewPageState::IDC_INTERVAL);
  EXPECT_EQ(error->message, SecondsRangeMessage());
  EXPECT_TRUE(o == before);
  // Zero is within the range, so it is stored, not replaced by a default.
  state.interval = u"0";
  ASSERT_FALSE(state.Store(o).has_value());
  EXPECT_EQ(o.slideShowIntervalMs, 0);
}

TEST(PicViewPage, ShowsTheTitlePlaceAndFullScreen) {
  cOptions o;
  for (int32_t display : {0, 1, 2, 3, 4, -1}) {
    o.titleDisplay = display;
    // Title places 1 to 3 are shown as themselves. 0, 4 and -1 all show radio 0.
    EXPECT_EQ(cPicViewPageState::Load(o).titleDisplayIndex,
              display >= 1 && display <= 3 ? display : 0);
  }
  o.pictureMode = 1;  // only -1 is full screen
  cPicViewPageState state = cPicViewPageState::Load(o);
  EXPECT_FALSE(state.fullScreen);
  state.Store(o);
  EXPECT_EQ(o.pictureMode, 0);
}

TEST(ThumbPage, ListsTheSizesWithTheStandardMarked) {
  EXPECT_EQ(Utf8(cThumbPageState::EntryText(100)), "100 x 100 pixel (Standard)");
  EXPECT_EQ(Utf8(cThumbPageState::EntryText(50)), "50 x 50 pixel");
  cOptions o;
  o.thumbSize = 100;
  // 100 is the fifth size in the list. An unlisted size shows the first entry.
  EXPECT_EQ(cThumbPageState::Load(o).sizeIndex, 4);
  o.thumbSize = 90;  // not one of the sizes: the first is shown
  EXPECT_EQ(cThumbPageState::Load(o).sizeIndex, 0);
  // An index of -1, for no entry chosen, stores the standard size 100 whatever the record held
  // before.
  cThumbPageState none{-1};
  o.thumbSize = 300;
  none.Store(o);
  EXPECT_EQ(o.thumbSize, 100);
}

TEST(ScriptPage, RefusesExtensionsThatCannotBeUsed) {
  const std::u16string message =
      u"Ungültige Angabe für die Scriptdateiendung.\n\nDie Endung muss 1 bis 15 Zeichen lang "
      u"sein\nund darf keines der folgenden Zeichen enthalten:\n    . \\ / : * ? \" < > | sowie "
      u"Leerzeichen.";
  // A dot, a blank, a path or wildcard character, no text or 16 characters are each refused. Every
  // case must leave the record as it was.
  for (std::u16string_view bad :
       {u"lm.script", u"", u"a b", u"abcdefghijklmnop", u"x/y", u"x\"y", u"x|y", u"x*"}) {
    SCOPED_TRACE(Utf8(bad));
    cOptions o = Changed();
    const cOptions before = o;
    cScriptPageState state = cScriptPageState::Load(o);
    state.extension = bad;
    state.showScriptFiles = true;
    const tFieldCheck error = state.Store(o);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->control, cScriptPageState::IDC_EXTENSION);
    EXPECT_EQ(Utf8(error->message), Utf8(message));
    EXPECT_TRUE(o == before);
  }
  // 15 characters is the longest accepted extension.
  cOptions o;
  cScriptPageState state = cScriptPageState::Load(o);
  state.extension = u"abcdefghijklmno";
  EXPECT_FALSE(state.Store(o).has_value());
  EXPECT_EQ(o.scriptExtension, u"abcdefghijklmno");
}

TEST(ScriptPage, EncodingOutsideTheListShowsAnsi) {
  cOptions o;
  // An encoding outside the list shows radio 0, and storing writes 1 for it instead of keeping 7.
  o.scriptEncoding = 7;
  cScriptPageState state = cScriptPageState::Load(o);
  EXPECT_EQ(state.encodingIndex, 0);
  state.Store(o);
  EXPECT_EQ(o.scriptEncoding, 1);
}

TEST(SlideShowOptions, StoreBothValuesGloballyAndTheIntervalForThePicture) {
  cSettings settings;
  settings.globalOptions.slideShowFlags = 3;
  settings.pictureOptions.slideShowFlags = 0;
  settings.pictureOptions.zoomFactorPercent = 333;
  // Loaded from the global options only. Flags 3 show repeat on, and the global interval shows as
  // "6,0".
  cSlideShowOptionsState state = cSlideShowOptionsState::Load(settings.globalOptions);
  EXPECT_TRUE(state.repeat);
  EXPECT_EQ(state.interval, u"6,0");
  state.interval = u"2,5";
  ASSERT_FALSE(state.Store(settings).has_value());
  // Storing with repeat on gives flags 1, not 3. The interval goes to both records, but the
  // picture's flags and zoom stay as they were.
  EXPECT_EQ(settings.globalOptions.slideShowFlags, 1);
  EXPECT_EQ(settings.globalOptions.slideShowIntervalMs, 2500);
  EXPECT_EQ(settings.pictureOptions.slideShowIntervalMs, 2500);
  EXPECT_EQ(settings.pictureOptions.slideShowFlags, 0);
  EXPECT_EQ(settings.pictureOptions.zoomFactorPercent, 333);
  state.repeat = false;
  state.interval = u"4000";
  // 4000 seconds is out of range. Nothing is stored, neither the cleared repeat flag nor the
  // interval.
  const tFieldCheck error = state.Store(settings);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->control, cSlideShowOptionsState::IDC_INTERVAL);
  EXPECT_EQ(settings.globalOptions.slideShowFlags, 1);
  EXPECT_EQ(settings.pictureOptions.slideShowIntervalMs, 2500);
}

TEST(UndocPage, TakesUpToTenSecondsAndStoresAtMostTwo) {
  cOptions o;
  cUndocPageState state = cUndocPageState::Load(o);
  // Up to 10000 ms is accepted on input, but the value stored is capped at 2000.
  state.buttonDelay = u"5000";
  ASSERT_FALSE(state.Store(o).has_value());
  EXPECT_EQ(o.joystickButtonDelayMs, 2000);
  state.buttonDelay = u"10001";
  const tFieldCheck error = state.Store(o);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->control, cUndocPageState::IDC_BUTTON_DELAY);
  EXPECT_EQ(Utf8(error->message), "Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0 bis 10000 ein.");
}

TEST(ColorChooser, CustomColorsSurroundTheCurrentColor) {
  const std::array<int32_t, 16> expected = {
      0x0000FF, 0x0000FF, 0x000000, 0x404040, 0x606060, 0x808080, 0x909090, 0xA0A0A0,
      0x0000FF, 0x0000FF, 0xB0B0B0, 0xC0C0C0, 0xD0D0D0, 0xE0E0E0, 0xF0F0F0, 0xFFFFFF};
  // The colour passed in fills slots 0, 1, 8 and 9. The other twelve slots hold a fixed grey ramp
  // from black to white.
  EXPECT_EQ(ChooserCustomColors(0x0000FF), expected);
}

}  // namespace
