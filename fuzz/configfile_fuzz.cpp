// Configuration files: arbitrary bytes as LUMORA.CFG in a configuration folder of its own, loaded
// as at start. Saving what was loaded and loading that again must give the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/configfile.h"
#include "support/utf.h"

namespace {

std::filesystem::path folder;
// The settings every input is loaded into, as the viewer's context holds them.
cSettings settings;

void Check(bool condition) {
  if (!condition) std::abort();
}

void WriteConfig(const std::string& bytes) {
  std::FILE* file = std::fopen((folder / "LUMORA.CFG").c_str(), "wb");
  Check(file != nullptr);
  Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  std::fclose(file);
}

void Setup() {
  if (!folder.empty()) return;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "lumora-configfile-fuzz-XXXXXX").string();
  Check(mkdtemp(pattern.data()) != nullptr);
  folder = pattern;
  // The installation folder is the configuration folder, so that "NoAuto.cfg" and "ac:p" read
  // from the same place.
  SetConfigDirOverride(settings, lm::FromUtf8(folder.string()));
  SetInstallDirOverride(settings, lm::FromUtf8(folder.string()));
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  WriteConfig(std::string(reinterpret_cast<const char*>(data), size));
  LoadOptions(settings, {u"lumora"});
  const std::string saved = PreviewConfigurationFile(settings);

  WriteConfig(saved);
  LoadOptions(settings, {u"lumora"});
  Check(PreviewConfigurationFile(settings) == saved);
  return 0;
}
