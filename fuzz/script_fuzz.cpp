// Fuzz target of the script reader: the input (behind a byte-order mark chosen by its first byte:
// none, UTF-8 or UTF-16LE) is read as a script file. A script that loads is walked as the script
// window walks it (sections, pictures, paths, options, missing files), then written in UTF-16
// and read again, which must give the same lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "readerfuzz.h"
#include "scripts/scriptarray.h"
#include "support/utf.h"

namespace {

void Walk(cScriptArray& script) {
  for (int section = -1; section <= static_cast<int>(script.Sections().size()); ++section) {
    script.SelectSection(section);
    int steps = 0;
    for (int line = script.NextPictureLine(-1); line >= 0 && steps < 64;
         line = script.NextPictureLine(line), ++steps) {
      (void)script.ResolveLine(script.RangeStart() + static_cast<size_t>(line));
      (void)script.LineParts(script.RangeStart() + static_cast<size_t>(line));
    }
    (void)script.PreviousPictureLine(static_cast<int>(script.RangeLineCount()));
  }
  script.SelectSection(-1);
  script.MarkMissingFiles();
}

void CheckRoundTrip(const cScriptArray& script, const std::string& copy) {
  // A Ctrl-Z ends a text file when it is read again; such lines cannot come back whole.
  for (size_t i = 0; i < script.Size(); ++i)
    if (script[i].text.find(u'\x1A') != std::u16string::npos) return;
  cScriptArray written;
  for (size_t i = 0; i < script.Size(); ++i) written.AddLine(script[i].text);
  if (written.SaveScript(lm::FromUtf8(copy), 3) < 0) return;
  cScriptArray again;
  const int result = again.LoadScript(lm::FromUtf8(copy));
  std::remove(copy.c_str());
  if (result != SCRIPT_LOAD_OK || again.Size() != script.Size()) std::abort();
  for (size_t i = 0; i < script.Size(); ++i)
    if (again[i].text != script[i].text || again[i].Kind() != script[i].Kind()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = readerfuzz::InputPath("script", ".lmscript");
  static const std::string copy = readerfuzz::InputPath("script-copy", ".lmscript");
  if (size == 0) return 0;
  std::vector<uint8_t> file;
  switch (data[0] % 3) {
    case 1:
      file = {0xEF, 0xBB, 0xBF};
      break;
    case 2:
      file = {0xFF, 0xFE};
      break;
    default:
      break;
  }
  file.insert(file.end(), data + 1, data + size);
  if (readerfuzz::WriteInput(path, file.data(), file.size())) {
    cScriptArray script;
    const int result = script.LoadScript(lm::FromUtf8(path));
    if (result == SCRIPT_LOAD_OK || result == SCRIPT_LOAD_LINE_LIMIT) {
      Walk(script);
      if (result == SCRIPT_LOAD_OK) CheckRoundTrip(script, copy);
    }
  }
  std::remove(path.c_str());
  return 0;
}
