/*
 * Prints what is known about a picture: its description, the stored file format, the output format
 * once the header was read, and the read status.
 */
#include "cli/infocommand.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/clicommon.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

namespace {

std::string FlagNames(int32_t flags) {
  static constexpr struct {
    int32_t flag;
    const char* name;
  } kNames[] = {{PF_TRANSPOSE, "PF_TRANSPOSE"},
                {PF_REVERSE_LINES, "PF_REVERSE_LINES"},
                {PF_BGR, "PF_BGR"},
                {PF_MIRROR, "PF_MIRROR"}};
  std::string out;
  // Names are joined by blanks in table order, and bits not in the table are not named. Example:
  // PF_BGR|PF_MIRROR gives "PF_BGR PF_MIRROR".
  for (const auto& n : kNames) {
    if (!(flags & n.flag)) continue;
    if (!out.empty()) out += ' ';
    out += n.name;
  }
  return out;
}

void PrintStatus(FILE* out, const cPicStatus& status) {
  if (status.code == 0)
    std::fprintf(out, "Status: 0\n");
  else
    std::fprintf(out, "Status: %d %s\n", status.code, OneLine(status.message).c_str());
}

}  // namespace

int RunInfoCommand(const char* file) {
  // A small reduced read decodes every line (so damage shows in the status) without storing
  // the whole picture.
  cLoadRequest request;
  request.maxWidth = request.maxHeight = 64;
  const cLoadResult result = LoadPicture(lm::FromUtf8(file), request);
  std::printf("Datei: %s\n", file);
  std::printf("Beschreibung: %s\n", OneLine(result.status.description).c_str());
  const fileFormat& ff = result.storedFormat;
  std::printf("Dateiformat: %d x %d, %d Bit, %d Farbbits\n", ff.width, ff.height, ff.bits,
              ff.colorBits);
  if (result.headerRead) {
    const cPicFormat& f = result.sourceFormat;
    std::printf("Ausgabeformat: %d x %d, %d Bit, Flags 0x%02X", f.width, f.height, f.bits, f.flags);
    if (f.flags) std::printf(" (%s)", FlagNames(f.flags).c_str());
    std::printf("\n");
  }
  PrintStatus(stdout, result.status);
  // Without a header the lines above are still printed, but the exit code is 2.
  if (!result.headerRead) return kNothing;
  return result.status.code == 0 ? kComplete : kReadWithError;
}
