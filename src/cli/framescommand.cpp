/*
 * Loads an animated GIF within a memory budget, plays its frames onto the single picture buffer
 * the loader returned, and writes each state as a numbered BMP. The delay is printed for each
 * file, followed by the frame count and the cycle length. A still picture, or a load that ended
 * with a status, still writes what there is and ends with 1.
 */
#include "cli/framescommand.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/clicommon.h"
#include "image/gif/animload.h"
#include "image/gif/gifrecords.h"
#include "support/utf.h"

namespace {

// What the frames may take, as much as the viewer allows its reader beyond the picture.
constexpr int64_t kFrameBudget = int64_t{512} << 20;

constexpr const char* kFramesUsage =
    "Aufruf: lumora-cli frames DATEI ORDNER\n"
    "\n"
    "Spielt eine GIF-Animation auf ihr erstes Bild ab und speichert jedes gezeichnete Bild als\n"
    "ORDNER/frame-000.bmp, frame-001.bmp ...; gibt zu jedem Bild seine Anzeigedauer aus.\n";

// Writes the picture as folder/frame-NNN.bmp; false after a message when it cannot.
bool WriteFrame(const lm::cDib& dib, const std::filesystem::path& folder, int index,
                std::string* name) {
  char text[32];
  // The number has at least three digits: index 7 gives frame-007.bmp, index 1000 gives
  // frame-1000.bmp.
  std::snprintf(text, sizeof text, "frame-%03d.bmp", index);
  *name = text;
  return WriteBmpFile(dib, (folder / text).string());
}

// Milliseconds as seconds with a decimal comma and two places.
std::string Seconds(int64_t ms) {
  char text[48];
  // The hundredths are truncated, not rounded: 1239 ms prints as "1,23 s".
  std::snprintf(text, sizeof text, "%lld,%02lld s", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000 / 10));
  return text;
}

}  // namespace

int RunFramesCommand(int argc, char** argv) {
  // Names starting with '-' are refused, so a mistyped option is not taken as a file or folder.
  if (argc != 2 || argv[0][0] == '-' || argv[1][0] == '-') return PrintUsage(kFramesUsage);
  const char* file = argv[0];
  const std::filesystem::path folder = argv[1];

  const cAnimatedPicture picture = LoadAnimatedPicture(lm::FromUtf8(file), kFrameBudget);
  if (!picture.dib || !picture.dib->header()) {
    std::fprintf(stderr, "%s: %s\n", file, OneLine(picture.status.message).c_str());
    return kNothing;
  }
  std::error_code error;
  // An existing folder is not an error here; only a failure to create a missing one stops the
  // command.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "%s: Der Ordner kann nicht angelegt werden!\n", folder.string().c_str());
    return kNothing;
  }

  std::string name;
  if (!picture.animation) {
    if (!WriteFrame(*picture.dib, folder, 0, &name)) return kNothing;
    std::printf("%s\t0 ms\n", name.c_str());
    const std::u16string_view why =
        picture.status.code != 0 ? picture.status.message : GifMessage(GIF_NO_ANIMATION);
    std::fprintf(stderr, "%s: %s\n", file, OneLine(why).c_str());
    return kReadWithError;
  }

  lcPicAnimBase& animation = *picture.animation;
  const int count = animation.FrameCount();
  animation.Rewind();
  int written = 0;
  // The loop stops at the frame count or when the animation reports no more frames, whichever
  // comes first.
  while (written < count && animation.HasMore()) {
    // The delay is read before Next, so it belongs to the frame just rendered. Each frame is drawn
    // over the previous state of the same buffer.
    const int32_t delay = animation.CurrentDelay();
    animation.RenderCurrent(picture.dib.get());
    animation.Next();
    if (!WriteFrame(*picture.dib, folder, written, &name)) return kNothing;
    std::printf("%s\t%d ms\n", name.c_str(), delay);
    ++written;
  }
  std::printf("%d Bilder, Zyklus %s\n", written, Seconds(animation.TotalDelay()).c_str());
  if (picture.status.code != 0) {
    std::fprintf(stderr, "%s: %s\n", file, OneLine(picture.status.message).c_str());
    return kReadWithError;
  }
  return kComplete;
}
