/*
 * Gives each test a folder of its own, made with mkdtemp and removed with its content on
 * destruction. Small helpers write and read whole files in binary mode, convert paths to UTF-16
 * through UTF-8, and list a folder's names.
 */
#include "tempdir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/utf.h"

namespace lmtest {

cTempDir::cTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the created
  // folder's path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

cTempDir::~cTempDir() {
  // The error_code overload keeps the destructor from throwing; a folder left behind is ignored.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string cTempDir::Write(std::string_view name, const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path path = File(name);
  if (!WriteFile(path, bytes)) throw std::runtime_error("cannot write " + path.string());
  return U16(path);
}

std::u16string U16(const std::filesystem::path& path) {
  return lm::FromUtf8(path.string());
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from parsing as a function declaration; a file that fails to
  // open gives an empty vector.
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

std::vector<std::string> SortedNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // directory_iterator gives no fixed order, so the names are sorted for comparison.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace lmtest
