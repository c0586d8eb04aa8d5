// Replays every file of a fuzz target's corpus and crash folders through the target, so that
// they run in every test run without libFuzzer.
//
//   NAME_replay CORPUS CRASHES TABLE TARGET
//
// A crash file must not only pass without a crash: it must end as the row "TARGET/FILE<TAB>
// OUTCOME" of the table says, OUTCOME being what the target's LumoraFuzzOutcome tells of it (for a
// picture reader the status code and message). A crash file without a row fails the replay.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// What an input comes to, in one line; targets with crash files define it.
__attribute__((weak)) std::string LumoraFuzzOutcome(const uint8_t*, size_t) {
  return "(kein Ergebnis festgelegt)";
}

namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

// The rows of the table: "TARGET/FILE" to the outcome.
std::map<std::string, std::string> ReadTable(const char* path) {
  std::map<std::string, std::string> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) rows[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "Aufruf: %s KORPUS ABSTÜRZE TABELLE ZIEL\n", argv[0]);
    return 2;
  }
  size_t count = 0;
  int failed = 0;
  // Runs every file below folder through the target and hands its relative name and bytes on.
  auto replay = [&count](const char* folder, const auto& then) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const std::vector<uint8_t> bytes = ReadBytes(entry.path());
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++count;
      then(std::filesystem::relative(entry.path(), folder).generic_string(), bytes);
    }
  };
  replay(argv[1], [](const std::string&, const std::vector<uint8_t>&) {});
  const std::map<std::string, std::string> table = ReadTable(argv[3]);
  replay(argv[2], [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string key = std::string(argv[4]) + "/" + name;
    const std::string outcome = LumoraFuzzOutcome(bytes.data(), bytes.size());
    const auto row = table.find(key);
    if (row == table.end()) {
      std::fprintf(stderr, "%s: keine Zeile in %s; Ergebnis: %s\n", key.c_str(), argv[3],
                   outcome.c_str());
      ++failed;
    } else if (row->second != outcome) {
      std::fprintf(stderr, "%s: erwartet \"%s\", erhalten \"%s\"\n", key.c_str(),
                   row->second.c_str(), outcome.c_str());
      ++failed;
    }
  });
  std::printf("%zu inputs replayed, %d crash outcomes wrong\n", count, failed);
  return count > 0 && failed == 0 ? 0 : 1;
}
