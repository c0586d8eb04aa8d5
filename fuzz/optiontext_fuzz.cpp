// Option texts from every origin: arbitrary bytes as UTF-8 applied to a fresh settings record.
// Every value must stay within its range, and what the configuration file would hold for the
// record must read back to the same values.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image/framework/readerfactory.h"
#include "info/itemsets.h"
#include "shell/configfile.h"
#include "shell/optiontext.h"
#include "support/paths.h"
#include "support/utf.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsThumbSize(int32_t size) {
  constexpr int32_t kSizes[] = {50, 60, 70, 80, 100, 120, 140, 160, 200, 240, 300};
  return std::find(std::begin(kSizes), std::end(kSizes), size) != std::end(kSizes);
}

void CheckRanges(const cOptions& options) {
  for (const cOptionField& field : OptionFields()) {
    if (field.text) {
      Check(field.GetText(options).size() <= static_cast<size_t>(field.maximum));
      continue;
    }
    if (!field.number) continue;
    const int32_t value = field.Get(options);
    switch (field.kind) {
      case eOptionKind::kDigit:
      case eOptionKind::kInt:
      case eOptionKind::kSeconds:
      case eOptionKind::kHexColor:
        Check(value >= field.minimum && value <= field.maximum);
        break;
      case eOptionKind::kBool:
        Check(value == 0 || value == 1);
        break;
      case eOptionKind::kThumbSize:
        Check(IsThumbSize(value));
        break;
      case eOptionKind::kLetter:
      case eOptionKind::kBits: {
        bool known = false;
        int32_t all = 0;
        for (const cLetterRow& row : field.letters) {
          known = known || row.value == value;
          all |= row.value;
        }
        Check(known || (field.kind == eOptionKind::kBits && (value & ~all) == 0));
        break;
      }
      default:
        break;
    }
  }
  Check(options.scriptExtension == u"lmscript" || lm::IsValidExtension(options.scriptExtension));
  const cWindowGeometry& g = options.mainWindowGeometry;
  if (g.flags & GEOMETRY_FROM_COMMAND_LINE) {
    Check(g.width == GEOMETRY_UNSET || (g.width >= 64 && g.width <= 1920));
    Check(g.height == GEOMETRY_UNSET || (g.height >= 64 && g.height <= 1080));
    Check(g.x == GEOMETRY_UNSET || (g.x >= 0 && g.x <= 1920 - 64));
    Check(g.y == GEOMETRY_UNSET || (g.y >= 0 && g.y <= 1080 - 64));
  }
}

// The persistent values written as a configuration text come back when it is read.
void CheckWrittenValuesReadBack(const cOptions& options) {
  cWindowState windowState;
  cOptions back;
  ApplyOptionText(back, windowState, ConfigurationText(options, windowState),
                  eOptionOrigin::configFile);
  for (const cOptionField& field : OptionFields()) {
    if (!field.persistent || field.key == u"ha") continue;
    if (field.key == u"pi" && static_cast<uint32_t>(options.titleItems) >= ITEMSET_LIKE_STATUS) {
      // "Like the status line" takes the status line's items when it is read.
      Check(static_cast<uint32_t>(back.titleItems) >= ITEMSET_LIKE_STATUS);
      continue;
    }
    Check(field.Equal(options, back));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text =
      lm::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  constexpr eOptionOrigin kOrigins[] = {
      eOptionOrigin::commandLinePrescan, eOptionOrigin::configFile,
      eOptionOrigin::userConfigFile,     eOptionOrigin::commandLine,
      eOptionOrigin::scriptOptions,      eOptionOrigin::scriptEntryOptions,
      eOptionOrigin::inputAllPictures,   eOptionOrigin::inputThisPicture};
  for (eOptionOrigin origin : kOrigins) {
    cWindowState windowState;
    cOptions options;
    ApplyOptionText(options, windowState, text, origin);
    CheckRanges(options);
    // Window-state lines read must come back as they were written.
    const cWindowState state = windowState;
    std::u16string lines;
    cOptSerialAccumulator accumulator(lines);
    WriteWindowState(state, accumulator);
    windowState = cWindowState();
    ApplyOptionText(options, windowState, lines, eOptionOrigin::configFile);
    Check(windowState == state);
    CheckWrittenValuesReadBack(options);
  }
  ClearExtensionMapping();
  return 0;
}

// The script extension an option text from the command line leaves (the only extension setting).
std::string LumoraFuzzOutcome(const uint8_t* data, size_t size) {
  const std::u16string text =
      lm::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  cWindowState windowState;
  cOptions options;
  ApplyOptionText(options, windowState, text, eOptionOrigin::commandLine);
  ClearExtensionMapping();
  return "Scriptendung " + lm::ToUtf8(options.scriptExtension);
}
