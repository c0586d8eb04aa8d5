/*
 * Serves the picture lines of the script's selected range one at a time, with line numbers counted
 * from the range start. SetPosition and Next apply, through ApplyScriptOptionLines, the option
 * lines between the old and the new position before moving there. Previous only moves. MakeCurrent
 * then caches the new line's resolved path, its own options and its text, and Prepare later hands
 * those options to the picture settings.
 */
#include "scripts/scriptwinnameserver.h"

#include <algorithm>

#include "scripts/scriptarray.h"
#include "scripts/scriptfile.h"
#include "shell/optiontokens.h"
#include "shell/settings.h"

cScriptWinNameServer::cScriptWinNameServer(cScriptArray& script, cSettings& settings)
    : cFileNameServer(ScriptServer), script_(script), settings_(settings) {}

int cScriptWinNameServer::Count() const {
  return static_cast<int>(script_.RangeLineCount());
}

// Adds the range start to line. The -1 that NextPictureLine and PreviousPictureLine return for
// "none" comes back as an empty path, which the Peek methods read as no neighbour.
std::u16string cScriptWinNameServer::PathOf(int line) const {
  if (line < 0) return {};
  return script_.ResolveLine(script_.RangeStart() + static_cast<size_t>(line));
}

// line must be a valid line of the range, because it indexes script_ directly; the callers only
// pass lines that a picture-line search found.
void cScriptWinNameServer::MakeCurrent(int line) {
  currentLine_ = line;
  currentPath_ = PathOf(line);
  const size_t index = script_.RangeStart() + static_cast<size_t>(line);
  entryOptions_ = script_.LineParts(index).options;
  lineText_ = script_[index].text;
}

bool cScriptWinNameServer::Next() {
  const int next = script_.NextPictureLine(currentLine_);
  if (next < 0) return false;
  // The options are applied before the move, over the lines from the old current line to next, so
  // the settings are up to date when the new picture is served.
  ApplyScriptOptionLines(settings_, script_, currentLine_, next);
  MakeCurrent(next);
  return true;
}

bool cScriptWinNameServer::Previous() {
  // Going back undoes no option line and applies none.
  const int previous = script_.PreviousPictureLine(currentLine_);
  if (previous < 0) return false;
  MakeCurrent(previous);
  return true;
}

// Only looks ahead: it neither moves nor applies options, and an empty path gives false.
bool cScriptWinNameServer::PeekNext(std::u16string& out) {
  out = PathOf(script_.NextPictureLine(currentLine_));
  return !out.empty();
}

bool cScriptWinNameServer::PeekPrevious(std::u16string& out) {
  out = PathOf(script_.PreviousPictureLine(currentLine_));
  return !out.empty();
}

bool cScriptWinNameServer::SetPosition(int index) {
  // The search starts from the line before index, so index itself can match. For example, index 5
  // searches from 4, and a negative index is clamped to 0 and searches from -1, the start of the
  // range.
  const int found = script_.NextPictureLine(std::max(index, 0) - 1);
  if (found < 0) {
    currentLine_ = 0;
    currentPath_.clear();
    entryOptions_.clear();
    lineText_.clear();
    return false;
  }
  // From -1, so that every option line from the range start up to found is applied, whatever
  // position was current before the jump.
  ApplyScriptOptionLines(settings_, script_, -1, found);
  MakeCurrent(found);
  return true;
}

bool cScriptWinNameServer::Prepare() {
  // Without line options the picture settings stay as they are and false tells the caller so.
  if (entryOptions_.empty()) return false;
  ApplyOptionText(settings_.pictureOptions, settings_.windowState, entryOptions_,
                  eOptionOrigin::scriptEntryOptions);
  return true;
}
