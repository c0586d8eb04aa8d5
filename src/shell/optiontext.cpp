/*
 * Reads and writes option text: the blank-separated tokens of the command line, the configuration
 * files and scripts, plus the window-state lines saved with the configuration. TokenizeOptionText
 * splits the text, and ClassifyToken sorts each token into long form ("/key:value"), short form
 * ("/" and a letter), window state ("/$...") or skipped. ApplyOptionValue then parses the value by
 * its field's kind into a cOptions record. FormatOptionValue and WriteWindowState produce text in
 * the same forms that the readers accept. A process-wide screen-area provider is consulted when
 * the "aw" geometry is read.
 */
#include "shell/optiontext.h"

#include <algorithm>
#include <array>

#include "image/framework/readerfactory.h"
#include "info/itemsets.h"
#include "support/filesystem.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The characters that separate tokens, and the terminator.
bool IsBlankOrEnd(char16_t c) {
  // Control characters, the space and the NUL terminator all count, since each is 32 or below.
  return c <= 32;
}

bool StartsWithDigit(std::u16string_view text) {
  return !text.empty() && IsDigit(text[0]);
}

char16_t UpperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

char16_t LowerAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The decimal number the text starts with; long digit runs saturate far above every range.
int64_t LeadingNumber(std::u16string_view text) {
  constexpr int64_t kCap = int64_t{1} << 40;
  int64_t n = 0;
  for (char16_t c : text) {
    if (!IsDigit(c)) break;
    // Example: "99999" for an Int field of 1..10000 reads as 99999 and is then clamped to 10000.
    // The cap keeps n*10 from overflowing on very long runs.
    n = std::min(kCap, n * 10 + (c - u'0'));
  }
  return n;
}

void AppendDecimal(std::u16string& out, int64_t value) {
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
}

void AppendHex(std::u16string& out, uint32_t value) {
  // Digits are lower case with no leading zeros: 0 gives "0", and 0x808080 gives "808080".
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  out += digits;
}

// The value of 1 to 8 hexadecimal digits, or -1.
int64_t ParseHex(std::u16string_view text) {
  // At most eight digits, so the value stays below 2^32 and the int64 never overflows.
  if (text.empty() || text.size() > 8) return -1;
  int64_t value = 0;
  for (char16_t c : text) {
    int digit;
    if (IsDigit(c))
      digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return -1;
    value = value * 16 + digit;
  }
  return value;
}

constexpr std::array<int32_t, 11> kThumbSizes = {50, 60, 70, 80, 100, 120, 140, 160, 200, 240, 300};

// Keeps the largest listed size not above n, or 50 when n is smaller than every size. Example: 130
// gives 120, and 1000 gives 300.
int32_t SnapThumbSize(int64_t n) {
  int32_t size = kThumbSizes[0];
  for (int32_t candidate : kThumbSizes) {
    if (candidate <= n) size = candidate;
  }
  return size;
}

// One field of the "aw" value as pixels: digits, "P" and per mille of the work area, or "W".
bool ParseGeometryField(std::u16string_view text, size_t index, const cScreenArea& work,
                        int32_t& out) {
  if (text.empty() || text.size() > 7) return false;
  // "W" alone leaves this value for the platform to choose.
  if (text.size() == 1 && UpperAscii(text[0]) == u'W') {
    out = GEOMETRY_UNSET;
    return true;
  }
  const bool perMille = UpperAscii(text[0]) == u'P';
  const std::u16string_view digits = perMille ? text.substr(1) : text;
  // The prefix "P" must be followed by digits only. A text longer than seven characters was
  // already refused above.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
  const int64_t n = LeadingNumber(digits);
  if (!perMille) {
    out = static_cast<int32_t>(n);
    return true;
  }
  // The per-mille value is capped at 1000 and scaled by the work area. With the work area at left
  // 0 and width 1920, "P500" in the first field gives 960. The 64-bit product keeps width times
  // 1000 from overflowing. Plain digits are taken as pixels without scaling.
  const int64_t m = std::min<int64_t>(n, 1000);
  switch (index) {
    case 0:
      out = static_cast<int32_t>(work.left + int64_t{work.width} * m / 1000);
      break;
    case 1:
      out = static_cast<int32_t>(work.top + int64_t{work.height} * m / 1000);
      break;
    case 2:
      out = static_cast<int32_t>(int64_t{work.width} * m / 1000);
      break;
    default:
      out = static_cast<int32_t>(int64_t{work.height} * m / 1000);
      break;
  }
  return true;
}

void ApplyGeometry(cOptions& record, std::u16string_view value) {
  // The work area scales the per-mille fields, and the bounding area clamps the result.
  const cScreenAreas areas = CurrentScreenAreas();
  std::array<int32_t, 4> values{};
  size_t index = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = value.find(u',', start);
    const size_t end = comma == std::u16string_view::npos ? value.size() : comma;
    // This check runs before parsing, so a fifth field ends the read with nothing written.
    if (index == values.size()) return;  // more than four fields
    if (!ParseGeometryField(value.substr(start, end - start), index, areas.workArea, values[index]))
      return;
    ++index;
    if (comma == std::u16string_view::npos) break;
    start = comma + 1;
  }
  // Fewer than four fields, or any bad field, leaves the record unchanged; only a complete x,y,w,h
  // replaces the geometry. Example: "P100,P100,800,600" on a 1920 by 1080 work area at the origin
  // sets x 192, y 108, width 800 and height 600.
  if (index != values.size()) return;
  cWindowGeometry& geometry = record.mainWindowGeometry;
  geometry.x = values[0];
  geometry.y = values[1];
  geometry.width = values[2];
  geometry.height = values[3];
  ClampWindowGeometry(geometry, areas.boundingArea);
  geometry.flags |= GEOMETRY_FROM_COMMAND_LINE;
}

void ApplyFileType(std::u16string_view value) {
  // The value is cut to 79 characters and the name before "=" to 27. A value without "=" does
  // nothing.
  value = value.substr(0, 79);
  const size_t equals = value.find(u'=');
  if (equals == std::u16string_view::npos) return;
  MapExtension(value.substr(0, std::min<size_t>(equals, 27)), value.substr(equals + 1));
}

void ApplyNamedValue(cOptions& record, std::u16string_view key, std::u16string_view value) {
  if (const cOptionField* field = FindOptionField(key)) ApplyOptionValue(record, *field, value);
}

// Short forms: "/" and a letter, followed directly by the value for key. With a switch key
// (/A, /D) a number above 0 also switches on, and 0 switches off without a value.
struct cShortForm {
  char16_t letter;
  std::u16string_view key;
  std::u16string_view switchKey;
};
constexpr cShortForm kShortForms[] = {
    {u'A', u"zb", u"za"}, {u'D', u"di", u"ds"}, {u'H', u"ph", {}}, {u'I', u"zi", {}},
    {u'M', u"pm", {}},    {u'S', u"fs", {}},    {u'U', u"fu", {}},
};

// Called only for short-form tokens, which ClassifyToken has checked are at least two characters
// long, so token[1] exists. Returns 1 for a known letter even when its value changes nothing, and
// 0 for an unknown letter.
int ApplyShortForm(cOptions& record, std::u16string_view token) {
  const char16_t letter = UpperAscii(token[1]);
  const std::u16string_view rest = token.substr(2);
  const bool positive = StartsWithDigit(rest) && LeadingNumber(rest) > 0;
  if (letter == u'Z') {
    // A number is a fixed zoom factor; anything else a zoom mode.
    if (positive) {
      // Example: "/Z200" sets zm to "f" (fixed, -4) and zf to 200, while "/ZA" sets only zm, to
      // -1.
      ApplyNamedValue(record, u"zm", u"f");
      ApplyNamedValue(record, u"zf", rest);
    } else {
      ApplyNamedValue(record, u"zm", rest);
    }
    return 1;
  }
  for (const cShortForm& form : kShortForms) {
    if (form.letter != letter) continue;
    if (form.switchKey.empty()) {
      ApplyNamedValue(record, form.key, rest);
    } else if (StartsWithDigit(rest)) {
      // Example: "/A150" sets za to 1 and zb to 150, and "/A0" sets za to 0 and leaves zb. "/Ax"
      // changes nothing but still counts as recognised.
      ApplyNamedValue(record, form.switchKey, positive ? u"1" : u"0");
      if (positive) ApplyNamedValue(record, form.key, rest);
    }
    return 1;
  }
  return 0;
}

// The window-state lines: a tag, the values and their count.
constexpr int32_t cWindowPlacement::*kPlacementValues[] = {
    &cWindowPlacement::flags, &cWindowPlacement::showCmd, &cWindowPlacement::minX,
    &cWindowPlacement::minY,  &cWindowPlacement::maxX,    &cWindowPlacement::maxY,
    &cWindowPlacement::left,  &cWindowPlacement::top,     &cWindowPlacement::right,
    &cWindowPlacement::bottom};

// A window-state line is its tag, then count values each followed by a comma, then the count
// itself: "$spl0:250,1" holds a splitter position of 250.
struct cStateLine {
  std::u16string_view tag;
  size_t count;
  // Fills values (count of them); false when the record holds no value.
  bool (*get)(const cWindowState&, int32_t* values);
  void (*set)(cWindowState&, const int32_t* values);
};

// Each get reports whether its part is valid, so that WriteWindowState skips a part never set.
// Each set marks its part valid.
constexpr cStateLine kStateLines[] = {
    {u"$wpl0:", std::size(kPlacementValues),
     [](const cWindowState& s, int32_t* v) {
       for (auto member : kPlacementValues) *v++ = s.mainWindowPlacement.*member;
       return s.mainWindowPlacement.valid;
     },
     [](cWindowState& s, const int32_t* v) {
       for (auto member : kPlacementValues) s.mainWindowPlacement.*member = *v++;
       s.mainWindowPlacement.valid = true;
     }},
    {u"$spl0:", 1,
     [](const cWindowState& s, int32_t* v) {
       v[0] = s.splitterPosition;
       return s.splitterValid;
     },
     [](cWindowState& s, const int32_t* v) {
       s.splitterPosition = v[0];
       s.splitterValid = true;
     }},
    {u"$pro0:", std::tuple_size_v<decltype(cWindowState::printSettings)>,
     [](const cWindowState& s, int32_t* v) {
       std::copy(s.printSettings.begin(), s.printSettings.end(), v);
       return s.printSettingsValid;
     },
     [](cWindowState& s, const int32_t* v) {
       std::copy(v, v + s.printSettings.size(), s.printSettings.begin());
       s.printSettingsValid = true;
     }},
};
// The longest line, the main window placement, has ten values; the writer's and the reader's
// buffers are sized from this constant.
constexpr size_t kMaxStateValues = 10;

std::function<cScreenAreas()>& ScreenAreaProvider() {
  // One provider for the whole process, replaced through SetScreenAreaProvider.
  static std::function<cScreenAreas()> provider;
  return provider;
}

}  // namespace

std::vector<std::u16string> TokenizeOptionText(std::u16string_view text) {
  std::vector<std::u16string> tokens;
  size_t at = 0;
  while (true) {
    while (at < text.size() && text[at] <= 32) ++at;
    if (at == text.size()) break;
    std::u16string token;
    bool quoted = false;
    // A quote toggles quoting and is dropped, and blanks inside quotes stay in the token. Example:
    // /qd:"C:\My Pics" /za:1 gives the tokens /qd:C:\My Pics and /za:1.
    for (; at < text.size(); ++at) {
      const char16_t c = text[at];
      if (c == u'"') {
        quoted = !quoted;
      } else if (!quoted && c <= 32) {
        break;
      } else {
        token += c;
      }
    }
    // A pair of quotes with nothing inside still yields an empty token, which ClassifyToken skips.
    tokens.push_back(std::move(token));
  }
  return tokens;
}

eTokenKind ClassifyToken(std::u16string_view token) {
  if (token.size() < 2 || token[0] != u'/') return eTokenKind::skipped;
  // Window state is tested first, so "/$wpl0:..." is never taken as a long form.
  if (token[1] == u'$') return eTokenKind::windowState;
  // A colon at the fourth or fifth character marks a two- or three-letter key: "/zm:a" and
  // "/fxe:x" are long forms, while "/Z200" is a short form.
  if (token.size() >= 4 && (token[3] == u':' || (token.size() >= 5 && token[4] == u':')))
    return eTokenKind::longForm;
  return eTokenKind::shortForm;
}

const cOptionField* LongFormField(std::u16string_view token) {
  if (ClassifyToken(token) != eTokenKind::longForm) return nullptr;
  std::u16string key{LowerAscii(token[1]), LowerAscii(token[2])};
  // Example: "/fxe:..." tries "fxe" and finds it. For "/zmq:1" no three-letter key matches, so
  // "zm" is used, and the value is still read after the fifth character.
  if (token[3] != u':') {
    // A third letter counts only for the keys of three letters.
    key += LowerAscii(token[3]);
    if (const cOptionField* field = FindOptionField(key)) return field;
    key.pop_back();
  }
  return FindOptionField(key);
}

void ApplyOptionValue(cOptions& record, const cOptionField& field, std::u16string_view value) {
  // Text and ACTION kinds leave number null; only the numeric cases dereference it.
  int32_t* number = field.number ? &field.number(record) : nullptr;
  switch (field.kind) {
    case eOptionKind::Digit:
      // A digit outside the range is ignored, not clamped: "9" for a 0..1 field leaves it
      // unchanged, unlike Int, which clamps.
      if (StartsWithDigit(value) && value[0] - u'0' >= field.minimum &&
          value[0] - u'0' <= field.maximum)
        *number = value[0] - u'0';
      break;
    case eOptionKind::Int:
      // Example: "20000" for zf (1..10000) gives 10000, and "abc" leaves the value as it was.
      if (StartsWithDigit(value))
        *number = static_cast<int32_t>(
            std::clamp<int64_t>(LeadingNumber(value), field.minimum, field.maximum));
      break;
    case eOptionKind::Bool:
      if (StartsWithDigit(value)) *number = LeadingNumber(value) != 0 ? 1 : 0;
      break;
    case eOptionKind::Letter:
      // An empty value, or a letter missing from the table, leaves the field unchanged. The inner
      // break leaves only the row loop.
      if (value.empty()) break;
      for (const cLetterRow& row : field.letters) {
        if (row.letter == UpperAscii(value[0])) {
          *number = row.value;
          break;
        }
      }
      break;
    case eOptionKind::Bits: {
      int32_t bits = 0;
      bool matched = false;
      // Each character up to the first blank is looked up and the values are OR-ed, with unknown
      // characters skipped. The field is written only if some letter matched. Example: "ar" for ww
      // gives 1|8 = 9, and "0" matches and gives 0.
      for (size_t i = 0; i < value.size() && value[i] > 32; ++i) {
        for (const cLetterRow& row : field.letters) {
          if (row.letter == UpperAscii(value[i])) {
            bits |= row.value;
            matched = true;
          }
        }
      }
      if (matched) *number = bits;
      break;
    }
    case eOptionKind::HexColor: {
      *number = field.defaultValue;
      const int64_t color = ParseHex(lm::TrimView(value.substr(0, 24)));
      if (color >= 0) *number = static_cast<int32_t>(std::min<int64_t>(color, field.maximum));
      break;
    }
    case eOptionKind::Seconds: {
      *number = field.defaultValue;
      int32_t ms = 0;
      if (lm::ParseFixed(value, 3, &ms) == lm::kFixedOk)
        *number = std::clamp(ms, field.minimum, field.maximum);
      break;
    }
    case eOptionKind::ItemSet:
      *number = static_cast<int32_t>(ParseItemSet(value, field.minimum, record.statusLineItems));
      break;
    case eOptionKind::Extension:
      // A blank inside quotes would end the value when the file is read again.
      if (lm::IsValidExtension(value) && std::none_of(value.begin(), value.end(), IsBlankOrEnd))
        field.text(record) = value;
      break;
    case eOptionKind::ThumbSize:
      // Zero or a value that is not a number is ignored; anything else is snapped down, so 130
      // gives 120.
      if (StartsWithDigit(value) && LeadingNumber(value) > 0)
        *number = SnapThumbSize(LeadingNumber(value));
      break;
    case eOptionKind::Folder:
      field.text(record) = value.substr(0, field.maximum);
      break;
    case eOptionKind::MarkFile: {
      std::u16string path(value);
      // An empty value clears the field. A non-empty one is made absolute before being cut to the
      // longest allowed text.
      if (!path.empty()) lm::MakeFullPath(path);
      field.text(record) = path.substr(0, field.maximum);
      break;
    }
    case eOptionKind::FileType:
      ApplyFileType(value);
      break;
    case eOptionKind::Geometry:
      ApplyGeometry(record, value);
      break;
  }
}

int ApplyOptionToken(cOptions& record, std::u16string_view token, eOptionOrigin origin) {
  switch (ClassifyToken(token)) {
    case eTokenKind::skipped:
      return 0;
    case eTokenKind::longForm: {
      const cOptionField* field = LongFormField(token);
      if (!field) return 0;
      // The "aa" key is refused from either configuration file and taken only from other origins.
      const bool configFile =
          origin == eOptionOrigin::configFile || origin == eOptionOrigin::userConfigFile;
      if (field->key == u"aa" && configFile) return 0;
      // The colon sits at index 3 for a two-letter key and at index 4 for a three-letter key, as
      // ClassifyToken found.
      const size_t colon = token[3] == u':' ? 3 : 4;
      ApplyOptionValue(record, *field, token.substr(colon + 1));
      return 1;
    }
    case eTokenKind::shortForm:
      return ApplyShortForm(record, token);
    case eTokenKind::windowState:
      // Window-state lines count only from the configuration file; from anywhere else they are
      // dropped and not counted.
      if (origin != eOptionOrigin::configFile) return 0;
      return ReadWindowStateLine(windowState, token) ? 1 : 0;
  }
  return 0;
}

int ApplyOptionText(cOptions& record, std::u16string_view text, eOptionOrigin origin) {
  // The number of recognised tokens: skipped and unknown tokens add 0.
  int recognised = 0;
  for (const std::u16string& token : TokenizeOptionText(text))
    recognised += ApplyOptionToken(record, token, origin);
  return recognised;
}

bool FormatOptionValue(const cOptionField& field, const cOptions& options, std::u16string& out) {
  const int32_t value = field.number ? field.Get(options) : 0;
  switch (field.kind) {
    case eOptionKind::Digit:
    case eOptionKind::Int:
    case eOptionKind::ThumbSize:
      // A negative value has no form here, so nothing is written and the caller gets false.
      if (value < 0) return false;
      AppendDecimal(out, value);
      return true;
    case eOptionKind::Bool:
      out += value != 0 ? u'1' : u'0';
      return true;
    case eOptionKind::Letter:
      // The first row with the value wins, so smoothingMethod -2 is written as "2", although "0"
      // also reads as -2.
      for (const cLetterRow& row : field.letters) {
        if (row.value == value) {
          out += LowerAscii(row.letter);
          return true;
        }
      }
      return false;
    case eOptionKind::Bits: {
      bool any = false;
      for (const cLetterRow& row : field.letters) {
        // Every row that shares a bit is written: the smoothing mask 7 gives "1adu", which reads
        // back as 7. Only when no bit matches is the zero row written, for example "0".
        if (row.value != 0 && (row.value & value) != 0) {
          out += LowerAscii(row.letter);
          any = true;
        }
      }
      if (any) return true;
      for (const cLetterRow& row : field.letters) {
        if (row.value == 0) {
          out += LowerAscii(row.letter);
          return true;
        }
      }
      return false;
    }
    case eOptionKind::HexColor:
      AppendHex(out, static_cast<uint32_t>(value));
      return true;
    case eOptionKind::Seconds: {
      std::u16string seconds;
      lm::FormatFixed(seconds, value, 3, 0, u'.');
      out += seconds;
      return true;
    }
    case eOptionKind::ItemSet:
      ItemSetText(static_cast<uint32_t>(value), out);
      return true;
    case eOptionKind::Extension:
    case eOptionKind::Folder:
    case eOptionKind::MarkFile:
      out += field.GetText(options);
      return true;
    case eOptionKind::FileType:
    case eOptionKind::Geometry:
      // These keys have no single stored value to write back, so they are left out.
      return false;
  }
  return false;
}

void SetScreenAreaProvider(std::function<cScreenAreas()> provider) {
  ScreenAreaProvider() = std::move(provider);
}

cScreenAreas CurrentScreenAreas() {
  // Without a provider, both the work area and the bounding area are 1920 by 1080 at the origin.
  if (ScreenAreaProvider()) return ScreenAreaProvider()();
  const cScreenArea standIn{0, 0, 1920, 1080};
  return {standIn, standIn};
}

void ClampWindowGeometry(cWindowGeometry& geometry, const cScreenArea& area) {
  const auto clampSize = [](int32_t& size, int32_t areaSize) {
    if (size == GEOMETRY_UNSET) return;
    // Sizes below 64 become 64, larger ones are limited to the area's size, and unset sizes stay
    // unset.
    size = size < 64 ? 64 : std::min(size, areaSize);
  };
  const auto clampPosition = [](int32_t& position, int32_t size, int32_t low, int32_t extent) {
    if (position == GEOMETRY_UNSET) return;
    const int64_t high = int64_t{low} + extent;
    // Example: with the area at left 0 and width 1920, a width of 800 and x 1500 add up past 1920,
    // so x becomes 1120 and the window ends at the edge. When the size fits or is unset, x stays
    // at least 64 pixels inside the far edge. The 64-bit sums keep position plus size from
    // overflowing.
    if (position < low) {
      position = low;
    } else if (size == GEOMETRY_UNSET || int64_t{position} + size <= high) {
      position = static_cast<int32_t>(std::min<int64_t>(position, high - 64));
    } else {
      position = static_cast<int32_t>(high - size);
    }
  };
  clampSize(geometry.width, area.width);
  clampSize(geometry.height, area.height);
  clampPosition(geometry.x, geometry.width, area.left, area.width);
  clampPosition(geometry.y, geometry.height, area.top, area.height);
  // GEOMETRY_SET is added even when every value was unset.
  geometry.flags |= GEOMETRY_SET;
}

void WriteWindowState(const cWindowState& state, cSerialAccumulator& sink) {
  for (const cStateLine& line : kStateLines) {
    std::array<int32_t, kMaxStateValues> values{};
    // A part whose record is not valid writes no line.
    if (!line.get(state, values.data())) continue;
    std::u16string text(line.tag);
    for (size_t i = 0; i < line.count; ++i) {
      AppendDecimal(text, values[i]);
      text += u',';
    }
    // The trailing count lets ReadWindowStateLine check that the line carries the expected number
    // of values.
    AppendDecimal(text, static_cast<int64_t>(line.count));
    sink.AddLine(text);
  }
}

bool ReadWindowStateLine(cWindowState& state, std::u16string_view token) {
  // The token still carries its leading "/", which is dropped before the tag is compared.
  if (token.empty() || token[0] != u'/') return false;
  token.remove_prefix(1);
  for (const cStateLine& line : kStateLines) {
    if (!token.starts_with(line.tag)) continue;
    std::u16string_view numbers = token.substr(line.tag.size());
    std::array<int32_t, kMaxStateValues + 1> values{};
    size_t count = 0;
    while (true) {
      const size_t comma = numbers.find(u',');
      const std::u16string_view number = numbers.substr(0, comma);
      // Checked before storing, so at most count + 1 numbers go into the kMaxStateValues + 1
      // buffer; a longer line is refused.
      if (count > line.count || !lm::IsIntegerText(number)) return false;
      int64_t n = LeadingNumber(number[0] == u'-' ? number.substr(1) : number);
      values[count++] = static_cast<int32_t>(number[0] == u'-' ? -n : n);
      if (comma == std::u16string_view::npos) break;
      numbers.remove_prefix(comma + 1);
    }
    // Example: "/$spl0:250,1" stores 250, while "/$spl0:250,2" or "/$spl0:250" is refused and the
    // state is left unchanged.
    if (count != line.count + 1 || values[line.count] != static_cast<int32_t>(line.count))
      return false;
    line.set(state, values.data());
    return true;
  }
  return false;
}
