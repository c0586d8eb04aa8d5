/*
 * Reads and writes the value text of one option field. ApplyOptionValue chooses a parse by the
 * field's kind and stores the result through the field's number or text accessor.
 * FormatOptionValue does the reverse when the configuration file is written. Most kinds leave the
 * record alone when the text cannot be used; hex colours and seconds fall back to the field
 * default instead. File types go to the extension mapping and geometry to ApplyWindowGeometry, and
 * neither is written back.
 */
#include "shell/optionvalues.h"

#include <algorithm>
#include <array>

#include "image/framework/readerfactory.h"
#include "info/itemsets.h"
#include "shell/optiontextchars.h"
#include "shell/windowgeometry.h"
#include "support/filesystem.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

using namespace optiontext;

// The characters that separate tokens, and the terminator.
bool IsBlankOrEnd(char16_t c) {
  return c <= 32;
}

// Writes lower case digits with no leading zeros, building them from the lowest digit up: 0xff8000
// gives "ff8000". The do-while makes 0 give "0".
void AppendHex(std::u16string& out, uint32_t value) {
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
  // At most eight digits keeps the value at or below 0xffffffff. The int64 therefore never
  // overflows, and -1 cannot be confused with a real result.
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

// Picks the largest size that is not above n and relies on the table being ascending: 130 gives
// 120, 20 gives 50, 1000 gives 300.
int32_t SnapThumbSize(int64_t n) {
  int32_t size = kThumbSizes[0];
  for (int32_t candidate : kThumbSizes) {
    if (candidate <= n) size = candidate;
  }
  return size;
}

// Text with no "=" is ignored. "abc=x" passes abc and x to MapExtension. The name part is cut to
// 27 characters and the whole value to 79.
void ApplyFileType(std::u16string_view value) {
  value = value.substr(0, 79);
  const size_t equals = value.find(u'=');
  if (equals == std::u16string_view::npos) return;
  MapExtension(value.substr(0, std::min<size_t>(equals, 27)), value.substr(equals + 1));
}

}  // namespace

void ApplyOptionValue(cOptions& record, const cOptionField& field, std::u16string_view value) {
  // Text kinds have no number accessor. Every kind that writes *number needs the field to supply
  // one.
  int32_t* number = field.number ? &field.number(record) : nullptr;
  switch (field.kind) {
    case eOptionKind::kDigit:
      // Only the first character is read, so with range 0–9 "12" stores 1, and a digit outside the
      // range leaves the field unchanged.
      if (StartsWithDigit(value) && value[0] - u'0' >= field.minimum &&
          value[0] - u'0' <= field.maximum)
        *number = value[0] - u'0';
      break;
    case eOptionKind::kInt:
      // Clamps to the field's range: "500" with range 0–255 stores 255. Saturation in
      // LeadingNumber keeps long digit runs from overflowing before the clamp.
      if (StartsWithDigit(value))
        *number = static_cast<int32_t>(
            std::clamp<int64_t>(LeadingNumber(value), field.minimum, field.maximum));
      break;
    case eOptionKind::kBool:
      if (StartsWithDigit(value)) *number = LeadingNumber(value) != 0 ? 1 : 0;
      break;
    case eOptionKind::kLetter:
      if (value.empty()) break;
      // The first character is upper-cased before the compare, so rows must hold upper case
      // letters. The first matching row wins, and no match leaves the field unchanged.
      for (const cLetterRow& row : field.letters) {
        if (row.letter == UpperAscii(value[0])) {
          *number = row.value;
          break;
        }
      }
      break;
    case eOptionKind::kBits: {
      int32_t bits = 0;
      bool matched = false;
      // Reads letters up to the first blank and ORs together the bits of every matching row,
      // skipping unknown letters. With rows A=1 and B=2, "ab" stores 3 and "xa" stores 1. If
      // nothing matches, the field is unchanged.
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
    case eOptionKind::kHexColor: {
      *number = field.defaultValue;
      const int64_t color = ParseHex(lm::TrimView(value.substr(0, 24)));
      if (color >= 0) *number = static_cast<int32_t>(std::min<int64_t>(color, field.maximum));
      break;
    }
    case eOptionKind::kSeconds: {
      *number = field.defaultValue;
      int32_t ms = 0;
      if (lm::ParseFixed(value, 3, &ms) == lm::kFixedOk)
        *number = std::clamp(ms, field.minimum, field.maximum);
      break;
    }
    case eOptionKind::kItemSet:
      *number = static_cast<int32_t>(ParseItemSet(value, field.minimum, record.statusLineItems));
      break;
    case eOptionKind::kExtension:
      // A blank inside quotes would end the value when the file is read again.
      if (lm::IsValidExtension(value) && std::none_of(value.begin(), value.end(), IsBlankOrEnd))
        field.text(record) = value;
      break;
    case eOptionKind::kThumbSize:
      // Zero or non-numeric text leaves the size unchanged.
      if (StartsWithDigit(value) && LeadingNumber(value) > 0)
        *number = SnapThumbSize(LeadingNumber(value));
      break;
    case eOptionKind::kFolder:
      // Here field.maximum is a length in characters, and an empty value clears the folder.
      field.text(record) = value.substr(0, field.maximum);
      break;
    case eOptionKind::kMarkFile: {
      std::u16string path(value);
      // An empty value clears the path; otherwise the path is made full before it is cut to
      // field.maximum.
      if (!path.empty()) lm::MakeFullPath(path);
      field.text(record) = path.substr(0, field.maximum);
      break;
    }
    case eOptionKind::kFileType:
      ApplyFileType(value);
      break;
    case eOptionKind::kGeometry:
      ApplyWindowGeometry(record, value);
      break;
  }
}

bool FormatOptionValue(const cOptionField& field, const cOptions& options, std::u16string& out) {
  // Text and other kinds without a number accessor read 0, which those branches never use.
  const int32_t value = field.number ? field.Get(options) : 0;
  switch (field.kind) {
    case eOptionKind::kDigit:
    case eOptionKind::kInt:
    case eOptionKind::kThumbSize:
      // A negative number leaves the line out of the file.
      if (value < 0) return false;
      AppendDecimal(out, value);
      return true;
    case eOptionKind::kBool:
      out += value != 0 ? u'1' : u'0';
      return true;
    case eOptionKind::kLetter:
      for (const cLetterRow& row : field.letters) {
        if (row.value == value) {
          out += LowerAscii(row.letter);
          return true;
        }
      }
      return false;
    case eOptionKind::kBits: {
      // Each nonzero row whose bits overlap the value writes its letter. When none does, the row
      // with value 0 stands for the empty set. With A=1, B=2, N=0, the value 3 gives "ab" and 0
      // gives "n".
      bool any = false;
      for (const cLetterRow& row : field.letters) {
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
    case eOptionKind::kHexColor:
      // A negative colour is written as its 32-bit pattern.
      AppendHex(out, static_cast<uint32_t>(value));
      return true;
    case eOptionKind::kSeconds: {
      std::u16string seconds;
      lm::FormatFixed(seconds, value, 3, 0, u'.');
      out += seconds;
      return true;
    }
    case eOptionKind::kItemSet:
      ItemSetText(static_cast<uint32_t>(value), out);
      return true;
    case eOptionKind::kExtension:
    case eOptionKind::kFolder:
    case eOptionKind::kMarkFile:
      out += field.GetText(options);
      return true;
    case eOptionKind::kFileType:
    case eOptionKind::kGeometry:
      return false;
  }
  return false;
}
