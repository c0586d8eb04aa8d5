// Helpers of the folder-browsing tests: folder trees in a temporary folder, volumes made up by
// the test, and the names of a listing's views.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browse/folderlisting.h"
#include "helpers/tempdir.h"
#include "platform/volumes.h"
#include "support/utf.h"

namespace lmtest {

// Volumes as the test sets them; counts how often it was asked.
class cFakeVolumes : public cVolumeSource {
 public:
  std::vector<cVolume> MountedVolumes() override {
    ++asked;
    if (beforeAsk) beforeAsk(*this);
    return volumes;
  }
  std::vector<cVolume> volumes;
  int asked = 0;
  std::function<void(cFakeVolumes&)> beforeAsk;
};

// A file of size bytes with the given age in seconds (so that date orders are defined).
inline void MakeFile(const std::filesystem::path& path, size_t size, int ageSeconds = 0) {
  WriteFile(path, std::vector<uint8_t>(size, 0x5A));
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                             std::chrono::seconds(ageSeconds) -
                                             std::chrono::hours(1));
}

// The display names of a view, in order, as UTF-8.
inline std::vector<std::string> Names(const cFolderListing& listing,
                                      eFolderView view = eFolderView::kList) {
  std::vector<std::string> names;
  for (int i = 0; i < listing.ViewSize(view); ++i)
    names.push_back(lm::ToUtf8(listing.Entry(view, i)->displayName));
  return names;
}

inline cLocation LocationOfPath(const std::filesystem::path& path) {
  return *cLocation::FromPath(U16(path));
}

}  // namespace lmtest
