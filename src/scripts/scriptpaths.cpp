/*
 * Turns script path text into native paths and tracks the folders that a range's ">path " and
 * ">subpath " lines set, so that file parts can be resolved against them. A cScriptPathContext
 * starts with the script, base and current folder all equal to the script folder. Apply must be
 * fed the lines in order from the range start, and Resolve joins a file part with the current
 * folder through Locate.
 */
#include "scripts/scriptpaths.h"

#include "scripts/scriptsyntax.h"
#include "support/paths.h"

namespace {

// folder joined with path, or path itself when absolute; empty when it does not fit.
std::u16string Locate(std::u16string_view folder, std::u16string_view path) {
  // Backslashes are turned into "/" first, so the absolute-path test sees a leading "/" whichever
  // separator the script used.
  const std::u16string native = NativeScriptPath(path);
  std::u16string out;
  // An absolute path ignores the folder; with an empty folder and a relative path the result stays
  // empty, so nothing resolves there.
  if (lm::IsAbsolutePath(native)) {
    lm::CopyPathIfFits(out, native);
  } else if (!folder.empty()) {
    lm::JoinPath(out, folder, native);
  }
  return out;
}

}  // namespace

std::u16string NativeScriptPath(std::u16string_view path) {
  std::u16string native(path);
  for (char16_t& c : native)
    if (c == u'\\') c = u'/';
  return native;
}

cScriptPathContext::cScriptPathContext(std::u16string_view scriptFolder)
    : script_(scriptFolder), base_(scriptFolder), current_(scriptFolder) {}

void cScriptPathContext::Apply(const cScriptArrayEntry& entry) {
  if (entry.kind != SCRIPT_LINE_PATH && entry.kind != SCRIPT_LINE_SUBPATH) return;
  const std::u16string argument = ParseScriptCommand(entry.text).argument;
  if (entry.kind == SCRIPT_LINE_PATH) {
    // "*" goes back to the script folder. Every ">path " also resets the current folder, so a
    // ">subpath " seen before it stops applying.
    base_ = argument == u"*" ? script_ : Locate(script_, argument);
    current_ = base_;
  } else {
    // A ">subpath " is taken against the base folder, not the current one, so two in a row do not
    // nest; "*" returns to the base.
    current_ = argument == u"*" ? base_ : Locate(base_, argument);
  }
}

bool cScriptPathContext::Resolve(std::u16string_view filePart, std::u16string& out) const {
  out.clear();
  // An empty file part is never joined, so it gives false with out empty.
  if (!filePart.empty()) out = Locate(current_, filePart);
  return !out.empty();
}
