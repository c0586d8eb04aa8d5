/*
 * Tests the option text parser end to end: splitting text into tokens, sorting tokens into kinds,
 * applying each kind of field value, reading and writing window-state lines, the file-type
 * mapping, window geometry, and formatting values back into text. Applied and Value drive most
 * cases. Applied feeds text into fresh default options. Value reads one field back by key through
 * FindOptionField. FileTypeMapping and WindowGeometry change process-wide state, the extension
 * mapping and the screen-area provider, and restore it before they end so that later tests see the
 * defaults again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "image/framework/readerfactory.h"
#include "shell/optiontext.h"
#include "support/utf.h"

namespace {

using namespace std::literals;

// Converts to UTF-8 so that gtest failure messages print readable text instead of char16_t code
// units.
std::string Utf8(std::u16string_view text) {
  return lm::ToUtf8(text);
}

// Each call starts from default cOptions and a throwaway cWindowState, so one case cannot leak
// into the next. The origin defaults to the command line, where /aa is applied and /$ window-state
// lines are refused.
cOptions Applied(std::u16string_view text, eOptionOrigin origin = eOptionOrigin::commandLine) {
  cOptions options;
  cWindowState windowState;
  ApplyOptionText(options, windowState, text, origin);
  return options;
}

// A key with no field records a failure but returns 0 instead of dereferencing null, so the
// remaining cases still run.
int32_t Value(const cOptions& options, std::u16string_view key) {
  const cOptionField* field = FindOptionField(key);
  EXPECT_NE(field, nullptr) << Utf8(key);
  return field ? field->Get(options) : 0;
}

// These constructor defaults are what the value tests fall back on. For example, an invalid "/pb:"
// resets to 0x808080 and an out-of-range "/zf:-5" leaves 100.
TEST(OptionText, Defaults) {
  const cOptions o;
  EXPECT_EQ(o.autoZoomMode, -2);
  EXPECT_EQ(o.zoomFactorPercent, 100);
  EXPECT_EQ(o.smoothingMask, 7);
  EXPECT_EQ(o.slideShowIntervalMs, 6000);
  EXPECT_EQ(o.statusLineItems, 0x1000002F);
  EXPECT_EQ(o.titleItems, 0x10000030);
  EXPECT_EQ(o.windowBackColor, 0x808080);
  EXPECT_EQ(o.fullScreenBackColor, 0);
  EXPECT_EQ(Utf8(o.scriptExtension), "lmscript");
  EXPECT_EQ(o.thumbSize, 100);
  EXPECT_EQ(o.configLocation, 1);
  EXPECT_EQ(o.autoSave, 1);
  EXPECT_EQ(o.fileSortKey, 1);
  EXPECT_EQ(o.markFile.flags, 11);
  EXPECT_EQ(o.mainWindowGeometry, cWindowGeometry{});
  EXPECT_EQ(o.mainWindowGeometry.x, GEOMETRY_UNSET);
}

// Blanks, tabs, line breaks and other control characters up to 0x20 all separate tokens. Double
// quotes group text anywhere in a token and are removed, so "a"b"c d"e gives abc de. An empty pair
// "" still yields an empty token. An unclosed quote runs to the end and keeps a trailing blank.
TEST(OptionText, Tokenizer) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> tokens;
  };
  const Case cases[] = {
      {u"", {}},
      {u" \t\r\n ", {}},
      {u"  /zm:a  /D2 ", {u"/zm:a", u"/D2"}},
      {u"/qd:\"/home/u/My Pics\" /zs:2", {u"/qd:/home/u/My Pics", u"/zs:2"}},
      {u"\"a\"b\"c d\"e", {u"abc de"}},
      {u"\x01/a\x1f/b\x20/c!", {u"/a", u"/b", u"/c!"}},
      {u"\"\" x", {u"", u"x"}},
      {u"/qd:\"open to the end ", {u"/qd:open to the end "}},
      {u"a\nb\r\nc", {u"a", u"b", u"c"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::u16string> tokens = TokenizeOptionText(c.text);
    // The sizes are asserted first so the element loop never indexes past the shorter vector.
    ASSERT_EQ(tokens.size(), c.tokens.size()) << Utf8(c.text);
    for (size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(Utf8(tokens[i]), Utf8(c.tokens[i]));
  }
}

// A token must start with "/" or it is skipped. "/$" marks a window-state line. Two letters and a
// colon make a long form, matched without regard to case. Otherwise a slash and letters give a
// short form. A three-letter key such as fts matches first. An unknown third letter falls back to
// the two-letter key, as "/zmq:a" shows, but two letters that only begin a three-letter key
// ("/wm:2") find no field.
TEST(OptionText, ClassifyAndKeys) {
  struct Case {
    const char16_t* token;
    eTokenKind kind;
    const char16_t* key;  // nullptr: no field
  };
  using T = eTokenKind;
  const Case cases[] = {
      {u"/", T::kSkipped, nullptr},
      {u"zm:a", T::kSkipped, nullptr},
      {u"", T::kSkipped, nullptr},
      {u"/$wpl0:1", T::kWindowState, nullptr},
      {u"/zm:a", T::kLongForm, u"zm"},
      {u"/ZM:A", T::kLongForm, u"zm"},
      {u"/zm:", T::kLongForm, u"zm"},
      {u"/zmq:a", T::kLongForm, u"zm"},  // a third letter is ignored
      {u"/fts:130", T::kLongForm, u"fts"},
      {u"/FTS:130", T::kLongForm, u"fts"},
      {u"/ft:a=b", T::kLongForm, u"ft"},
      {u"/ftx:a=b", T::kLongForm, u"ft"},
      {u"/fxe:pic", T::kLongForm, u"fxe"},
      {u"/fxd:0", T::kLongForm, u"fxd"},
      {u"/pef:0", T::kLongForm, u"pef"},
      {u"/sew:c", T::kLongForm, u"sew"},
      {u"/wmm:2", T::kLongForm, u"wmm"},
      {u"/wm:2", T::kLongForm, nullptr},  // the two letters alone are no key
      {u"/pe:1", T::kLongForm, nullptr},
      {u"/xy:1", T::kLongForm, nullptr},
      {u"/zm", T::kShortForm, nullptr},
      {u"/z:5", T::kShortForm, nullptr},
      {u"/D2,5", T::kShortForm, nullptr},
      {u"/Z150", T::kShortForm, nullptr},
  };
  // Classification and field lookup are checked separately. A long form such as "/xy:1" still
  // classifies as kLongForm even though no field exists for it.
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyToken(c.token), c.kind) << Utf8(c.token);
    const cOptionField* field = LongFormField(c.token);
    if (c.key) {
      ASSERT_NE(field, nullptr) << Utf8(c.token);
      EXPECT_EQ(Utf8(field->key), Utf8(c.key));
    } else {
      EXPECT_EQ(field, nullptr) << Utf8(c.token);
    }
  }
}

// One option text applied to defaults, the key to read back, and the value expected afterwards.
struct ValueCase {
  const char16_t* text;
  const char16_t* key;
  int32_t value;
};

void CheckValues(const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases)
    EXPECT_EQ(Value(Applied(c.text), c.key), c.value) << Utf8(c.text);
}

// Only the first character of the value is read, and it must be a digit within the field's range.
// So "/pj:10" reads 1, while "/pj:2", "/pp:9" and "/pp:-1" leave the default 0.
TEST(OptionText, DigitValues) {
  CheckValues({
      {u"/pj:1", u"pj", 1},
      {u"/pj:10", u"pj", 1},  // only the first character counts
      {u"/pj:2", u"pj", 0},   // beyond the range: unchanged
      {u"/pj:x", u"pj", 0},
      {u"/fc:0", u"fc", 0},
      {u"/pp:8", u"pp", 8},
      {u"/pp:9", u"pp", 0},
      {u"/pp:-1", u"pp", 0},
  });
}

// Leading digits are read up to the first non-digit and then clamped to the field's range: zf 0
// becomes 1, 99999 becomes 10000, and a 23-digit value also gives 10000. A value that starts with
// no digit, including a minus sign, leaves the default.
TEST(OptionText, IntValues) {
  CheckValues({
      {u"/zf:150", u"zf", 150},
      {u"/zf:0", u"zf", 1},
      {u"/zf:99999", u"zf", 10000},
      {u"/zf:99999999999999999999999", u"zf", 10000},
      {u"/zf:-5", u"zf", 100},  // no minus sign
      {u"/zf:12abc", u"zf", 12},
      {u"/zf:x", u"zf", 100},
      {u"/zs:7", u"zs", 3},
      {u"/zb:5", u"zb", 20},
      {u"/wq:5000", u"wq", 4095},
      {u"/wi:16", u"wi", 16},
      {u"/aa:0", u"aa", 0},
      {u"/qa:1", u"qa", 1},
  });
}

// A nonzero digit gives 1 and "00" gives 0. "/hb:x" still reads 1.
TEST(OptionText, BoolValues) {
  CheckValues({
      {u"/hb:0", u"hb", 0},
      {u"/hd:7", u"hd", 1},
      {u"/hd:00", u"hd", 0},
      {u"/hb:x", u"hb", 1},
      {u"/ha:0", u"ha", 0},
      {u"/pef:0", u"pef", 0},
      {u"/fxd:0", u"fxd", 0},
  });
}

// The value's first letter is looked up, without regard to case, in a per-field table of letters
// and digits. A letter with no row, or an empty value, leaves the field unchanged. A later option
// of the same key replaces the earlier one, so "/pm:w /pm:s /pm:A" ends at 0.
TEST(OptionText, LetterValues) {
  CheckValues({
      {u"/zm:a", u"zm", -1}, {u"/zm:F", u"zm", -4},  {u"/zm:0", u"zm", 0},
      {u"/zm:h", u"zm", -3}, {u"/zm:q", u"zm", -2},  // no row: unchanged
      {u"/zm:", u"zm", -2},  {u"/zi:0", u"zi", -2},  {u"/zi:6", u"zi", -6},
      {u"/zi:1", u"zi", -1}, {u"/pm:s", u"pm", -1},  {u"/pm:w /pm:s /pm:A", u"pm", 0},
      {u"/fu:0", u"fu", 1},  {u"/sew:u", u"sew", 3}, {u"/fs:t", u"fs", 8},
      {u"/fs:r", u"fs", 9},  {u"/fm:D", u"fm", 1},   {u"/ac:p", u"ac", 2},
      {u"/qc:t", u"qc", 1},  {u"/qb:m", u"qb", 2},   {u"/wy:c", u"wy", 1},
  });
}

// Letters select rows that combine into one mask: "/jr:hv" gives 3, while "V" alone gives 2. "0"
// matches its own row and clears the mask. An unknown letter alone ("/zj:x") leaves the default 7.
TEST(OptionText, BitValues) {
  CheckValues({
      {u"/zj:0", u"zj", 0},
      {u"/zj:x", u"zj", 7},
      {u"/zj:0 /zj:u", u"zj", 7},
      {u"/jr:hv", u"jr", 3},
      {u"/jr:V", u"jr", 2},
      {u"/jr:x0", u"jr", 0},  // "0" matches its row
      {u"/jr:h /jr:q", u"jr", 1},
      {u"/ww:ap", u"ww", 5},
      {u"/ww:0", u"ww", 0},
      {u"/fb:0", u"fb", 0},
      {u"/df:r", u"df", 1},
  });
  // Only the characters before a blank count.
  cOptions options;
  cWindowState windowState;
  // The token is passed to ApplyOptionToken directly because ApplyOptionText would split it at the
  // blank. Here the blank lies inside one token, and only "h" before it is read, giving 1.
  ApplyOptionToken(options, windowState, u"/jr:h v", eOptionOrigin::commandLine);
  EXPECT_EQ(options.joystickInvert, 1);
}

// The value takes one to eight hex digits in either case, and the result is clamped to 0xFFFFFF,
// so 12345678 gives FFFFFF. An empty, non-hex, "0x"-prefixed or nine-digit value resets the field
// to its default instead of keeping an earlier value. Blanks kept by quotes are trimmed.
TEST(OptionText, HexColours) {
  CheckValues({
      {u"/pb:ff", u"pb", 0x0000FF},
      {u"/pb:zz", u"pb", 0x808080},
      {u"/pb:0 /pb:zz", u"pb", 0x808080},  // an invalid value resets to the default
      {u"/pb:0 /pb:", u"pb", 0x808080},
      {u"/pb:12345678", u"pb", 0xFFFFFF},
      {u"/pb:123456789", u"pb", 0x808080},  // more than eight digits
      {u"/pb:0x10", u"pb", 0x808080},
      {u"/pb:\" 00ff00 \"", u"pb", 0x00FF00},
      {u"/pb:AbCdEf", u"pb", 0xABCDEF},
      {u"/pc:ff00 /pc:g", u"pc", 0},
      {u"/pc:ff00", u"pc", 0xFF00},
  });
}

// Comma or point works as the separator. At most three decimals count and further ones are cut, so
// 0.1239 s is 123 ms. Trailing text is ignored (7s gives 7000). Zero and negatives become 1 ms,
// and 5000 s is clamped to 3600000 ms. Invalid, empty or over-long values reset to the 6000 ms
// default.
TEST(OptionText, Seconds) {
  CheckValues({
      {u"/di:2,5", u"di", 2500},
      {u"/di:2.5", u"di", 2500},
      {u"/di:0.125", u"di", 125},
      {u"/di:0.1239", u"di", 123},  // further decimals are dropped, not rounded
      {u"/di:7s", u"di", 7000},
      {u"/di:0", u"di", 1},
      {u"/di:-3", u"di", 1},
      {u"/di:+3", u"di", 3000},
      {u"/di:5000", u"di", 3600000},
      {u"/di:10 /di:abc", u"di", 6000},
      {u"/di:10 /di:", u"di", 6000},
      {u"/di:9999999999", u"di", 6000},  // more than nine digits
  });
}

// Comma-separated item names are combined into one mask and unknown names such as xx are dropped.
// "/pi:2" copies the status line mask at the moment it is read, so its result depends on whether
// /ps came before it.
TEST(OptionText, ItemSets) {
  CheckValues({
      {u"/ps:9,fn,xx,pd", u"ps", 0x21},
      {u"/ps:", u"ps", 0},
      {u"/ps:1", u"ps", 0x1000002F},
      {u"/pi:f", u"pi", 0x20},
      {u"/pi:S", u"pi", 0x4000002F},
      // The title takes the status line's items as they are at that moment.
      {u"/ps:9,pd /pi:2", u"pi", 0x40000001},
      {u"/pi:2 /ps:9,pd", u"pi", 0x4000002F},
  });
}

// Sizes snap down to a step: 130 gives 120, 239 gives 200, 59 gives 50. Anything below 50 becomes
// 50 and anything above 300 becomes 300. Zero or a value with no digits leaves 100.
TEST(OptionText, ThumbSizes) {
  CheckValues({
      {u"/fts:130", u"fts", 120},
      {u"/fts:10", u"fts", 50},
      {u"/fts:0", u"fts", 100},
      {u"/fts:59", u"fts", 50},
      {u"/fts:60", u"fts", 60},
      {u"/fts:239", u"fts", 200},
      {u"/fts:300", u"fts", 300},
      {u"/fts:100000000000", u"fts", 300},
      {u"/fts:x", u"fts", 100},
  });
}

// A member pointer lets one table cover any string field of cOptions.
TEST(OptionText, TextValues) {
  struct Case {
    std::u16string_view text;
    std::u16string cOptions::*field;
    std::u16string value;
  };
  // The extension is taken only if it has 1 to 15 characters and no dot, blank, tab or NUL.
  // Otherwise the default stays. The sv literal keeps the embedded NULs that a plain pointer would
  // cut off.
  const Case cases[] = {
      {u"/fxe:pics", &cOptions::scriptExtension, u"pics"},
      {u"/fxe:bildä", &cOptions::scriptExtension, u"bildä"},
      {u"/fxe:a.b", &cOptions::scriptExtension, u"lmscript"},
      {u"/fxe:\"a b\"", &cOptions::scriptExtension, u"lmscript"},
      {u"/fxe:\"a\tb\"", &cOptions::scriptExtension, u"lmscript"},
      {u"/f\"xe:\0\0\""sv, &cOptions::scriptExtension, u"lmscript"},
      {u"/fxe:123456789012345", &cOptions::scriptExtension, u"123456789012345"},
      {u"/fxe:1234567890123456", &cOptions::scriptExtension, u"lmscript"},
      {u"/fxe:", &cOptions::scriptExtension, u"lmscript"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(Applied(c.text).*c.field), Utf8(c.value)) << Utf8(c.text);

  EXPECT_EQ(Utf8(Applied(u"/qd:\"/home/u/My Pics\"").quickAction.targetFolder), "/home/u/My Pics");
  const std::u16string longFolder(300, u'x');
  // A 300-character folder is cut to its first 259 characters.
  EXPECT_EQ(Applied(u"/qd:" + longFolder).quickAction.targetFolder, longFolder.substr(0, 259));

  // A relative mark-file path is made absolute against the working directory with ".." collapsed,
  // so the expectation is built from getcwd. An absolute path is kept as it is.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(Utf8(Applied(u"/wx:rel/../marks.lmscript").markFile.path),
            std::string(cwd) + "/marks.lmscript");
  EXPECT_EQ(Utf8(Applied(u"/wx:/tmp/m.lmscript").markFile.path), "/tmp/m.lmscript");
}

// A short form sets a mode and its value together: "/D2,5" turns ds on with 2.5 s, and "/D0" turns
// ds off and leaves di at its default. An unreadable "/Dx" leaves both fields as they were.
TEST(OptionText, ShortForms) {
  struct Case {
    const char16_t* text;
    std::vector<std::pair<const char16_t*, int32_t>> values;
  };
  const Case cases[] = {
      {u"/D2,5", {{u"ds", 1}, {u"di", 2500}}},
      {u"/d3", {{u"ds", 1}, {u"di", 3000}}},
      {u"/ds:1 /D0", {{u"ds", 0}, {u"di", 6000}}},
      {u"/ds:1 /Dx", {{u"ds", 1}, {u"di", 6000}}},
      {u"/Z150", {{u"zm", -4}, {u"zf", 150}}},
      {u"/Za", {{u"zm", -1}, {u"zf", 100}}},
      {u"/Z0", {{u"zm", 0}, {u"zf", 100}}},
      {u"/A150", {{u"za", 1}, {u"zb", 150}}},
      {u"/za:1 /A0", {{u"za", 0}, {u"zb", 100}}},
      {u"/H2", {{u"ph", 2}}},
      {u"/I4", {{u"zi", -4}}},
      {u"/Ms", {{u"pm", -1}}},
      {u"/Sd", {{u"fs", 3}}},
      {u"/U0", {{u"fu", 1}}},
  };
  for (const Case& c : cases) {
    const cOptions options = Applied(c.text);
    for (const auto& [key, value] : c.values)
      EXPECT_EQ(Value(options, key), value) << Utf8(c.text) << " " << Utf8(key);
  }
  // The return value counts recognised tokens. Here only /Z150 and /zm:a count; /Q1, /B, /xx:1,
  // the bare word and the lone "/" do not. The later /zm:a overrides the zoom mode from /Z150
  // while zf keeps 150.
  cOptions options;
  cWindowState windowState;
  EXPECT_EQ(ApplyOptionText(options, windowState, u"/Q1 /B /Z150 /zm:a /xx:1 nothing /",
                            eOptionOrigin::commandLine),
            2);
  EXPECT_EQ(options.autoZoomMode, -1);
  EXPECT_EQ(options.zoomFactorPercent, 150);
}

// Only the two configuration-file origins ignore /aa. Every other origin applies it and turns
// auto-save off.
TEST(OptionText, AutoSaveIsIgnoredInConfigurationFiles) {
  using O = eOptionOrigin;
  const struct {
    O origin;
    int32_t autoSave;
  } cases[] = {{O::configFile, 1},    {O::userConfigFile, 1},   {O::commandLine, 0},
               {O::scriptOptions, 0}, {O::inputAllPictures, 0}, {O::commandLinePrescan, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Applied(u"/aa:0", c.origin).autoSave, c.autoSave) << static_cast<int>(c.origin);
}

// A /$ line counts and changes the window state only when it comes from configFile. Even
// userConfigFile is refused.
TEST(OptionText, WindowStateLinesOnlyFromTheConfigurationFile) {
  using O = eOptionOrigin;
  for (O origin : {O::userConfigFile, O::commandLine, O::scriptOptions, O::configFile}) {
    cWindowState windowState;
    cOptions options;
    const int recognised = ApplyOptionText(options, windowState, u"/$spl0:250,1", origin);
    const bool accepted = origin == O::configFile;
    EXPECT_EQ(recognised, accepted ? 1 : 0);
    EXPECT_EQ(windowState.splitterValid, accepted);
    EXPECT_EQ(windowState.splitterPosition, accepted ? 250 : 0);
  }
}

// The prefix must be lower case, and the line must have exactly the right count of numbers, whose
// last equals the count before it: 10 for wpl, 1 for spl, 7 for pro. Each number is plain digits
// with an optional minus and must fit int32, so -2147483648 passes and 2147483648 fails. A plus,
// blank or empty field rejects the line.
TEST(OptionText, WindowStateLines) {
  struct Case {
    const char16_t* token;
    bool accepted;
  };
  const Case cases[] = {
      {u"/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10", true},
      {u"/$wpl0:1,2,10", false},  // three numbers
      {u"/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,9", false},
      {u"/$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10,10", false},
      {u"/$wpl0:0,1,,-1,-8,-8,10,20,810,620,10", false},
      {u"/$wpl0:0,1,+1,-1,-8,-8,10,20,810,620,10", false},
      {u"/$wpl0:0,1,1 ,-1,-8,-8,10,20,810,620,10", false},
      {u"/$wpl0:0,1,2147483648,-1,-8,-8,10,20,810,620,10", false},
      {u"/$wpl0:0,1,-2147483648,-1,-8,-8,10,20,810,620,10", true},
      {u"/$wpl0:", false},
      {u"/$spl0:300,1", true},
      {u"/$spl0:300,2", false},
      {u"/$spl0:300", false},
      {u"/$spl0:-,1", false},
      {u"/$pro0:3,100,100,100,100,0,0,7", true},
      {u"/$pro0:3,100,100,100,100,0,7", false},
      {u"/$xyz0:1,1", false},
      {u"/$WPL0:0,1,-1,-1,-8,-8,10,20,810,620,10", false},
  };
  for (const Case& c : cases) {
    cWindowState state;
    EXPECT_EQ(ReadWindowStateLine(state, c.token), c.accepted) << Utf8(c.token);
    // A rejected line must leave the whole state equal to a default one, not partly written.
    if (!c.accepted) {
      EXPECT_EQ(state, cWindowState()) << Utf8(c.token);
    }
  }

  cWindowState state;
  // The ten wpl numbers fill the main window placement, whose first member records that it was
  // set. The seven pro numbers fill printSettings.
  ASSERT_TRUE(ReadWindowStateLine(state, u"/$wpl0:2,3,-1,-2,-8,-9,10,20,810,620,10"));
  const cWindowPlacement expected{true, 2, 3, -1, -2, -8, -9, 10, 20, 810, 620};
  EXPECT_EQ(state.mainWindowPlacement, expected);
  ASSERT_TRUE(ReadWindowStateLine(state, u"/$pro0:3,1,2,3,4,5,6,7"));
  EXPECT_EQ(state.printSettings, (std::array<int32_t, 7>{3, 1, 2, 3, 4, 5, 6}));
  // A rejected line keeps what an earlier one set.
  EXPECT_FALSE(ReadWindowStateLine(state, u"/$wpl0:1,2,3"));
  EXPECT_EQ(state.mainWindowPlacement, expected);
}

// The sink overrides AddLine to collect each line as UTF-8 so whole lists can be compared.
TEST(OptionText, WindowStateWritesOnlyLinesWithValues) {
  struct Sink : cSerialAccumulator {
    void AddLine(std::u16string_view line) override { lines.push_back(Utf8(line)); }
    std::vector<std::string> lines;
  };
  cWindowState state;
  Sink empty;
  // A default state writes nothing, so the configuration file only carries /$ lines that were set.
  WriteWindowState(state, empty);
  EXPECT_TRUE(empty.lines.empty());

  state.mainWindowPlacement = {true, 0, 1, -1, -1, -8, -8, 10, 20, 810, 620};
  state.printSettingsValid = true;
  state.printSettings = {3, 100, 100, 100, 100, 0, 0};
  Sink sink;
  WriteWindowState(state, sink);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"$wpl0:0,1,-1,-1,-8,-8,10,20,810,620,10",
                                                  "$pro0:3,100,100,100,100,0,0,7"}));
  cWindowState back;
  // Lines are written without the leading slash, so "/" is put back before reading. An equal state
  // proves the round trip.
  for (const std::string& line : sink.lines)
    EXPECT_TRUE(ReadWindowStateLine(back, u"/" + lm::FromUtf8(line)));
  EXPECT_EQ(back, state);
}

// The mapping is process-wide, so it is cleared first to drop anything left by earlier tests and
// again at the end. Extensions match without regard to case. An empty type restores the built-in
// meaning, which switches a built-in extension such as bmp off. A value without "=" or with an
// unknown type changes nothing.
TEST(OptionText, FileTypeMapping) {
  ClearExtensionMapping();
  Applied(u"/ft:xyz=jpg");
  EXPECT_EQ(TypeOfExtension(u"xyz"), FT_JPEG);
  Applied(u"/ft:XYZ=bmp");
  EXPECT_EQ(TypeOfExtension(u"xyz"), FT_BMP);
  Applied(u"/ft:xyz=");  // back to the built-in meaning (none)
  EXPECT_EQ(TypeOfExtension(u"xyz"), 0);
  Applied(u"/ft:bmp=");  // switched off
  EXPECT_EQ(TypeOfExtension(u"bmp"), 0);
  Applied(u"/ft:gif");  // no "=": ignored
  EXPECT_EQ(TypeOfExtension(u"gif"), FT_GIF);
  Applied(u"/ft:gif=nonsense");  // an unknown type changes nothing
  EXPECT_EQ(TypeOfExtension(u"gif"), FT_GIF);
  ClearExtensionMapping();
  EXPECT_EQ(TypeOfExtension(u"bmp"), FT_BMP);
}

// The value has four fields, x, y, width and height. "P" or "p" means per mille of the work area
// and "W" or "w" leaves a field unset. Each field has at most seven characters and no sign. The
// size is at least 64, and the window is pushed inside the area: with 1920 x 1080,
// "5000,10,800,600" moves x to 1920 - 800 = 1120. Any bad field leaves the default geometry.
TEST(OptionText, WindowGeometry) {
  struct Case {
    const char16_t* value;
    cWindowGeometry geometry;
  };
  constexpr int32_t U = GEOMETRY_UNSET;
  constexpr int32_t F = GEOMETRY_SET | GEOMETRY_FROM_COMMAND_LINE;
  const Case cases[] = {
      // The stand-in work area is 1920 x 1080 at 0, 0.
      {u"P0,P0,P500,P1000", {0, 0, 960, 1080, F}},
      {u"p250,p100,P1500,p0", {0, 108, 1920, 64, F}},  // too wide to start at 480
      {u"10,10,20,20", {10, 10, 64, 64, F}},
      {u"5000,10,800,600", {1120, 10, 800, 600, F}},
      {u"1900,2000,W,w", {1856, 1016, U, U, F}},
      {u"W,W,800,600", {U, U, 800, 600, F}},
      {u"100,50,3000,2000", {0, 0, 1920, 1080, F}},
      {u"1,2,3", {}},
      {u"1,2,3,4,5", {}},
      {u"1,2,,4", {}},
      {u"12345678,1,100,100", {}},  // eight characters
      {u"x,1,2,3", {}},
      {u"P,1,2,3", {}},
      {u"WW,1,2,3", {}},
      {u"-5,1,2,3", {}},
      {u"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Applied(u"/aw:" + std::u16string(c.value)).mainWindowGeometry, c.geometry)
        << Utf8(c.value);

  // Per mille of the work area, clamped into the bounding area.
  SetScreenAreaProvider([] { return cScreenAreas{{100, 50, 1000, 800}, {0, 0, 3000, 1000}}; });
  // Per mille is taken of the work area: x = 100 + 100/1000 × 1000 = 200. Then y = 50 + 400 = 450,
  // but with height 800 it would end at 1250, past the bounding bottom of 1000, so y becomes 200.
  EXPECT_EQ(Applied(u"/aw:P100,P500,P500,P1000").mainWindowGeometry,
            (cWindowGeometry{200, 200, 500, 800, F}));
  EXPECT_EQ(Applied(u"/aw:-1,1,1,1").mainWindowGeometry, cWindowGeometry{});
  // A null provider restores the default screen areas, as the next line checks, so later tests are
  // not affected.
  SetScreenAreaProvider(nullptr);
  EXPECT_EQ(CurrentScreenAreas().workArea.width, 1920);
}

// Formatting is the inverse of parsing. Seconds use the shortest decimal, masks become letters,
// and colours become lower-case hex without leading zeros. A value that no table row or range
// covers (zm 7, fts -1, fa -1) returns false and the line is left out.
TEST(OptionText, FormatValues) {
  struct Case {
    const char16_t* key;
    void (*set)(cOptions&);
    const char* text;  // nullptr: the line is left out
  };
  const Case cases[] = {
      {u"di", [](cOptions& o) { o.slideShowIntervalMs = 6000; }, "6"},
      {u"di", [](cOptions& o) { o.slideShowIntervalMs = 2500; }, "2.5"},
      {u"di", [](cOptions& o) { o.slideShowIntervalMs = 125; }, "0.125"},
      {u"di", [](cOptions& o) { o.slideShowIntervalMs = 3600000; }, "3600"},
      {u"zj", [](cOptions& o) { o.smoothingMask = 7; }, "1adu"},
      {u"zj", [](cOptions& o) { o.smoothingMask = 0; }, "0"},
      {u"jr", [](cOptions& o) { o.joystickInvert = 3; }, "hv"},
      {u"jr", [](cOptions& o) { o.joystickInvert = 0; }, "0"},
      {u"fb", [](cOptions& o) { o.folderTreeFlags = 1; }, "f"},
      {u"zi", [](cOptions& o) { o.smoothingMethod = -2; }, "2"},
      {u"zm", [](cOptions& o) { o.autoZoomMode = -4; }, "f"},
      {u"zm", [](cOptions& o) { o.autoZoomMode = 7; }, nullptr},
      {u"pm", [](cOptions& o) { o.pictureMode = 0; }, "w"},
      {u"pb", [](cOptions& o) { o.windowBackColor = 0x808080; }, "808080"},
      {u"pc", [](cOptions& o) { o.fullScreenBackColor = 0; }, "0"},
      {u"pc", [](cOptions& o) { o.fullScreenBackColor = 0x0A0B0C; }, "a0b0c"},
      {u"hb", [](cOptions& o) { o.prefetchNext = 5; }, "1"},
      {u"fts", [](cOptions& o) { o.thumbSize = 120; }, "120"},
      {u"fts", [](cOptions& o) { o.thumbSize = -1; }, nullptr},
      {u"fa", [](cOptions& o) { o.showAllFileTypes = -1; }, nullptr},
      {u"ps", [](cOptions& o) { o.statusLineItems = 0; }, ""},
      {u"pi", [](cOptions& o) { o.titleItems = 0x40000021; }, "2"},
      {u"ps", [](cOptions& o) { o.statusLineItems = 0x21; }, "9,pd,fn"},
      {u"fxe", [](cOptions& o) { o.scriptExtension.clear(); }, ""},
      {u"sew", [](cOptions& o) { o.scriptEncoding = 2; }, "c"},
      {u"ww", [](cOptions& o) { o.markFile.flags = 11; }, "abr"},
  };
  for (const Case& c : cases) {
    cOptions options;
    c.set(options);
    std::u16string text;
    // The text size in the message shows whether anything was written when no line was expected.
    const bool written = FormatOptionValue(*FindOptionField(c.key), options, text);
    EXPECT_EQ(written, c.text != nullptr) << Utf8(c.key) << " " << text.size();
    if (c.text) {
      EXPECT_EQ(Utf8(text), c.text) << Utf8(c.key);
    }
  }
}

// Every persistent field that formats its value must read back to the same value through
// ApplyOptionValue, so the parsers and formatters stay inverse.
TEST(OptionText, EveryWrittenValueReadsBack) {
  // Values written for a field give the same value when read as an option.
  cOptions source = Applied(
      u"/zm:h /zf:250 /zs:3 /zi:5 /zj:0 /zb:150 /pm:s /di:2.125 /ph:3 /pj:1 /po:1 "
      u"/ps:9,fn,ma /pi:s /pc:123 /pb:fedcba /fa:1 /fc:0 /fb:0 /ja:1 /jb:1 /jr:v /hb:0 /hc:0 "
      u"/hd:1 /pa:0 /fxe:skript /fxd:0 /pef:0 /sew:u /fts:240 /fm:t");
  for (const cOptionField& field : OptionFields()) {
    if (!field.persistent) continue;
    std::u16string text;
    if (!FormatOptionValue(field, source, text)) continue;
    cOptions target;
    // The title's "2" form copies the status line items when it is read, so the target needs the
    // same items beforehand.
    target.statusLineItems = source.statusLineItems;
    ApplyOptionValue(target, field, text);
    EXPECT_TRUE(field.Equal(source, target)) << Utf8(field.key) << ":" << Utf8(text);
  }
}

}  // namespace
