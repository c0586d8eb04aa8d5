// The folders a script's lines are read against. Walking the lines from the start of a range,
// ">path " sets the base and the current folder and ">subpath " the current folder; a relative
// file name is taken in the current folder.
//
// Script paths are native; a "\" written by the Windows program separates as "/" does, so its
// relative scripts can be used here. An absolute path begins with "/".
#pragma once

#include <string>
#include <string_view>

#include "scripts/scriptentry.h"

class cScriptPathContext {
 public:
  explicit cScriptPathContext(std::u16string_view scriptFolder);

  // Takes a line into account; only ">path " and ">subpath " lines (not marked deleted) matter.
  void Apply(const cScriptArrayEntry& entry);
  // The full path of a file part; false (out empty) when it cannot be built within the path
  // length limit.
  bool Resolve(std::u16string_view filePart, std::u16string& out) const;

  const std::u16string& BaseFolder() const { return base_; }
  const std::u16string& CurrentFolder() const { return current_; }

 private:
  // An empty folder stands for one whose path could not be built; nothing is found in it.
  std::u16string script_;
  std::u16string base_;
  std::u16string current_;
};

// The path with every "\" turned into "/".
std::u16string NativeScriptPath(std::u16string_view path);
