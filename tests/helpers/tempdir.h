// A temporary folder of its own for one test, removed with everything in it afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lmtest {

class cTempDir {
 public:
  // Creates a new, empty folder below the system's temporary folder.
  cTempDir();
  ~cTempDir();
  cTempDir(const cTempDir&) = delete;
  cTempDir& operator=(const cTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of a file in the folder (not created).
  std::filesystem::path File(std::string_view name) const { return path_ / name; }
  // Writes bytes to a file in the folder and returns its path as the program's text.
  std::u16string Write(std::string_view name, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

// A path as the program's UTF-16 text.
std::u16string U16(const std::filesystem::path& path);

// Writes bytes to a file; false when it cannot be written completely.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// The names in a folder, sorted: to see what an operation left there.
std::vector<std::string> SortedNames(const std::filesystem::path& folder);
// The whole content of a file (empty when it cannot be read).
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace lmtest
