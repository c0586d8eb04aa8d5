// One file action as its caller fills it and reads it back: what was done to which file, and how
// it ended.
#pragma once

#include <cstdint>
#include <string>

// Kinds of a file action.
enum : int32_t {
  FILE_ACTION_COPY = 1,
  FILE_ACTION_MOVE = 2,
  FILE_ACTION_DELETE = 3,
  FILE_ACTION_RENAME = 4,
};

// Results of a file action.
enum : int32_t {
  FILE_ACTION_DONE = 0,
  FILE_ACTION_UNCHANGED = 1,  // a copy left the target as it was
  FILE_ACTION_CANCELLED = 2,
  FILE_ACTION_FAILED = 3,
  FILE_ACTION_INTERNAL = 4,
  FILE_ACTION_NO_SOURCE = 5,
  FILE_ACTION_NAME_TOO_LONG = 6,
};

struct cFileAction {
  int32_t kind = 0;
  int32_t result = FILE_ACTION_DONE;
  std::u16string sourcePath;
  std::u16string targetPath;  // for delete the source path
};
