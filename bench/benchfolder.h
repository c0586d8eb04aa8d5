// The folder of 100 000 files the folder benchmarks read: made once in the temporary folder
// (names like "Urlaub 2023 Bild 12345.jpg" with some other types and sizes, and 200 subfolders)
// and removed at the end; with LUMORA_BENCH_KEEP set it is kept and its path printed.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/location.h"
#include "support/utf.h"

namespace lmbench {

constexpr int kFolderFiles = 100000;

class cBenchFolder {
 public:
  cBenchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("lumora-folder-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    const char* const kTypes[] = {".jpg", ".jpg", ".jpg", ".png", ".gif", ".txt", ".JPG"};
    for (int i = 0; i < kFolderFiles; ++i) {
      const std::string name = "Urlaub " + std::to_string(2000 + i % 25) + " Bild " +
                               std::to_string((i * 7919) % kFolderFiles) + kTypes[i % 7];
      const int fd = ::open((path_ / name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
      if (fd < 0) continue;
      if (::ftruncate(fd, (i * 131) % 50000) != 0) std::perror("ftruncate");
      ::close(fd);
    }
    for (int i = 0; i < 200; ++i)
      std::filesystem::create_directory(path_ / ("Ordner " + std::to_string(i)));
  }
  ~cBenchFolder() {
    if (std::getenv("LUMORA_BENCH_KEEP")) {
      std::printf("folder kept: %s\n", path_.c_str());
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  cLocation Location() const { return *cLocation::FromPath(lm::FromUtf8(path_.string())); }

 private:
  std::filesystem::path path_;
};

// The one folder of the run, made at the first use.
inline const cBenchFolder& Folder() {
  static const cBenchFolder folder;
  return folder;
}

}  // namespace lmbench
