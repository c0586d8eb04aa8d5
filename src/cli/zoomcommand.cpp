/*
 * Runs the zoom command. It parses the arguments, loads the picture reduced to no less than four
 * times the wanted size on each axis, and pushes its rows one by one through a zoomer into a
 * cDibWriter, then saves that writer's bitmap as BMP. PrepareZoom turns the source size, the
 * target size and the smoothing type into the per-axis setup that the zoomer's Init takes. Once
 * SetNext is called the zoomer owns the writer, which stays reachable through a raw pointer. The
 * --time figure covers the zoomer's Init, the row loop and Finish, not reading or saving.
 */
#include "cli/zoomcommand.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/clicommon.h"
#include "image/framework/loadpicture.h"
#include "image/sinks/dibwriter.h"
#include "support/utf.h"
#include "zoom/zoomer.h"
#include "zoom/zoomparams.h"

namespace {

constexpr const char* kZoomUsage =
    "Aufruf: lumora-cli zoom DATEI ZIEL.bmp --size BxH [--smoothing GLÄTTUNG] [--time]\n"
    "\n"
    "Liest das Bild, zoomt es auf B x H Pixel und speichert es als BMP. Ein sehr großes Bild\n"
    "wird schon beim Lesen in ganzzahligen Schritten verkleinert, je Richtung nie unter das\n"
    "Vierfache von B x H.\n"
    "  --smoothing none        keine Glättung\n"
    "              bilinear    normal  (bilinear, schnell)   (Vorgabe)\n"
    "              hermite     schärfer  (Hermite, schnell)\n"
    "              sharp-soft  scharf bis weich (größenabhängig)\n"
    "              soft        weicher (größenabhängig)\n"
    "  --time                  die Zeit des Zoomens allein ausgeben\n";

// The settings in the order of smoothingMethod -1, -2, -3, -5, -6, with their zoom types.
constexpr struct {
  // The word accepted after --smoothing.
  const char* name;
  // The zoom type handed to PrepareZoom for that word.
  int32_t type;
} kSmoothing[] = {{"none", ZOOM_TYPE_NONE},
                  {"bilinear", ZOOM_TYPE_BILINEAR},
                  {"hermite", ZOOM_TYPE_HERMITE},
                  {"sharp-soft", ZOOM_TYPE_SHARP_SOFT},
                  {"soft", ZOOM_TYPE_SOFT}};

// A picture is read reduced to no less than this many times the wanted size on each axis: a
// very large picture need not be held whole, and the zoom still shrinks from several source
// pixels to each output pixel with the asked smoothing.
constexpr int64_t kReadOversize = 4;

// Milliseconds with a decimal comma.
std::string Milliseconds(std::chrono::steady_clock::duration d) {
  // 12345 microseconds give "12,345 ms". The remainder is padded to three digits, so 5
  // microseconds give "0,005 ms".
  const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
  char text[64];
  std::snprintf(text, sizeof text, "%lld,%03lld ms", static_cast<long long>(us / 1000),
                static_cast<long long>(us % 1000));
  return text;
}

}  // namespace

// --size is required: without it, or without both file names, only the usage is printed.
int RunZoomCommand(int argc, char** argv) {
  const char* file = nullptr;
  const char* target = nullptr;
  int32_t width = 0, height = 0;
  int32_t type = ZOOM_TYPE_BILINEAR;
  bool sized = false, timed = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0) {
      // ParseSize also refuses a width or height beyond cZoomAxis::kMaxDestination.
      if (i + 1 >= argc || !ParseSize(argv[i + 1], &width, &height, cZoomAxis::kMaxDestination)) {
        std::fprintf(stderr, "lumora-cli: --size erwartet BREITExHÖHE, z. B. 800x600\n");
        return kNothing;
      }
      sized = true;
      ++i;
    } else if (std::strcmp(argv[i], "--smoothing") == 0) {
      bool known = false;
      // A missing value fails the i + 1 < argc test for every name, so it is reported as an
      // unknown setting.
      for (const auto& s : kSmoothing)
        if (i + 1 < argc && std::strcmp(argv[i + 1], s.name) == 0) {
          type = s.type;
          known = true;
        }
      if (!known) {
        std::fprintf(stderr,
                     "lumora-cli: --smoothing erwartet none, bilinear, hermite, sharp-soft "
                     "oder soft\n");
        return kNothing;
      }
      ++i;
    } else if (std::strcmp(argv[i], "--time") == 0) {
      timed = true;
    } else if (argv[i][0] == '-' && argv[i][1] == '-') {
      return PrintUsage(kZoomUsage);
    } else if (!file) {
      file = argv[i];
    } else if (!target) {
      target = argv[i];
    } else {
      return PrintUsage(kZoomUsage);
    }
  }
  if (!file || !target || !sized) return PrintUsage(kZoomUsage);

  cLoadRequest read;
  // Computed in 64 bits and capped at INT32_MAX. For example, a width of 800 asks the reader to
  // keep at least 3200 columns.
  read.coverWidth = static_cast<int32_t>(std::min<int64_t>(kReadOversize * width, INT32_MAX));
  read.coverHeight = static_cast<int32_t>(std::min<int64_t>(kReadOversize * height, INT32_MAX));
  const cLoadResult loaded = LoadPicture(lm::FromUtf8(file), read);
  // A read with an error status still goes on when a bitmap came back. The exit code then reports
  // the error.
  if (loaded.status.code != 0)
    std::fprintf(stderr, "%s: %s\n", file, OneLine(loaded.status.message).c_str());
  if (!loaded.dib || !loaded.dib->header()) return kNothing;
  const lm::cDib& source = *loaded.dib;

  // The stored picture streams top row first, blue, green, red.
  const cPicFormat lines{source.Width(), source.Height(), 24, PF_BGR};
  // The zoom goes from the size actually read, which may be smaller than the file, to the asked
  // size, in 24 bits.
  const cZoomRequest request{lines.width, width, lines.height, height, 24, type};
  cZoomAxis x, y;
  cZoomParams params;
  PrepareZoom(request, &x, &y, &params);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point t0 = Clock::now();
  zoomer zoom;
  const bool prepared = zoom.Init(lines, x, y, params);
  const Clock::duration init = Clock::now() - t0;
  const cPicFormat out = zoom.OutputFormat();
  auto owned = std::make_unique<cDibWriter>();
  // Taken before the move, so the writer can still be reached after the zoomer has taken
  // ownership.
  cDibWriter* store = owned.get();
  zoom.SetNext(std::move(owned));  // the zoomer owns the store from here
  // The writer gets the zoomer's output size as 24-bit BGR together with the zoomer's own output
  // format. Both a failed zoomer Init and a failed writer Init end here.
  if (!prepared || !store->Init(cPicFormat{out.width, out.height, 24, PF_BGR}, out)) {
    std::fprintf(stderr, "%s: Fehler beim Aufbau DIB\n", target);
    return kNothing;
  }
  const Clock::time_point t1 = Clock::now();
  // Every source row is fed, top row first, with its index.
  for (int32_t row = 0; row < lines.height; ++row) zoom.WriteLine(row, source.DisplayRow(row));
  zoom.Finish();
  // The time between Init and the first row, spent on SetNext and the writer's Init, is left out.
  const Clock::duration zoomTime = init + (Clock::now() - t1);
  if (timed) std::printf("Zoomzeit: %s\n", Milliseconds(zoomTime).c_str());

  if (!WriteBmpFile(*store->Dib(), target)) return kNothing;
  return loaded.status.code == 0 ? kComplete : kReadWithError;
}
